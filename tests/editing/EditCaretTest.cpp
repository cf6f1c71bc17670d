// The edit caret: creation with the focus, show/hide bookkeeping, hiding during a selection, the
// pixel position and the pull into the rows on screen.
#include "CommandFixture.h"

namespace veldrin::test {
namespace {

// Drives a CEditCaret against a fake caret host that counts creations, shows, hides, moves and
// destructions. The tests write the caret, the selection flag and the visible rows into the shared
// EditorState, call the caret and then read the counters and the position the host received.
// Nothing reaches the host until a creation has succeeded, and that creation already shows and
// places the caret, so several tests note the counters after it and compare differences. The
// second fixture checks that a reposition also writes the state: a caret outside the visible rows
// is moved onto them first.
class EditCaret : public CommandFixture {
protected:
    EditCaret() { AddDay(1, {Row("abcd\r")}); }

    // Gives a row the extents of characters w pixels wide and a top.
    void LayOut(int day, int row, int width, int top) {
        // Extents are cumulative right edges: a width of 7 gives 7, 14, 21 and so on. Column 0 has
        // no entry of its own.
        DiaryRow& r = Model().GetRow(day, row);
        std::vector<int> widths;
        for (int i = 1; i <= r.TextLength(); ++i) widths.push_back(i * width);
        r.SetExtents(widths.data(), static_cast<int>(widths.size()));
        r.top = top;
    }

