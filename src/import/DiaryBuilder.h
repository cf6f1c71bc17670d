// The in-memory form of an imported diary while it is read: entries put on days, each a list of
// paragraphs with theme spans, and the themes the source's tags name. Finish makes a diary of its own
// (no file, no storage) that the merge puts into the open diary.
#pragma once

#include "model/DayDate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veldrin {

class DiaryModel;
class DiaryRow;

struct ThemeSpan {
    std::size_t start = 0;   // UTF-16 units into the paragraph as given
    std::size_t length = 0;
    int theme = 0;
};

class DiaryBuilder {
public:
    DiaryBuilder();
    ~DiaryBuilder();
    DiaryBuilder(const DiaryBuilder&) = delete;
    DiaryBuilder& operator=(const DiaryBuilder&) = delete;

    // The id of the theme named name: names that differ only in case are one theme, named as first seen.
    // A new theme takes the next of the marking colours.
    int Theme(std::u16string_view name);

    // Starts an entry on date. A day's entries are put in the order of their keys (then as begun),
    // an empty paragraph between two.
    void BeginEntry(const DayDate& date, std::int64_t orderKey = 0);
    // A paragraph of the current entry. Text is taken as the program takes pasted text: a tab becomes
    // four blanks, other control characters go. No entry begun: the paragraph is dropped.
    void AddParagraph(std::u16string_view text, const std::vector<ThemeSpan>& spans = {});
    // Every line of text (split at LF, CR LF or CR) as a paragraph of the current entry.
    void AddLines(std::u16string_view text);

    // The days that got text, in date order; leading and trailing empty paragraphs of a day are left out,
    // and so are days without text. The builder is empty afterwards.
    std::unique_ptr<DiaryModel> Finish();

private:
    struct Entry {
        std::int64_t orderKey = 0;
        std::vector<DiaryRow> paragraphs;
    };
    struct NamedTheme {
        int id = 0;
        std::u16string name;
    };

    std::map<DayDate, std::vector<Entry>> days_;
    Entry* current_ = nullptr;
    std::map<std::u16string, NamedTheme> themes_;  // by case-folded name
};

}  // namespace veldrin
