#include "accessibility/TextChanges.h"

#include <algorithm>

namespace veldrin {
namespace {

// The change between two versions of one stretch of text, with the common beginning no longer than
// bias: of several answers that give the same text, the one that begins nearest the edit wins.
TextChange Difference(int at, const std::u16string& before, const std::u16string& after, int bias) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    const std::size_t prefixLimit = std::min(shorter, static_cast<std::size_t>(std::max(bias, 0)));
    while (prefix < prefixLimit && before[prefix] == after[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
    return {at + static_cast<int>(prefix), before.substr(prefix, before.size() - prefix - suffix),
            after.substr(prefix, after.size() - prefix - suffix)};
}

}  // namespace

std::vector<TextSnapshot::Day> TextSnapshot::OutlineOf(const AccessibleText& text) {
    std::vector<Day> outline;
    outline.reserve(static_cast<std::size_t>(text.DayCount()));
    for (int day = 0; day < text.DayCount(); ++day) {
        const int start = text.DayStart(day);
        outline.push_back({text.Model().GetPage(day).date, start, text.DayStart(day + 1) - start});
    }
    return outline;
}

TextSnapshot TextSnapshot::Take(const AccessibleText& text, int firstDay, int lastDay) {
    TextSnapshot snapshot;
    snapshot.outline_ = OutlineOf(text);
    firstDay = std::max(firstDay, 0);
    lastDay = std::min(lastDay, text.DayCount() - 1);
    if (firstDay <= lastDay) {
        snapshot.keptFirst_ = firstDay;
        snapshot.keptEnd_ = lastDay + 1;
        snapshot.kept_ = text.Text(text.DayStart(firstDay), text.DayStart(lastDay + 1));
    }
    return snapshot;
}

std::optional<TextChange> TextSnapshot::ChangeTo(const AccessibleText& text, int earliest) const {
    const std::vector<Day> now = OutlineOf(text);
    const int before = static_cast<int>(outline_.size());
    const int after = static_cast<int>(now.size());
    // Days that kept their date and length at either end.
    int front = 0;
    while (front < std::min(before, after) && outline_[static_cast<std::size_t>(front)] == now[static_cast<std::size_t>(front)])
        ++front;
    int back = 0;
    while (back < std::min(before, after) - front &&
           outline_[static_cast<std::size_t>(before - 1 - back)] == now[static_cast<std::size_t>(after - 1 - back)])
        ++back;
    const bool keptAny = keptFirst_ < keptEnd_;
    const bool outlineKept = front == before && before == after;
    if (keptAny && (outlineKept || (front >= keptFirst_ && before - back <= keptEnd_))) {
        // The kept days, before and after: a change of the same length shows only in their text.
        const int end = after - (before - keptEnd_);
        if (end < keptFirst_) return std::nullopt;
        const int at = outline_[static_cast<std::size_t>(keptFirst_)].start;
        const std::u16string current = text.Text(text.DayStart(keptFirst_), text.DayStart(end));
        return Difference(at, kept_, current, earliest - at);
    }
    if (front + back == before) {
        // Whole days came in (a day opened by going to its date): their text is in the diary now.
        const int at = front < before ? outline_[static_cast<std::size_t>(front)].start : Length();
        return TextChange{at, {}, text.Text(text.DayStart(front), text.DayStart(after - back))};
    }
    return std::nullopt;
}

}  // namespace veldrin
