#include "search/MatchList.h"

#include "text/Utf.h"

#include <algorithm>

namespace veldrin {
namespace {

constexpr char16_t kEllipsis = u'\u2026';

bool IsBlank(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\u00A0'; }

// Moves index off the second half of a surrogate pair.
std::size_t ToCharacterStart(std::u16string_view text, std::size_t index) {
    if (index > 0 && index < text.size() && IsHighSurrogate(text[index - 1]) && IsLowSurrogate(text[index])) --index;
    return index;
}

}  // namespace

void MatchLister::Start(const DiaryModel& model) {
    matches_.clear();
    days_ = model.PageCount();
    next_ = 0;
    started_ = true;
}

bool MatchLister::Advance(const DiaryModel& model, DiarySearch& search, Clock::time_point deadline) {
    if (!started_ || days_ != model.PageCount()) return false;
    while (next_ < days_) {
        for (const TextMatch& match : search.MatchesInDay(model.GetPage(next_)))
            matches_.push_back({next_, match.start, match.end});
        ++next_;
        if (Clock::now() >= deadline) break;
    }
    return IsDone();
}

MatchContext ContextOfMatch(const DiaryPage& page, const DiaryMatch& match, int width) {
    std::u16string day;
    for (const DiaryRow& row : page.rows) day += row.Text();
    const auto start = static_cast<std::size_t>(std::clamp(match.start, 0, static_cast<int>(day.size())));
    const auto end = static_cast<std::size_t>(std::clamp(match.end, match.start, static_cast<int>(day.size())));
    // The paragraph: from after the CR before the match to its own CR.
    const std::size_t before = start == 0 ? std::u16string::npos : day.rfind(u'\r', start - 1);
    std::size_t from = before == std::u16string::npos ? 0 : before + 1;
    std::size_t to = std::min(day.find(u'\r', end), day.size());
    while (from < start && IsBlank(day[from])) ++from;
    while (to > end && IsBlank(day[to - 1])) --to;
    // A third of the room before the match, the rest after it; room one side does not need goes to the other.
    const auto room = static_cast<std::size_t>(std::max(width, 1));
    const std::size_t spare = room > end - start ? room - (end - start) : 0;
    const std::size_t wantLeft = spare / 3;
    const std::size_t wantRight = spare - wantLeft;
    std::size_t takeLeft = std::min(start - from, wantLeft);
    std::size_t takeRight = std::min(to - end, wantRight + (wantLeft - takeLeft));
    takeLeft = std::min(start - from, takeLeft + (wantRight - std::min(wantRight, takeRight)));
    std::size_t left = start - takeLeft;
    std::size_t right = end + takeRight;
    left = ToCharacterStart(day, left);
    right = ToCharacterStart(day, right);

    MatchContext context;
    if (left > from) context.line += kEllipsis;
    context.matchStart = static_cast<int>(context.line.size() + (start - left));
    context.matchEnd = static_cast<int>(context.line.size() + (end - left));
    context.line.append(day, left, right - left);
    if (right < to) context.line += kEllipsis;
    // Tabs and the like would stretch the line in a list.
    for (char16_t& unit : context.line)
        if (unit == u'\t') unit = u' ';
    return context;
}

}  // namespace veldrin
