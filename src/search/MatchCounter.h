// Counts a search's matches in the whole diary a slice at a time, so that a diary of decades never
// holds up the window: it begins at an anchor, goes round to the day before it, and notes on the way
// the first match at or after the anchor. Once every day is counted it tells which match comes
// before or after a place and the number of a match, skipping the days without any.
#pragma once

#include "model/DiaryModel.h"
#include "search/DiarySearch.h"

#include <chrono>
#include <vector>

namespace veldrin {

class MatchCounter {
public:
    using Clock = std::chrono::steady_clock;

    // Forgets every count; counting starts at the anchor's day.
    void Start(const DiaryModel& model, int anchorDay, int anchorOffset);
    // Counts days until the deadline (one day at least); true once every day is counted.
    bool Advance(const DiaryModel& model, DiarySearch& search, Clock::time_point deadline);
    void RunToEnd(const DiaryModel& model, DiarySearch& search) { Advance(model, search, Clock::time_point::max()); }

    bool IsStarted() const { return started_; }
    bool IsDone() const { return started_ && scanned_ == static_cast<int>(dayCounts_.size()); }
    // The counts were made for a diary of this many days.
    bool FitsDayCount(int days) const { return static_cast<int>(dayCounts_.size()) == days; }
    int Total() const { return total_; }

    // The first match at or after the anchor, going round the diary: known as soon as the count
    // reaches it, and once done whenever there is a match at all.
    const DiaryMatch& FirstFromAnchor() const { return first_; }

    // Once done: forward, the first match starting at or after (day, offset); backward, the last one
    // starting before it; going round the diary. Invalid when the diary holds no match.
    DiaryMatch Neighbour(const DiaryModel& model, DiarySearch& search, int day, int offset, bool forward) const;
    // Once done: the number of the match counted from the diary's start, 1 for the first; 0 when
    // it is not one of the matches.
    int OrdinalOf(const DiaryModel& model, DiarySearch& search, const DiaryMatch& match) const;

private:
    std::vector<int> dayCounts_;
    int anchorDay_ = 0;
    int anchorOffset_ = 0;
    int scanned_ = 0;
    int total_ = 0;
    bool started_ = false;
    DiaryMatch first_;
    DiaryMatch firstBeforeAnchor_;  // the anchor day's first match, when it lies before the anchor
};

}  // namespace veldrin
