// Scroller commands: every move of the view top, each followed by the scroll bar.
#include "CommandFixture.h"
#include "editing/CaretCommand.h"
#include "editing/ScrollMapping.h"
#include "editing/ScrollerCommand.h"

namespace veldrin::test {
namespace {

struct ScrollCase {
    EditorPosition start;
    EditorPosition expected;
};

class Scrolling : public CommandFixture {
protected:
    // Five days with 2, 3, 1, 6 and 2 rows on June 3, 5, 10, 12 and 20.
    Scrolling() {
        AddDayOfLines(3, 2);
        AddDayOfLines(5, 3);
        AddDayOfLines(10, 1);
        AddDayOfLines(12, 6);
        AddDayOfLines(20, 2);
    }

    // The scroll bar was set after the view top came to rest.
    void ExpectScrollBarFollows() {
        EXPECT_GE(scroller.setScrollInfoCalls, 1);
        EXPECT_EQ(scroller.position, ScrollPositionOfTop(Model(), State().viewTop));
        EXPECT_EQ(scroller.maximum, TotalScrollUnits(Model()) - 1);
    }

    void Check(int kind, const std::vector<ScrollCase>& cases) {
        for (const ScrollCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << " from " << c.start);
            State().viewTop = c.start;
            scroller.setScrollInfoCalls = 0;
            EXPECT_TRUE(RunScrollerCommand(context, kind));
            EXPECT_EQ(State().viewTop, c.expected);
            ExpectScrollBarFollows();
        }
    }
};

TEST_F(Scrolling, LineUp) {
    Check(ScrollerCommand::kLineUp, {
        {{0, -1, 0}, {0, -1, 0}},  // the first header stays
        {{0, 1, 0}, {0, 0, 0}},
        {{0, 0, 0}, {0, -1, 0}},
        {{1, -1, 0}, {0, 1, 0}},   // from a header to the previous day's last row
        {{3, 2, 0}, {3, 1, 0}},
        {{7, 3, 0}, {4, 0, 0}},    // a top past the diary (erased days) is pulled in first
    });
}

TEST_F(Scrolling, LineDown) {
    Check(ScrollerCommand::kLineDown, {
        {{0, -1, 0}, {0, 0, 0}},
        {{0, 1, 0}, {1, -1, 0}},   // past the day's last row: the next day's header
        {{3, 5, 0}, {4, -1, 0}},
        {{4, -1, 0}, {4, 0, 0}},
        {{4, 1, 0}, {4, 1, 0}},    // the diary's last row stays
        {{2, 5, 0}, {3, -1, 0}},   // a row past its day's end is pulled back first
    });
}

TEST_F(Scrolling, TopAlsoMovesTheCaret) {
    State().caret = {3, 4, 1};
    Check(ScrollerCommand::kTop, {{{3, 2, 0}, {0, -1, 0}}});
    EXPECT_EQ(State().caret, EditorPosition(0, 0, 0));
}

TEST_F(Scrolling, BottomLeavesTheCaret) {
    State().caret = {1, 2, 1};
    Check(ScrollerCommand::kBottom, {{{1, 1, 0}, {4, 1, 0}}, {{0, -1, 0}, {4, 1, 0}}});
    EXPECT_EQ(State().caret, EditorPosition(1, 2, 1));
}

TEST_F(Scrolling, PageUpScrollsHalfTheVisibleLines) {
    State().visibleLineCount = 7;
    Check(ScrollerCommand::kPageUp, {{{1, 1, 0}, {0, 1, 0}}, {{0, 0, 0}, {0, -1, 0}}});
    State().visibleLineCount = 1;
    Check(ScrollerCommand::kPageUp, {{{1, 1, 0}, {1, 1, 0}}});
}

TEST_F(Scrolling, PageDownScrollsHalfTheVisibleLines) {
    State().visibleLineCount = 7;
    Check(ScrollerCommand::kPageDown, {{{0, 0, 0}, {1, 0, 0}}, {{4, 0, 0}, {4, 1, 0}}});
    State().visibleLineCount = 1;
    Check(ScrollerCommand::kPageDown, {{{0, 0, 0}, {0, 0, 0}}});  // 1 / 2 = 0 lines
    EXPECT_EQ(scroller.setScrollInfoCalls, 1);
}

TEST_F(Scrolling, PreviousDay) {
    Check(ScrollerCommand::kPreviousDay, {
        {{3, 5, 0}, {3, -1, 0}},  // from inside a day: its own header
        {{3, -1, 0}, {2, -1, 0}},
        {{0, 1, 0}, {0, -1, 0}},
        {{0, -1, 0}, {0, -1, 0}},
    });
}

TEST_F(Scrolling, NextDay) {
    Check(ScrollerCommand::kNextDay, {
        {{1, 2, 0}, {2, -1, 0}},
        {{3, -1, 0}, {4, -1, 0}},
        {{4, 1, 0}, {4, 1, 0}},  // the last day stays as it is
        {{4, -1, 0}, {4, -1, 0}},
    });
}

TEST_F(Scrolling, GoToDateShowsTheDayAndPutsTheCaretOnIt) {
    struct DateCase {
        DayDate date;
        int day;
    };
    const std::vector<DateCase> cases = {
        {MakeDayDate(2024, 6, 10), 2},  // a day of the diary
        {MakeDayDate(2024, 6, 11), 3},  // missing: the first later day
        {MakeDayDate(2024, 7, 1), 4},   // after every day: the last day
        {MakeDayDate(2024, 5, 1), 0},   // before every day: the first day
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(FormatDayDate(c.date));
        State().viewTop = {1, 2, 0};
        State().caret = {3, 4, 1};
        scroller.setScrollInfoCalls = 0;
        EXPECT_TRUE(RunScrollerCommand(context, ScrollerCommand::kGoToDate, c.date));
        EXPECT_EQ(State().viewTop, EditorPosition(c.day, -1, 0));
        EXPECT_EQ(State().caret, EditorPosition(c.day, 0, 0));
        ExpectScrollBarFollows();
    }
}

TEST_F(Scrolling, ScrollToTakesDayAndRowOnly) {
    const std::vector<ScrollCase> cases = {
        {{3, 4, 7}, {3, 4, 0}},
        {{2, -1, 0}, {2, -1, 0}},
        {{3, 9, 0}, {3, 5, 0}},   // rows past the day's end: its last row
        {{9, 9, 0}, {4, 1, 0}},   // past the diary's end: its last row
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "to " << c.start);
        State().viewTop = {0, -1, 0};
        EXPECT_TRUE(RunScrollerCommand(context, ScrollerCommand::kScrollTo, c.start));
        EXPECT_EQ(State().viewTop, c.expected);
        ExpectScrollBarFollows();
    }
}

