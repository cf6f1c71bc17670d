// The view's search on the fixed-width fake surface: the match becomes the selection and comes into
// view, next and previous go round the diary, a failed search returns the caret, the count follows
// edits, and the matches on screen are marked.
#include "CommandFixture.h"
#include "editing/CaretCommand.h"
#include "editing/CaretPosition.h"
#include "editing/FindSession.h"
#include "editing/ViewCommand.h"
#include "state/TextSelection.h"

namespace veldrin::test {
namespace {

// Runs a FindSession over a small diary and reads the outcome from the shared EditorState, where a
// match appears as the selection with the caret at its end. Search only sets the pattern; the days
// are gone through by Work, called until it reports nothing left, so each test has to let it run
// before it looks. The complete count gives each match its ordinal, and Go steps round the diary
// by it. An edit or another diary has to be reported through DiaryChanged, which starts the count
// again. The session also gives the formatter the column ranges to mark in each row.
constexpr ColorRef kHighlight = ViewFormatter::kHighlightColour;

class Find : public CommandFixture {
protected:
    // Twenty days of four one-line paragraphs; "rain" on days 2, 9 (twice) and 15. The view shows
    // about ten lines, a text area 200 pixels (20 characters) wide.
    Find() {
        for (int d = 1; d <= 20; ++d) {
            std::vector<DiaryRow> rows = {Row("morning\r"), Row("walk\r"), Row("letter\r"), Row("evening\r")};
            // AddDay counts days from 1 and positions count from 0, so d == 3 is day 2 in the
            // expectations.
            if (d == 3) rows[1] = Row("rain at noon\r");
            // Exactly 20 characters, which still fit on one line, so both matches share row 2.
            if (d == 10) rows[2] = Row("rain, then more rain\r");
            // The only capital "Rain", for the case test, in a paragraph long enough to wrap.
            if (d == 16) rows[0] = Row("a long paragraph with Rain in it\r");
            AddDay(d, std::move(rows));
        }
        WithCaret();
        caret->CreateEditCaret();
        WithFormatter(200, 200);
        State().visibleLineCount = 200 / kLineHeight;
        // The first layout wraps the rows and sets the visible range that the on-screen checks
        // rely on.
        RunViewCommand(context, ViewCommand::kRecalcView);
    }

    void SearchAndWait(std::u16string_view pattern, bool matchCase = false) {
        session.Search(pattern, matchCase);
        RunWork();
    }

    void RunWork() {
        // A deadline that never comes lets Work go on for as long as it has something to do; it
        // returns false when nothing is left.
        while (session.Work(FindSession::Clock::time_point::max())) {
        }
    }

    // The selected text, as a day and the two offsets.
    std::string Selected() {
        const EditorState& state = State();
        if (!TextSelection::HasSelectedText(state)) return "none";
        // The day is that of the selection's start and the text comes from the model, so a match
        // keeps its own case: "15:Rain" for the pattern "rain".
        return std::to_string(state.selectionStart.day) + ":" + Utf16ToUtf8(Model().GetText(state.selectionStart, state.selectionEnd));
    }

    // Both ends have to be visible, since a match can run over a line break.
    bool SelectionOnScreen() {
        const EditorState& state = State();
        return IsRowOnScreen(context, state.selectionStart.day, state.selectionStart.row) &&
               IsRowOnScreen(context, state.selectionEnd.day, state.selectionEnd.row);
    }

    // Members are built before the constructor's body runs, so the session starts on a diary
    // without days and reads it later through the context.
    FindSession session{context, window};
};

TEST_F(Find, TheFirstMatchAfterTheCaretBecomesTheSelectionInView) {
    State().caret = {5, 0, 0};
    SearchAndWait(u"RAIN");
    EXPECT_EQ(Selected(), "9:rain");
    EXPECT_EQ(State().selectionStart, EditorPosition(9, 2, 0));
    EXPECT_EQ(State().selectionEnd, EditorPosition(9, 2, 4));
    EXPECT_EQ(State().caret, EditorPosition(9, 2, 4));
    EXPECT_TRUE(SelectionOnScreen());
    EXPECT_GT(window.repaints, 0);
    EXPECT_TRUE(session.IsCounted());
    // One match on day 2, two on day 9 and one on day 15. Counted from the diary's start, the
    // first after day 5 is number 2.
    EXPECT_EQ(session.Total(), 4);
    EXPECT_EQ(session.CurrentOrdinal(), 2);
    // The caret stays hidden while the match is selected.
    EXPECT_FALSE(caretHost.Visible());
}

TEST_F(Find, NextAndPreviousGoRoundTheDiary) {
    SearchAndWait(u"rain");
    EXPECT_EQ(Selected(), "2:rain");
    std::vector<std::string> forward;
    std::vector<int> ordinals;
    // Five steps through four matches: from 1 to 2, 3 and 4, round the end to 1, then 2 again.
    for (int i = 0; i < 5; ++i) {
        session.Go(true);
        RunWork();
        forward.push_back(Selected());
        ordinals.push_back(session.CurrentOrdinal());
        EXPECT_TRUE(SelectionOnScreen());
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"9:rain", "9:rain", "15:Rain", "2:rain", "9:rain"}));
    EXPECT_EQ(ordinals, (std::vector<int>{2, 3, 4, 1, 2}));
    // Two steps back from number 2: to 1, then over the diary's start to 4.
    session.Go(false);
    session.Go(false);
    RunWork();
    EXPECT_EQ(session.CurrentOrdinal(), 4);  // round the start to the last match
    EXPECT_EQ(Selected(), "15:Rain");
}

