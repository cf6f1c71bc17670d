// A search in the diary: the matches of a pattern in each day, and the translation between
// positions and character offsets within a day. Matches stay inside a paragraph but run across the
// rows it is wrapped or stored in, whatever their themes.
#pragma once

#include "model/DiaryPage.h"
#include "model/EditorPosition.h"
#include "search/TextMatcher.h"

#include <string>
#include <string_view>
#include <vector>

namespace veldrin {

// A match in the diary: its day and [start, end) as offsets in the day's text (its rows joined,
// paragraph ends included). day is -1 for no match.
struct DiaryMatch {
    int day = -1;
    int start = 0;
    int end = 0;

    bool IsValid() const { return day >= 0; }
    friend bool operator==(const DiaryMatch&, const DiaryMatch&) = default;
};

// The offset of (row, column) within its day.
int OffsetInDay(const DiaryPage& page, int row, int column);
// The position before the character at offset: the row that holds that character.
EditorPosition StartPositionInDay(const DiaryPage& page, int day, int offset);
// The position after the character before offset, the end of a range: the row that holds that
// character, so that a range never ends at column 0 of a row it does not touch.
EditorPosition EndPositionInDay(const DiaryPage& page, int day, int offset);

class DiarySearch {
public:
    DiarySearch() = default;
    DiarySearch(std::u16string_view pattern, bool matchCase, bool matchDiacritics = false);

    bool CanMatch() const { return matcher_.CanMatch(); }
    const std::u16string& Pattern() const { return pattern_; }
    bool MatchCase() const { return matcher_.MatchCase(); }
    bool MatchDiacritics() const { return matcher_.MatchDiacritics(); }

    // The day's matches in order, as offsets in the day; valid until the next call.
    const std::vector<TextMatch>& MatchesInDay(const DiaryPage& page);

private:
    std::u16string pattern_;
    TextMatcher matcher_;
    std::u16string dayText_;
    std::u16string rowText_;  // a packed row's text, decoded without unpacking the row
    std::vector<TextMatch> matches_;
};

}  // namespace veldrin