TEST_F(Scrolling, UpdateScrollBarOnlySetsTheScrollBar) {
    State().viewTop = {3, 2, 0};
    State().caret = {1, 1, 1};
    EXPECT_TRUE(RunScrollerCommand(context, ScrollerCommand::kUpdateScrollBar));
    EXPECT_EQ(State().viewTop, EditorPosition(3, 2, 0));
    EXPECT_EQ(State().caret, EditorPosition(1, 1, 1));
    EXPECT_EQ(scroller.setScrollInfoCalls, 1);
    EXPECT_EQ(scroller.position, 3 + 4 + 2 + 3);  // three days before, then header, rows 0 and 1, row 2
    EXPECT_EQ(scroller.maximum, 3 + 4 + 2 + 7 + 3 - 1);
}

TEST_F(Scrolling, ScrollCaretIntoViewWithoutAFormatterKeepsTheTop) {
    State().viewTop = {1, 0, 0};
    State().caret = {4, 1, 0};
    EXPECT_TRUE(RunScrollerCommand(context, ScrollerCommand::kScrollCaretIntoView));
    EXPECT_EQ(State().viewTop, EditorPosition(1, 0, 0));
    ExpectScrollBarFollows();
}

TEST_F(Scrolling, KindsOutsideTheTableChangeNothing) {
    for (const int kind : {-1, 12, 40}) {
        SCOPED_TRACE(kind);
        State().viewTop = {7, 3, 0};  // not even pulled into the diary
        EXPECT_FALSE(RunScrollerCommand(context, kind));
        EXPECT_EQ(State().viewTop, EditorPosition(7, 3, 0));
    }
    EXPECT_EQ(scroller.setScrollInfoCalls, 0);
}

TEST_F(Scrolling, WithoutAScrollerTheTopStillMoves) {
    context.scroller = nullptr;
    State().viewTop = {1, -1, 0};
    EXPECT_TRUE(RunScrollerCommand(context, ScrollerCommand::kLineUp));
    EXPECT_EQ(State().viewTop, EditorPosition(0, 1, 0));
}

