/*
 * Keeps a pattern's matches in step with the view's selection, working partly at once and partly
 * in slices. Search, Go and DiaryChanged mostly leave a request or a flag behind; Work loads the
 * diary, restarts a count that no longer fits, advances it and hands a waiting request to Carry.
 * Show and ReturnToOrigin write the selection and caret into the shared editor state, then record
 * the result in left_. Comparing that record with the present view is how later calls tell the
 * user's own moves from the session's. Painting goes its own way, with a per-day cache that
 * BeginLayout drops.
 */
#include "editing/FindSession.h"

#include "editing/CEditCaret.h"
#include "editing/CaretPosition.h"
#include "editing/ScrollerCommand.h"
#include "editing/ViewCommand.h"
#include "model/Log.h"
#include "state/DiaryViewContext.h"
#include "state/TextSelection.h"

#include <algorithm>

namespace veldrin {
namespace {

// How far above the top of the window's text a match is placed when the view has to scroll to it:
// a quarter of the visible line count, which leaves about a third of the lines above it.
constexpr int kContextLinesDivisor = 4;

}  // namespace

FindSession::FindSession(DiaryViewContext& context, ViewWindow& window) : context_(context), window_(window) {}

// Read through the context on each call, so a diary exchanged there is picked up; the pointer must
// not be null.
DiaryModel& FindSession::Model() const { return *context_.model; }

// ---------------------------------------------------------------- where the user stands

FindSession::ViewMark FindSession::CurrentMark() const {
    const DiaryModel& model = Model();
    const EditorState& state = *context_.state;
    auto offsetOf = [&model](const EditorPosition& p) {
        // A position whose day is not in the model gives -1 instead of reaching GetPage;
        // PlaceInView turns that into the start of the diary.
        if (p.day < 0 || p.day >= model.PageCount()) return -1;
        return OffsetInDay(model.GetPage(p.day), p.row, p.column);
    };
    if (TextSelection::HasSelectedText(state))
        return {state.selectionStart.day, offsetOf(state.selectionStart), state.selectionEnd.day,
                offsetOf(state.selectionEnd)};
    const int caret = offsetOf(state.caret);
    return {state.caret.day, caret, state.caret.day, caret};
}

FindSession::Place FindSession::PlaceInView() const {
    const ViewMark mark = CurrentMark();
    if (mark.startDay < 0 || mark.start < 0) return {};
    return {mark.startDay, mark.start};
}

// ---------------------------------------------------------------- searching and going

void FindSession::Search(std::u16string_view pattern, bool matchCase, bool matchDiacritics) {
    LogDebug("FindSession::Search");
    // A search runs through every day: the rest of a load comes in before the view's place is taken.
    if (!pattern.empty()) Model().EnsureFullyLoaded();
    // While the user stays put the origin is kept, so a longer pattern is tried from the same
    // place. With the origin at 10 and "a" found at 12, "ab" is again looked for from 10. Before
    // the session has placed anything, left_ equals no real mark and the view's place is taken.
    if (UserMoved()) origin_ = PlaceInView();
    search_ = DiarySearch(pattern, matchCase, matchDiacritics);
    paintSearch_ = DiarySearch(pattern, matchCase, matchDiacritics);
    currentOrdinal_ = 0;
    if (!search_.CanMatch()) {
        pending_ = Pending::None;
        ReturnToOrigin();
        return;
    }
    RestartCount(origin_);
    pending_ = Pending::First;
}

void FindSession::Go(bool forward) {
    LogDebug("FindSession::Go");
    // Asked for before the first match showed: that first match is the answer.
    if (!search_.CanMatch() || pending_ == Pending::First) return;
    Model().EnsureFullyLoaded();
    Place from;
    if (UserMoved()) {
        origin_ = PlaceInView();
        // Only the forward search needs the step: going back already starts from the selection's
        // first offset.
        from = origin_;
        // A selection the user made is passed over, like the match the session selected.
        if (forward && TextSelection::HasSelectedText(*context_.state)) ++from.offset;
    } else if (current_.IsValid()) {
        // From a match at 12, Next looks from 13 and Previous from 12.
        from = {current_.day, forward ? current_.start + 1 : current_.start};
    } else {
        from = origin_;
    }
    pending_ = forward ? Pending::Next : Pending::Previous;
    pendingFrom_ = from;
    // Without a complete count the request waits for Work. Another Go before then replaces it, so
    // two presses do not add up to two steps.
    if (IsCounted()) Carry(pending_);
}

void FindSession::ShowMatch(const DiaryMatch& match) {
    if (!search_.CanMatch() || !match.IsValid() || match.day >= Model().PageCount()) return;
    // Drops a waiting Next or Previous, which Work would otherwise carry out later and move the
    // selection off this match.
    pending_ = Pending::None;
    Show(match);
    origin_ = {match.day, match.start};
    UpdateOrdinal();
}

void FindSession::DiaryChanged() { stale_ = true; }

bool FindSession::IsCounted() const {
    return !stale_ && countedModel_ == context_.model.get() && counter_.IsDone() &&
           counter_.FitsDayCount(Model().PageCount());
}

bool FindSession::HasWork() const { return search_.CanMatch() && (!IsCounted() || pending_ != Pending::None); }

void FindSession::RestartCount(const Place& anchor) {
    counter_.Start(Model(), anchor.day, anchor.offset);
    countedModel_ = context_.model.get();
    stale_ = false;
}

// An edit, another diary or a day added since the count began: count again from where the search
// stands, without selecting anything.
void FindSession::EnsureCountFits() {
    // IsDone is not asked here, unlike in IsCounted: an unfinished count that still fits simply
    // goes on.
    if (!stale_ && countedModel_ == context_.model.get() && counter_.FitsDayCount(Model().PageCount())) return;
    if (pending_ == Pending::First) pending_ = Pending::None;
    RestartCount(current_.IsValid() ? Place{current_.day, current_.start} : origin_);
}

bool FindSession::Work(Clock::time_point deadline) {
    if (!search_.CanMatch()) return false;
    // Loading comes before the fit check, so that days it adds restart the count before it
    // advances.
    Model().EnsureFullyLoaded();
    EnsureCountFits();
    if (!counter_.IsDone()) counter_.Advance(Model(), search_, deadline);
    if (pending_ == Pending::First && counter_.FirstFromAnchor().IsValid()) {
        pending_ = Pending::None;
        // The origin stays where it was, unlike in Carry and ShowMatch, so refining the pattern
        // does not start from this match.
        Show(counter_.FirstFromAnchor());
    }
    if (counter_.IsDone()) {
        if (pending_ != Pending::None) Carry(pending_);
        // The first match may have been shown before the count was complete; its number can only
        // be found now.
        UpdateOrdinal();
    }
    return HasWork();
}

void FindSession::Carry(Pending pending) {
    pending_ = Pending::None;
    if (pending == Pending::First) {  // the count is complete and found nothing
        ReturnToOrigin();
        return;
    }
    const DiaryMatch match =
        counter_.Neighbour(Model(), search_, pendingFrom_.day, pendingFrom_.offset, pending == Pending::Next);
    // With no neighbour the selection and the origin stay as they are.
    if (!match.IsValid()) return;
    Show(match);
    origin_ = {match.day, match.start};
    UpdateOrdinal();
}

void FindSession::UpdateOrdinal() {
    currentOrdinal_ = IsCounted() ? counter_.OrdinalOf(Model(), search_, current_) : 0;
}

int FindSession::CurrentOrdinal() const {
    // UserMoved compares places, so the number returns if the user restores the same selection.
    return current_.IsValid() && !UserMoved() && IsCounted() ? currentOrdinal_ : 0;
}

// ---------------------------------------------------------------- showing a match

void FindSession::Show(const DiaryMatch& match) {
    DiaryModel& model = Model();
    if (match.day >= model.PageCount()) return;
    // The positions must be those of the rows on screen: the day is wrapped first.
    RunViewCommand(context_, ViewCommand::kReformatDay, match.day);
    const DiaryPage& page = model.GetPage(match.day);
    const EditorPosition start = StartPositionInDay(page, match.day, match.start);
    const EditorPosition end = EndPositionInDay(page, match.day, match.end);

    EditorState& state = *context_.state;
    if (context_.caret) context_.caret->HideEditCaret(true);
    // With this off, the next Shift+arrow starts a new selection at the caret, the match's end,
    // instead of extending an earlier one.
    state.keyboardSelecting = false;
    TextSelection::Clear(state);
    TextSelection::SetStart(state, start);
    state.selectionEnd = end;
    state.selectionDirection = EditorState::kForward;
    state.caret = ClampCaretToModel(model, end, context_.graphemes);
    BringIntoView(start, end);
    RunViewCommand(context_, ViewCommand::kRefresh, window_);
    current_ = match;
    // Taken after the selection and caret are final; an earlier mark would make the session's own
    // change look like the user's.
    left_ = CurrentMark();
}

void FindSession::ReturnToOrigin() {
    // Must be worked out before current_ is cleared. If the user has moved since, their caret and
    // selection are left alone.
    const bool ours = current_.IsValid() && !UserMoved();
    current_ = {};
    if (!ours || Model().PageCount() == 0) return;
    EditorState& state = *context_.state;
    TextSelection::Clear(state);
    // The diary may have become shorter: an origin on day 9 becomes day 4 when that is the last.
    const int day = std::clamp(origin_.day, 0, Model().LastDay());
    const EditorPosition place =
        ClampCaretToModel(Model(), StartPositionInDay(Model().GetPage(day), day, origin_.offset), context_.graphemes);
    state.caret = place;
    BringIntoView(place, place);
    RunViewCommand(context_, ViewCommand::kRefresh, window_);
    left_ = CurrentMark();
}

void FindSession::BringIntoView(const EditorPosition& start, const EditorPosition& end) {
    if (!context_.formatter) return;
    // The rows on screen are judged by a fresh layout, since the day may just have been wrapped
    // anew.
    RunViewCommand(context_, ViewCommand::kRecalcView);
    // With both ends already visible the view does not move.
    if (IsRowOnScreen(context_, start.day, start.row) && IsRowOnScreen(context_, end.day, end.row)) return;
    RunScrollerCommand(context_, ScrollerCommand::kScrollTo, start);
    // With 20 visible lines the view goes 5 lines further up; with fewer than 4 the division gives
    // 0.
    const int linesAbove = context_.state->visibleLineCount / kContextLinesDivisor;
    for (int i = 0; i < linesAbove; ++i) RunScrollerCommand(context_, ScrollerCommand::kLineUp);
}

// ---------------------------------------------------------------- marking the matches on screen

void FindSession::BeginLayout() { paintedDay_ = -1; }

void FindSession::RangesInRow(const DiaryModel& model, int day, int row, std::vector<ColumnRange>& out) {
    if (!highlighting_ || !paintSearch_.CanMatch() || day < 0 || day >= model.PageCount()) return;
    const DiaryPage& page = model.GetPage(day);
    // The cache is keyed by day alone, so a changed pattern or text shows only after BeginLayout.
    if (day != paintedDay_) {
        paintedMatches_ = paintSearch_.MatchesInDay(page);
        // Holds one entry more than there are rows: text lengths 10, 8 and 5 give 0, 10, 18, 23.
        rowStarts_.assign(1, 0);
        for (const DiaryRow& r : page.rows) rowStarts_.push_back(rowStarts_.back() + r.TextLength());
        paintedDay_ = day;
    }
    if (row < 0 || row >= page.RowCount()) return;
    const int rowStart = rowStarts_[static_cast<std::size_t>(row)];
    const int rowEnd = rowStart + page.rows[static_cast<std::size_t>(row)].GetLength();
    // Finds the first match ending after the row's start, which relies on the matches being in
    // order. One that began in an earlier row is included; one ending exactly at the start is not.
    auto match = std::lower_bound(paintedMatches_.begin(), paintedMatches_.end(), rowStart,
                                  [](const TextMatch& m, int offset) { return m.end <= offset; });
    for (; match != paintedMatches_.end() && match->start < rowEnd; ++match)
        out.push_back({std::max(match->start, rowStart) - rowStart, std::min(match->end, rowEnd) - rowStart});
}

}  // namespace veldrin
