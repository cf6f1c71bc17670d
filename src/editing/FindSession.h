// The diary view's search. It runs a pattern through the diary from where the user stands, makes the
// match it reaches the view's selection and scrolls it into view, goes to the next or previous match
// round the diary, counts the matches a slice at a time, and marks the other matches on screen. What
// needs the complete count (the next match, a match's number) waits for it; the owner calls Work
// until nothing is left to do, so that no single call holds up the window.
#pragma once

#include "layout/RowHighlights.h"
#include "search/DiarySearch.h"
#include "search/MatchCounter.h"

#include <string>
#include <string_view>
#include <vector>

namespace veldrin {

struct DiaryViewContext;
class ViewWindow;

class FindSession : public RowHighlights {
public:
    using Clock = MatchCounter::Clock;

    FindSession(DiaryViewContext& context, ViewWindow& window);

    // A new pattern, case or diacritics choice: the first match at or after the search's origin (where
    // the user stood when the search began) becomes the selection as soon as the count reaches it. With
    // no match at all the selection this search made goes and the caret returns to the origin.
    void Search(std::u16string_view pattern, bool matchCase, bool matchDiacritics = false);
    // To the next or the previous match, going round the diary.
    void Go(bool forward);
    // Makes a match of this search (one a list of every match shows) the selection, as Go would; the
    // next and the previous match are found from it.
    void ShowMatch(const DiaryMatch& match);
    // The search as it stands: its pattern and options.
    const DiarySearch& CurrentSearch() const { return search_; }
    // The diary's text, or the diary itself, changed: the count is made again.
    void DiaryChanged();
    // Counts until the deadline, then carries out what waited for the count; true while work remains.
    bool Work(Clock::time_point deadline);
    bool HasWork() const;

    // While on, the other matches on screen are marked.
    void SetHighlighting(bool on) { highlighting_ = on; }
    bool IsHighlighting() const { return highlighting_; }

    const std::u16string& Pattern() const { return search_.Pattern(); }
    bool MatchCase() const { return search_.MatchCase(); }
    bool MatchDiacritics() const { return search_.MatchDiacritics(); }
    bool CanMatch() const { return search_.CanMatch(); }
    // The count is complete and belongs to the diary as it is.
    bool IsCounted() const;
    int Total() const { return counter_.Total(); }
    // The number of the selected match; 0 when the view does not show a match of this search.
    int CurrentOrdinal() const;

    void BeginLayout() override;
    void RangesInRow(const DiaryModel& model, int day, int row, std::vector<ColumnRange>& out) override;

private:
    enum class Pending { None, First, Next, Previous };

    // A place in a day, as an offset.
    struct Place {
        int day = 0;
        int offset = 0;
    };
    // What the view shows: the selection, or the caret when there is none.
    struct ViewMark {
        int startDay = -1;
        int start = 0;
        int endDay = -1;
        int end = 0;
        friend bool operator==(const ViewMark&, const ViewMark&) = default;
    };

    DiaryModel& Model() const;
    ViewMark CurrentMark() const;
    // The user moved the caret or the selection since the session last placed them.
    bool UserMoved() const { return !(CurrentMark() == left_); }
    Place PlaceInView() const;
    void RestartCount(const Place& anchor);
    void EnsureCountFits();
    void Carry(Pending pending);
    void Show(const DiaryMatch& match);
    void ReturnToOrigin();
    void BringIntoView(const EditorPosition& start, const EditorPosition& end);
    void UpdateOrdinal();

    DiaryViewContext& context_;
    ViewWindow& window_;
    DiarySearch search_;
    DiarySearch paintSearch_;
    MatchCounter counter_;
    const DiaryModel* countedModel_ = nullptr;
    bool stale_ = false;
    Pending pending_ = Pending::None;
    Place pendingFrom_;
    Place origin_;
    DiaryMatch current_;
    int currentOrdinal_ = 0;
    ViewMark left_;
    bool highlighting_ = false;

    // The matches of the day being painted, and where its rows start, for one layout.
    int paintedDay_ = -1;
    std::vector<TextMatch> paintedMatches_;
    std::vector<int> rowStarts_;
};

}  // namespace veldrin