TEST_F(CommandFixture, ScrollingAnEmptyDiaryKeepsTheFirstHeader) {
    for (int kind = ScrollerCommand::kLineUp; kind <= ScrollerCommand::kScrollCaretIntoView; ++kind) {
        SCOPED_TRACE(kind);
        State().viewTop = {0, -1, 0};
        scroller.setScrollInfoCalls = 0;
        EXPECT_TRUE(RunScrollerCommand(context, kind));
        EXPECT_EQ(State().viewTop, EditorPosition(0, -1, 0));
        EXPECT_EQ(State().caret, EditorPosition(0, 0, 0));
        EXPECT_GE(scroller.setScrollInfoCalls, 1);
    }
    EXPECT_TRUE(RunScrollerCommand(context, ScrollerCommand::kGoToDate, MakeDayDate(2024, 6, 1)));
    EXPECT_EQ(State().viewTop, EditorPosition(0, -1, 0));
}

// ---------------------------------------------------------------- with the real formatter

class ScrollingWrapped : public CommandFixture {
protected:
    static constexpr int kTextWidth = 100;  // ten characters
    // One paragraph that wraps into "aaaa bbbb " | "cccc dddd\r" at the text width.
    static DiaryRow LongParagraph() { return Row("aaaa bbbb cccc dddd\r"); }
};

TEST_F(ScrollingWrapped, LineUpWrapsThePreviousDayBeforeTakingItsLastRow) {
    AddDay(1, {LongParagraph()});
    AddDay(2, {Row("x\r")});
    WithFormatter(kTextWidth, 300);
    State().viewTop = {1, -1, 0};
    EXPECT_TRUE(RunScrollerCommand(context, ScrollerCommand::kLineUp));
    EXPECT_EQ(Model().GetPage(0).RowCount(), 2);
    EXPECT_EQ(State().viewTop, EditorPosition(0, 1, 0));
    EXPECT_EQ(scroller.position, 2);
}

TEST_F(ScrollingWrapped, BottomWrapsTheLastDayFirst) {
    AddDay(1, {Row("x\r")});
    AddDay(2, {LongParagraph(), LongParagraph()});
    WithFormatter(kTextWidth, 300);
    EXPECT_TRUE(RunScrollerCommand(context, ScrollerCommand::kBottom));
    EXPECT_EQ(State().viewTop, EditorPosition(1, 3, 0));
    EXPECT_EQ(scroller.maximum, 2 + 5 - 1);
}

TEST_F(ScrollingWrapped, LineDownWrapsTheDayItReaches) {
    AddDay(1, {Row("x\r")});
    AddDay(2, {LongParagraph()});
    WithFormatter(kTextWidth, 300);
    State().viewTop = {0, 0, 0};
    EXPECT_TRUE(RunScrollerCommand(context, ScrollerCommand::kLineDown));
    EXPECT_EQ(State().viewTop, EditorPosition(1, -1, 0));
    EXPECT_EQ(Model().GetPage(1).formattedWidth, kTextWidth);
    EXPECT_EQ(scroller.maximum, 2 + 3 - 1);  // the bar counts the wrapped lines
}

// Twenty one-line paragraphs in a view 200 pixels high: rows stand at 26 + 19k, the last fully
// visible one is row 8, and the row that may hold the caret lowest stands at or above 200 - 19.
TEST_F(ScrollingWrapped, ScrollCaretIntoViewBringsACaretBelowTheWindowUp) {
    AddDayOfLines(1, 20);
    ViewFormatter& formatter = WithFormatter(kTextWidth, 200);
    State().caret = {0, 15, 1};
    formatter.DoRecalcView();
    ASSERT_EQ(State().lastVisible, EditorPosition(0, 8, 0));
    ASSERT_EQ(Model().GetRow(0, 15).top, 26 + 15 * kStep);

    EXPECT_TRUE(RunScrollerCommand(context, ScrollerCommand::kScrollCaretIntoView));
    // target = 311 + 7 - 181 = 137: the first row below it is row 6 at 140
    EXPECT_EQ(State().viewTop, EditorPosition(0, 6, 0));
    EXPECT_EQ(scroller.position, 7);

    formatter.DoRecalcView();
    EXPECT_EQ(Model().GetRow(0, 15).top, kTextTop + 9 * kStep);
    EXPECT_LE(Model().GetRow(0, 15).top, 200 - kStep);
}

TEST_F(ScrollingWrapped, ScrollCaretIntoViewLeavesAVisibleCaretAlone) {
    AddDayOfLines(1, 20);
    ViewFormatter& formatter = WithFormatter(kTextWidth, 200);
    State().caret = {0, 3, 0};
    formatter.DoRecalcView();
    EXPECT_TRUE(RunScrollerCommand(context, ScrollerCommand::kScrollCaretIntoView));
    EXPECT_EQ(State().viewTop, EditorPosition(0, -1, 0));
    EXPECT_EQ(scroller.setScrollInfoCalls, 1);
}

}  // namespace
}  // namespace veldrin::test
