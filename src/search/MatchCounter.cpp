/*
 * Counts matches day by day and answers questions from those counts. Start sets the anchor and
 * clears the results, and repeated Advance calls fill dayCounts_ until each day has been scanned.
 * Neighbour and OrdinalOf give an empty answer before that, or when the model's day count no
 * longer fits. They use the counts to skip days or add up totals, and search again only the days
 * whose exact matches they need, so they must be given the search that was counted.
 */
#include "search/MatchCounter.h"

#include <algorithm>

namespace veldrin {
namespace {

DiaryMatch MatchOf(int day, const TextMatch& match) { return {day, match.start, match.end}; }

}  // namespace

void MatchCounter::Start(const DiaryModel& model, int anchorDay, int anchorOffset) {
    dayCounts_.assign(static_cast<std::size_t>(model.PageCount()), 0);
    // The inner max keeps the upper bound at 0 for an empty diary, as clamp needs bounds in order.
    anchorDay_ = std::clamp(anchorDay, 0, std::max(0, model.PageCount() - 1));
    anchorOffset_ = anchorOffset;
    scanned_ = 0;
    total_ = 0;
    started_ = true;
    first_ = {};
    firstBeforeAnchor_ = {};
}

bool MatchCounter::Advance(const DiaryModel& model, DiarySearch& search, Clock::time_point deadline) {
    const int days = static_cast<int>(dayCounts_.size());
    // A changed number of days stops the scan; the result then tells only whether the earlier
    // count had finished.
    if (!started_ || days != model.PageCount()) return IsDone();
    while (scanned_ < days) {
        // With 5 days and anchor day 3 the order is 3, 4, 0, 1, 2.
        const int day = (anchorDay_ + scanned_) % days;
        const std::vector<TextMatch>& matches = search.MatchesInDay(model.GetPage(day));
        dayCounts_[static_cast<std::size_t>(day)] = static_cast<int>(matches.size());
        total_ += static_cast<int>(matches.size());
        if (!first_.IsValid() && !matches.empty()) {
            if (scanned_ > 0) {
                first_ = MatchOf(day, matches.front());
            } else {
                // Only the anchor's own day is split by the offset: with matches at 2 and 9 and an
                // anchor offset of 5, the one at 9 is taken. If all lie before the anchor, the
                // day's first is kept aside, because matches in the other days come before it on
                // the way round.
                const auto after = std::find_if(matches.begin(), matches.end(),
                                                [this](const TextMatch& m) { return m.start >= anchorOffset_; });
                if (after != matches.end()) first_ = MatchOf(day, *after);
                else firstBeforeAnchor_ = MatchOf(day, matches.front());
            }
        }
        ++scanned_;
        // The clock is read after a day is counted, so even a deadline already past makes
        // progress.
        if (Clock::now() >= deadline) break;
    }
    // Round the whole diary and nothing after the anchor: the first match is the one before it.
    if (IsDone() && !first_.IsValid()) first_ = firstBeforeAnchor_;
    return IsDone();
}

DiaryMatch MatchCounter::Neighbour(const DiaryModel& model, DiarySearch& search, int day, int offset,
                                   bool forward) const {
    const int days = static_cast<int>(dayCounts_.size());
    if (!IsDone() || total_ == 0 || days != model.PageCount() || day < 0 || day >= days) return {};
    {
        // The list belongs to the search and is overwritten by the next MatchesInDay, so it is
        // used only within this block.
        const std::vector<TextMatch>& matches = search.MatchesInDay(model.GetPage(day));
        if (forward) {
            const auto after = std::find_if(matches.begin(), matches.end(),
                                            [offset](const TextMatch& m) { return m.start >= offset; });
            if (after != matches.end()) return MatchOf(day, *after);
        } else {
            // A match starting exactly at offset is not before it, so going backward from a
            // match's start finds the previous one.
            const auto before = std::find_if(matches.rbegin(), matches.rend(),
                                             [offset](const TextMatch& m) { return m.start < offset; });
            if (before != matches.rend()) return MatchOf(day, *before);
        }
    }
    // The day itself comes last, for the matches on the other side of the place.
    for (int step = 1; step <= days; ++step) {
        // The remainder of a negative number is negative in C++: from day 0 back one step in 5
        // days gives -1, and adding 5 makes it day 4.
        const int next = ((forward ? day + step : day - step) % days + days) % days;
        if (dayCounts_[static_cast<std::size_t>(next)] == 0) continue;
        const std::vector<TextMatch>& matches = search.MatchesInDay(model.GetPage(next));
        // The count may be older than the day's text, so a day that now has no match is passed
        // over.
        if (!matches.empty()) return MatchOf(next, forward ? matches.front() : matches.back());
    }
    return {};
}

int MatchCounter::OrdinalOf(const DiaryModel& model, DiarySearch& search, const DiaryMatch& match) const {
    const int days = static_cast<int>(dayCounts_.size());
    if (!IsDone() || !match.IsValid() || match.day >= days || days != model.PageCount()) return 0;
    const std::vector<TextMatch>& matches = search.MatchesInDay(model.GetPage(match.day));
    const auto found = std::find(matches.begin(), matches.end(), TextMatch{match.start, match.end});
    if (found == matches.end()) return 0;
    // With day counts 2, 0, 3, the second match of day 2 gets number 2 + 0 + 1 + 1 = 4.
    int before = 0;
    for (int day = 0; day < match.day; ++day) before += dayCounts_[static_cast<std::size_t>(day)];
    return before + static_cast<int>(found - matches.begin()) + 1;
}

}  // namespace veldrin