TEST_F(Find, AMatchInAWrappedParagraphSpansItsLines) {
    State().caret = {14, 0, 0};
    SearchAndWait(u"with rain in");
    // "a long paragraph " | "with Rain in it\r" at 20 characters a line.
    EXPECT_EQ(Model().GetRow(15, 0).Text(), u"a long paragraph ");
    EXPECT_EQ(State().selectionStart, EditorPosition(15, 1, 0));
    EXPECT_EQ(State().selectionEnd, EditorPosition(15, 1, 12));
    SearchAndWait(u"paragraph with");
    // "paragraph " fills columns 7 to 17 of the first line and "with" the first four of the next,
    // so the match ends at {15, 1, 4}.
    EXPECT_EQ(State().selectionStart, EditorPosition(15, 0, 7));
    EXPECT_EQ(State().selectionEnd, EditorPosition(15, 1, 4));
    EXPECT_EQ(Selected(), "15:paragraph with");
}

TEST_F(Find, MatchCaseIsHonoured) {
    SearchAndWait(u"Rain", true);
    EXPECT_EQ(session.Total(), 1);
    EXPECT_EQ(Selected(), "15:Rain");
}

// The origin is the caret's place before the first search. Each longer pattern is looked for from
// there, and a failed search puts the caret back there.
TEST_F(Find, TypingOnRefinesFromTheOriginAndAFailedSearchReturnsTheCaret) {
    State().caret = {5, 1, 2};
    SearchAndWait(u"r");
    EXPECT_EQ(Selected(), "5:r");  // "letter" on day 5
    SearchAndWait(u"ra");
    EXPECT_EQ(Selected(), "9:ra");
    SearchAndWait(u"rax");
    EXPECT_EQ(Selected(), "none");
    EXPECT_EQ(session.Total(), 0);
    EXPECT_EQ(State().caret, EditorPosition(5, 1, 2));
    // The view has to return as well, as the match on day 9 had scrolled it away.
    EXPECT_TRUE(IsRowOnScreen(context, 5, 1));
    // The failure did not lose the origin: the shorter pattern finds day 9 again.
    SearchAndWait(u"ra");
    EXPECT_EQ(Selected(), "9:ra");
    SearchAndWait(u"");
    EXPECT_EQ(Selected(), "none");
    EXPECT_EQ(State().caret, EditorPosition(5, 1, 2));
}

TEST_F(Find, GoingOnStartsFromWhereTheUserMovedTo) {
    SearchAndWait(u"rain");
    EXPECT_EQ(Selected(), "2:rain");
    TextSelection::Clear(State());
    RunCaretCommand(context, CaretCommand::kSetPosition, {12, 0, 0});
    EXPECT_EQ(session.CurrentOrdinal(), 0);  // the view no longer shows the match
    // Starts from the caret on day 12 and not from the old match on day 2, whose next would be on
    // day 9.
    session.Go(true);
    RunWork();
    EXPECT_EQ(Selected(), "15:Rain");
    TextSelection::Clear(State());
    RunCaretCommand(context, CaretCommand::kSetPosition, {12, 0, 0});
    session.Go(false);
    RunWork();
    EXPECT_EQ(Selected(), "9:rain");
    // Going back from day 12 meets the later of the two matches on day 9 first, which is number 3.
    EXPECT_EQ(session.CurrentOrdinal(), 3);
}

TEST_F(Find, TheFirstMatchShowsBeforeTheCountIsCompleteAndAnEarlyNextWaitsForIt) {
    State().caret = {1, 0, 0};
    session.Search(u"rain", false);
    // A deadline already over makes each Work call search a single day, which lets the test stop
    // between days.
    const auto past = FindSession::Clock::now() - std::chrono::seconds(1);
    session.Work(past);  // day 1
    EXPECT_EQ(Selected(), "none");
    session.Work(past);  // day 2 holds the first match
    EXPECT_EQ(Selected(), "2:rain");
    EXPECT_FALSE(session.IsCounted());
    // No ordinal before the count is complete, because a day not yet searched could hold an
    // earlier match.
    EXPECT_EQ(session.CurrentOrdinal(), 0);
    session.Go(true);  // waits for the count
    EXPECT_EQ(Selected(), "2:rain");
    int slices = 0;
    while (session.Work(past)) ++slices;
    // Days 1 and 2 are done, which leaves 3 to 19 and, round the end, day 0: 18 days. The call for
    // the last one returns false and is not counted.
    EXPECT_EQ(slices, 17);
    // The waiting step is taken once the count is complete.
    EXPECT_EQ(Selected(), "9:rain");
    EXPECT_EQ(session.CurrentOrdinal(), 2);
}

