// Every match of a search in the diary, in date order, gathered a slice at a time; and the line of
// context a list shows for a match.
#pragma once

#include "model/DiaryModel.h"
#include "search/DiarySearch.h"

#include <chrono>
#include <string>
#include <vector>

namespace veldrin {

class MatchLister {
public:
    using Clock = std::chrono::steady_clock;

    // Forgets every match; listing starts at the first day.
    void Start(const DiaryModel& model);
    // Lists days until the deadline (one day at least); true once every day is listed. False, and
    // nothing listed, when the model no longer has the number of days it had at Start.
    bool Advance(const DiaryModel& model, DiarySearch& search, Clock::time_point deadline);
    void RunToEnd(const DiaryModel& model, DiarySearch& search) { Advance(model, search, Clock::time_point::max()); }

    bool IsStarted() const { return started_; }
    bool IsDone() const { return started_ && next_ == days_; }
    bool FitsDayCount(int days) const { return days_ == days; }
    const std::vector<DiaryMatch>& Matches() const { return matches_; }

private:
    std::vector<DiaryMatch> matches_;
    int days_ = 0;
    int next_ = 0;
    bool started_ = false;
};

// A match's paragraph as one line: at most about width characters of it around the match, "…" where
// it was cut, blanks at its ends gone. The match's place in the line goes to matchStart and matchEnd.
struct MatchContext {
    std::u16string line;
    int matchStart = 0;
    int matchEnd = 0;
};
MatchContext ContextOfMatch(const DiaryPage& page, const DiaryMatch& match, int width);

}  // namespace veldrin