    // Sets the visible range by hand, so no formatter and no real layout are needed.
    void SetVisible(const EditorPosition& first, const EditorPosition& last) {
        State().firstVisible = first;
        State().lastVisible = last;
    }
};

TEST_F(EditCaret, NothingIsCreatedBeforeTheFirstLayout) {
    // A line height of 0 stands for the time before the first layout; the creation then returns
    // without asking the host.
    CEditCaret& edit = WithCaret(0);
    edit.CreateEditCaret();
    EXPECT_FALSE(edit.IsCreated());
    EXPECT_EQ(caretHost.creates, 0);
    // Even a forced show has to stay away from the host while there is no caret.
    edit.RepositionEditCaret();
    edit.ShowEditCaret(true);
    EXPECT_EQ(caretHost.moves + caretHost.shows, 0);
}

// Creation shows the caret; placing it hides it for the move and shows it again.
TEST_F(EditCaret, CreationShowsAndPlacesTheCaret) {
    CEditCaret& edit = WithCaret(kLineHeight);
    edit.CreateEditCaret();
    EXPECT_TRUE(edit.IsCreated());
    EXPECT_TRUE(edit.IsShown());
    EXPECT_TRUE(caretHost.Visible());
    EXPECT_EQ(caretHost.creates, 1);
    // The caret is as high as the line height handed to WithCaret.
    EXPECT_EQ(caretHost.height, kLineHeight);
    EXPECT_EQ(caretHost.moves, 1);
    edit.CreateEditCaret();  // already there: only placed again
    EXPECT_EQ(caretHost.creates, 1);
    EXPECT_EQ(caretHost.moves, 2);
    EXPECT_TRUE(caretHost.Visible());
}

TEST_F(EditCaret, NarrowSystemCaretsAreWidenedToTwoPixels) {
    // Pairs of system width and expected width, the larger of the system's value and 2: 1 becomes
    // 2, 3 stays 3.
    const std::vector<std::pair<int, int>> widths = {{0, 2}, {1, 2}, {2, 2}, {3, 3}};
    for (const auto& [system, expected] : widths) {
        SCOPED_TRACE(system);
        // Has to be set before the creation, which hands the widened value to the host.
        caretHost.systemWidth = system;
        CEditCaret& edit = WithCaret();
        edit.CreateEditCaret();
        EXPECT_EQ(caretHost.width, expected);
    }
}

TEST_F(EditCaret, AFailedCreationLeavesNoCaret) {
    caretHost.createSucceeds = false;
    CEditCaret& edit = WithCaret();
    edit.CreateEditCaret();
    // IsCreated follows the host's answer, so the show and the placing that end a normal creation
    // are skipped too.
    EXPECT_FALSE(edit.IsCreated());
    EXPECT_EQ(caretHost.shows + caretHost.moves, 0);
}

// The system caret adds up its hides and needs as many shows to appear again. The edit caret
// therefore keeps its own shown flag and passes on only real changes.
TEST_F(EditCaret, ShowsAndHidesNeverPileUp) {
    CEditCaret& edit = WithCaret();
    edit.CreateEditCaret();
    // Noted after the creation, which has already shown and placed the caret.
    const int shows = caretHost.shows;
    const int hides = caretHost.hides;
    edit.ShowEditCaret(false);
    edit.ShowEditCaret(false);
    EXPECT_EQ(caretHost.shows, shows);  // already shown
    edit.HideEditCaret(false);
    edit.HideEditCaret(false);
    EXPECT_EQ(caretHost.hides, hides + 1);
    // Two hides reached the host as one, so the single show below is enough to make the caret
    // visible.
    EXPECT_EQ(caretHost.hideLevel, 1);
    EXPECT_FALSE(edit.IsShown());
    edit.ShowEditCaret(false);
    EXPECT_EQ(caretHost.shows, shows + 1);
    EXPECT_TRUE(caretHost.Visible());
}

TEST_F(EditCaret, ASelectionKeepsTheCaretHiddenUnlessForced) {
    CEditCaret& edit = WithCaret();
    edit.CreateEditCaret();
    const int shows = caretHost.shows;
    const int hides = caretHost.hides;
    State().selectionActive = true;
    edit.HideEditCaret(false);
    EXPECT_EQ(caretHost.hides, hides);  // not hidden by an unforced call...
    edit.HideEditCaret(true);
    EXPECT_EQ(caretHost.hides, hides + 1);  // ...but by a forced one
    // Neither an unforced show nor the show at the end of a reposition may bring the caret back
    // while the selection is active.
    edit.ShowEditCaret(false);
    edit.RepositionEditCaret();
    EXPECT_FALSE(edit.IsShown());
    EXPECT_FALSE(caretHost.Visible());
    EXPECT_EQ(caretHost.shows, shows);
    // Force overrides the selection in both directions.
    edit.ShowEditCaret(true);
    EXPECT_TRUE(edit.IsShown());
    EXPECT_TRUE(caretHost.Visible());
}

TEST_F(EditCaret, DestroyHidesEvenDuringASelection) {
    CEditCaret& edit = WithCaret();
    edit.CreateEditCaret();
    const int hides = caretHost.hides;
    const int shows = caretHost.shows;
    // An unforced hide would be ignored from here on, so the destruction has to force its own.
    State().selectionActive = true;
    edit.DestroyEditCaret();
    EXPECT_EQ(caretHost.hides, hides + 1);
    EXPECT_EQ(caretHost.destroys, 1);
    EXPECT_FALSE(edit.IsCreated());
    EXPECT_FALSE(edit.IsShown());
    // With the caret gone, a second destruction, a forced show and a reposition all leave the host
    // alone.
    edit.DestroyEditCaret();
    edit.ShowEditCaret(true);
    edit.RepositionEditCaret();
    EXPECT_EQ(caretHost.destroys, 1);
    EXPECT_EQ(caretHost.shows, shows);
    // The one move is the placing done by the creation.
    EXPECT_EQ(caretHost.moves, 1);
}

// A point is 1/72 inch, so the offset is 15 * dpi / 72: 15 * 96 / 72 = 20 pixels, and 25 at 120
// dpi.
TEST_F(EditCaret, LeftOffsetIsFifteenPoints) {
    EXPECT_EQ(CEditCaret(caretHost, context, 96).LeftOffset(), 20);
    EXPECT_EQ(CEditCaret(caretHost, context, 144).LeftOffset(), 30);
    EXPECT_EQ(CEditCaret(caretHost, context, 120).LeftOffset(), 25);
}

TEST_F(EditCaret, PixelPositionIsTheColumnsExtentAndTheRowsTop) {
    LayOut(0, 0, 7, 55);
    CEditCaret& edit = WithCaret();
    edit.CreateEditCaret();
    // Column 4 stands behind the last character. With 7 pixels a character, x runs from kTextLeft
    // to kTextLeft + 28 while y stays at the row's top.
    for (int column = 0; column <= 4; ++column) {
        SCOPED_TRACE(column);
        State().caret = {0, 0, column};
        edit.RepositionEditCaret();
        EXPECT_EQ(caretHost.x, column * 7 + kTextLeft);
        EXPECT_EQ(caretHost.y, 55);
        EXPECT_EQ(edit.X(), caretHost.x);
        EXPECT_EQ(edit.Y(), 55);
    }
}

TEST_F(EditCaret, RepositionHidesWhileMoving) {
    CEditCaret& edit = WithCaret();
    edit.CreateEditCaret();
    const int hides = caretHost.hides;
    const int shows = caretHost.shows;
    edit.RepositionEditCaret();
    // One hide and one show for each move keep the host's hide level balanced.
    EXPECT_EQ(caretHost.hides, hides + 1);
    EXPECT_EQ(caretHost.shows, shows + 1);
    EXPECT_TRUE(caretHost.Visible());
}

TEST_F(EditCaret, RepositioningInAnEmptyDiaryDoesNothing) {
    // Without pages there is no row to take a position from. The creation places the caret as
    // well, so the count of 0 below covers both calls.
    Model().pages.clear();
    CEditCaret& edit = WithCaret();
    edit.CreateEditCaret();
    edit.RepositionEditCaret();
    EXPECT_EQ(caretHost.moves, 0);
}

TEST_F(EditCaret, FollowsTheInstalledContext) {
    DiaryViewContext analysis;
    analysis.state = std::make_unique<EditorState>();
    analysis.model = MakeModel();
    analysis.model->pages.push_back(Page(2024, 7, 1, {Row("xy\r")}));
    // A top that only this model's row has, so y tells which model was read.
    analysis.model->GetRow(0, 0).top = 90;
    CEditCaret& edit = WithCaret();
    edit.CreateEditCaret();
    edit.SetContext(analysis);
    // Only the installed state has a selection. A caret still reading the fixture's state would
    // pass the unforced hide on to the host.
    analysis.state->selectionActive = true;
    const int hides = caretHost.hides;
    edit.HideEditCaret(false);
    EXPECT_EQ(caretHost.hides, hides);  // the analysis context's selection counts now
    analysis.state->selectionActive = false;
    edit.RepositionEditCaret();
    EXPECT_EQ(caretHost.y, 90);
}

// Both ends of the range belong to the view and columns play no part: {2, 1, 9} is in view
// although the last position is {2, 1, 0}. Only the state is compared, so the positions need not
// exist in the one-day model.
TEST_F(EditCaret, IsCaretInViewComparesDayAndRow) {
    SetVisible({1, 2, 0}, {2, 1, 0});
    const std::vector<std::pair<EditorPosition, bool>> cases = {
        {{1, 1, 9}, false}, {{1, 2, 0}, true}, {{1, 7, 3}, true}, {{2, 0, 0}, true},
        {{2, 1, 9}, true},  {{2, 2, 0}, false}, {{0, 5, 0}, false}, {{3, 0, 0}, false},
    };
    CEditCaret& edit = WithCaret();
    for (const auto& [position, inView] : cases) {
        SCOPED_TRACE(::testing::Message() << position);
        State().caret = position;
        EXPECT_EQ(edit.IsCaretInView(), inView);
    }
}

// ---------------------------------------------------------------- the pull into view

struct PullCase {
    // Printed by SCOPED_TRACE when the case fails.
    const char* what;
    // The caret before the reposition; expected is where it stands afterwards.
    EditorPosition caret;
    EditorPosition first;
    EditorPosition last;
    EditorPosition expected;
};

// Rows of very different lengths, so that a column kept from a long row has to be cut to the end
// of a short one.
class PullIntoView : public CommandFixture {
protected:
    // Day 0: "abcdefgh" | "ab" | "abcdefgh" | "abc" | "abcdefgh" | "a"; day 1: "abcdef" | "ab".
    PullIntoView() {
        AddDay(1, {Row("abcdefgh\r"), Row("ab\r"), Row("abcdefgh\r"), Row("abc\r"), Row("abcdefgh\r"), Row("a\r")});
        AddDay(2, {Row("abcdef\r"), Row("ab\r")});
        // The pull is part of the reposition and does not happen without a created caret.
        WithCaret().CreateEditCaret();
    }
};

// A caret above the range goes to the first visible row, one below it to the last, and the column
// is cut to the row's end. From {0, 0, 6} with {0, 3, 0} as first row, "abc" ends at 3, which
// gives {0, 3, 3}. Days and rows that no longer exist are brought back into the diary.
TEST_F(PullIntoView, TheCaretFollowsTheVisibleRows) {
    const std::vector<PullCase> cases = {
        {"in view: unchanged", {0, 2, 5}, {0, 1, 0}, {0, 4, 0}, {0, 2, 5}},
        {"above, long enough row: same column", {0, 0, 6}, {0, 2, 0}, {0, 4, 0}, {0, 2, 6}},
        {"above, shorter row: its end column", {0, 0, 6}, {0, 3, 0}, {1, 0, 0}, {0, 3, 3}},
        {"below: the last visible row", {1, 1, 1}, {0, 0, 0}, {0, 4, 0}, {0, 4, 1}},
        {"below, shorter row", {1, 0, 5}, {0, 0, 0}, {0, 5, 0}, {0, 5, 1}},
        {"a header as first visible row is its first row", {0, 3, 2}, {1, -1, 0}, {1, 1, 0}, {1, 0, 2}},
        {"a header as last visible row is its first row", {1, 1, 2}, {0, 0, 0}, {1, -1, 0}, {1, 0, 2}},
        {"a row past its day: the day's last row", {0, 9, 1}, {0, 0, 0}, {1, 1, 0}, {0, 5, 1}},
        {"a column behind the CR: the end column", {0, 1, 7}, {0, 0, 0}, {1, 1, 0}, {0, 1, 2}},
        {"a caret of an erased day", {6, 3, 9}, {0, 0, 0}, {1, 1, 0}, {1, 1, 2}},
        {"visible rows of erased days", {0, 0, 4}, {5, 2, 0}, {6, 0, 0}, {1, 1, 2}},
    };
    for (const PullCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All three positions are set anew for each case, because the reposition writes the pulled
        // caret back into the state.
        State().caret = c.caret;
        State().firstVisible = c.first;
        State().lastVisible = c.last;
        caret->RepositionEditCaret();
        EXPECT_EQ(State().caret, c.expected);
    }
}

TEST_F(PullIntoView, NoPullWithoutACaret) {
    // With a caret, this range would pull column 6 to {0, 3, 3}.
    caret->DestroyEditCaret();
    State().caret = {0, 0, 6};
    State().firstVisible = {0, 3, 0};
    State().lastVisible = {0, 4, 0};
    caret->RepositionEditCaret();
    EXPECT_EQ(State().caret, EditorPosition(0, 0, 6));
}

// Page Down on the real layout: the caret above the new first visible row lands on that row.
TEST_F(PullIntoView, AfterPageDownTheCaretStandsOnTheFirstVisibleRow) {
    WithFormatter(100, 120);
    State().caret = {0, 0, 6};
    State().viewTop = {0, 3, 0};
    // Works out the visible rows from viewTop. It has to run before the reposition, which compares
    // the caret with them.
    context.formatter->DoRecalcView();
    ASSERT_EQ(State().firstVisible, EditorPosition(0, 3, 0));
    caret->RepositionEditCaret();
    EXPECT_EQ(State().caret, EditorPosition(0, 3, 3));
    // The formatter measures 10 pixels a character, and the caret stands behind the three of
    // "abc".
    EXPECT_EQ(caretHost.x, kTextLeft + 3 * 10);
    EXPECT_EQ(caretHost.y, kTextTop);
    EXPECT_TRUE(caret->IsCaretInView());
}

}  // namespace
}  // namespace veldrin::test