TEST_F(Find, AnEditMakesTheCountAgain) {
    SearchAndWait(u"rain");
    EXPECT_EQ(session.Total(), 4);
    // The model is changed directly, so the session learns of it only through DiaryChanged.
    Model().GetPage(0).rows[0] = Row("rain rain\r");
    session.DiaryChanged();
    EXPECT_FALSE(session.IsCounted());
    EXPECT_TRUE(session.HasWork());
    RunWork();
    // The two new matches on day 0 come on top of the four, and both lie before the selected one.
    EXPECT_EQ(session.Total(), 6);
    EXPECT_EQ(session.CurrentOrdinal(), 3);  // the selection is still day 2's match, now the third
    EXPECT_EQ(Selected(), "2:rain");
}

TEST_F(Find, AnotherDiaryIsCountedAfresh) {
    SearchAndWait(u"rain");
    context.model = MakeModel();
    context.model->pages.push_back(Page(2024, 1, 1, {Row("rain\r")}));
    // The caret and the selection belong to the old diary and would point at days the new one does
    // not have.
    context.state->caret = {0, 0, 0};
    TextSelection::Clear(State());
    session.DiaryChanged();
    RunWork();
    // The pattern outlives the change of diary; no new Search was needed for the count.
    EXPECT_EQ(session.Total(), 1);
    // With nothing selected the step starts at the caret, and a match beginning right there
    // counts.
    session.Go(true);
    RunWork();
    EXPECT_EQ(Selected(), "0:rain");
    EXPECT_EQ(session.CurrentOrdinal(), 1);
}

TEST_F(Find, TheOtherMatchesOnScreenAreMarked) {
    // Lets the formatter ask the session for the ranges to mark while it draws the rows.
    context.formatter->SetRowHighlights(&session);
    State().caret = {9, 0, 0};
    SearchAndWait(u"rain");
    EXPECT_EQ(Selected(), "9:rain");
    auto markedTexts = [this] {
        std::vector<std::u16string> marked;
        for (const auto& call : surface.textOuts)
            if (call.backgroundColour == kHighlight) marked.push_back(call.text);
        return marked;
    };
    // Drops the earlier drawing calls, so that only those of the next layout are looked at.
    surface.textOuts.clear();
    RunViewCommand(context, ViewCommand::kRecalcView);
    EXPECT_TRUE(markedTexts().empty());  // not while highlighting is off
    session.SetHighlighting(true);
    surface.textOuts.clear();
    RunViewCommand(context, ViewCommand::kRecalcView);
    // The selected first "rain" is white on black; the second one on the same line is marked.
    EXPECT_EQ(markedTexts(), std::vector<std::u16string>{u"rain"});
}

TEST_F(Find, MarksFollowAMatchAcrossWrappedLines) {
    session.SetHighlighting(true);
    SearchAndWait(u"paragraph with");
    // Ranges are given in columns of a row, so the day has to be wrapped at the current width
    // before they are asked for.
    RunViewCommand(context, ViewCommand::kReformatDay, 15);
    std::vector<ColumnRange> first;
    std::vector<ColumnRange> second;
    session.BeginLayout();
    session.RangesInRow(Model(), 15, 0, first);
    session.RangesInRow(Model(), 15, 1, second);
    // The end column is not part of a range: {7, 17} is the ten characters of "paragraph ". The
    // session reports the selected match too; its selection colours take precedence when the row
    // is drawn.
    EXPECT_EQ(first, (std::vector<ColumnRange>{{7, 17}}));
    EXPECT_EQ(second, (std::vector<ColumnRange>{{0, 4}}));
}

// Nothing to search still ends in a complete count of 0. A step then selects nothing, and asking
// for the ranges of a day that does not exist gives none.
TEST_F(Find, ADiaryWithoutDaysHasNoMatch) {
    context.model = MakeModel();
    session.DiaryChanged();
    SearchAndWait(u"rain");
    EXPECT_TRUE(session.IsCounted());
    EXPECT_EQ(session.Total(), 0);
    session.Go(true);
    RunWork();
    EXPECT_EQ(Selected(), "none");
    std::vector<ColumnRange> ranges;
    session.SetHighlighting(true);
    session.RangesInRow(Model(), 0, 0, ranges);
    EXPECT_TRUE(ranges.empty());
}

TEST_F(Find, ReadOnlyDiariesAreSearchedToo) {
    // A search changes only the selection, the caret and the view, so a diary closed to edits can
    // be searched like any other.
    context.readOnly = true;
    SearchAndWait(u"noon");
    EXPECT_EQ(Selected(), "2:noon");
}

}  // namespace
}  // namespace veldrin::test
