// What an edit changed in the diary's accessible text. Before the edit, a snapshot keeps the days'
// dates and lengths and the text of the days the edit may touch; after it, the snapshot compares with
// the text as it now is and gives the one stretch that was removed and the one that took its place.
#pragma once

#include "accessibility/AccessibleText.h"

#include <optional>
#include <string>
#include <vector>

namespace veldrin {

struct TextChange {
    int offset = 0;          // where the removed text began and the inserted text begins
    std::u16string removed;
    std::u16string inserted;

    bool Empty() const { return removed.empty() && inserted.empty(); }
    bool operator==(const TextChange&) const = default;
};

class TextSnapshot {
public:
    // The days' outline; with firstDay <= lastDay, also the text of those days (clipped to the diary).
    static TextSnapshot Take(const AccessibleText& text, int firstDay = 0, int lastDay = -1);

    // The change from the snapshot to text, which must be the same diary. earliest (an offset: where
    // the edit began, the caret or the selection's start) decides where a change that could lie in
    // several places is put: typing "a" after "a" inserted at the caret, not before it. Empty when
    // nothing changed; nullopt when the change lies where no text was kept (the diary must be taken as
    // new).
    std::optional<TextChange> ChangeTo(const AccessibleText& text, int earliest) const;

    int Length() const { return outline_.empty() ? 0 : outline_.back().start + outline_.back().length; }

private:
    struct Day {
        DayDate date;
        int start = 0;
        int length = 0;  // header, its line break and the day's text
        bool operator==(const Day& other) const { return date == other.date && length == other.length; }
    };

    static std::vector<Day> OutlineOf(const AccessibleText& text);

    std::vector<Day> outline_;
    int keptFirst_ = 0;  // the days whose text is kept: [keptFirst_, keptEnd_)
    int keptEnd_ = 0;
    std::u16string kept_;
};

}  // namespace veldrin
