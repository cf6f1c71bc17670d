// The mouse: clicks placing the caret, text and margin drags, auto-scroll beyond the window's edge,
// the wheel, and hit tests that only pick rows the layout put on screen.
#include "InputFixture.h"
#include "editing/MouseHandler.h"

namespace veldrin::test {
namespace {

// Day 0: "abcdefgh" | an empty paragraph | "ijk"; day 1: ten lines "r0".."r9". The text area runs
// from x = 20 to 220 and down to 300, clicks count from x = 12, the margin from x = 1. Rows of day 0
// lie at y = 26, 45 and 64, those of day 1 at 121 + 19 k; (1,8) is the last visible one.
class Mouse : public InputFixture {
protected:
    static constexpr int kHeight = 300;

    Mouse() {
        AddDay(1, {Row("abcdefgh\r"), Row("\r"), Row("ijk\r")});
        AddDayOfLines(2, 10);
        Show(200, kHeight);
    }

    // x within the text area.
    static int TextX(int offset) { return kTextLeft + offset; }
    static constexpr int kMarginX = 5;

    // A press and release in the text; the selection anchor the press set must be the caret's position.
    void Click(int x, int y) {
        mouse.OnLButtonDown(x, y);
        if (State().mouseSelecting) {
            EXPECT_EQ(State().selectionStart, State().caret);
        }
        mouse.OnLButtonUp();
    }

    void ExpectSelection(const EditorPosition& start, const EditorPosition& end) {
        EXPECT_TRUE(State().selectionActive);
        EXPECT_EQ(State().selectionStart, start);
        EXPECT_EQ(State().selectionEnd, end);
    }

    MouseHandler mouse{window, context, desktop};
};

TEST_F(Mouse, TheLayoutIsAsDescribed) {
    EXPECT_EQ(TopOf(0, 0), 26);
    EXPECT_EQ(TopOf(0, 2), 64);
    EXPECT_EQ(TopOf(1, 0), 121);
    EXPECT_EQ(State().lastVisible, (EditorPosition{1, 8, 0}));
    EXPECT_EQ(State().lineHeight, kLineHeight);
}

// ---------------------------------------------------------------- clicks

TEST_F(Mouse, AClickPlacesTheCaretAndLeavesNoSelection) {
    struct ClickCase {
        const char* name;
        int x;
        int y;
        EditorPosition caret;
    };
    const std::vector<ClickCase> cases = {
        {"left half of c", TextX(24), 30, {0, 0, 2}},
        {"right half of c", TextX(25), 30, {0, 0, 3}},
        {"left half of the CR cell", TextX(84), 30, {0, 0, 8}},
        {"right half of the CR cell", TextX(86), 30, {0, 0, 8}},  // never after the CR
        {"right of the row's end", TextX(150), 30, {0, 0, 8}},
        {"left of the text area", 14, 30, {0, 0, 0}},
        {"between two rows", TextX(12), 42, {0, 0, 1}},
        {"an empty paragraph", TextX(40), 50, {0, 1, 0}},
        {"below the text: the last visible row", TextX(15), 299, {1, 8, 2}},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        State().caret = {1, 5, 1};
        Click(c.x, c.y);
        EXPECT_EQ(State().caret, c.caret);
        EXPECT_FALSE(State().selectionActive);
        EXPECT_FALSE(State().mouseSelecting);
        EXPECT_FALSE(window.captured);
    }
    EXPECT_EQ(window.focusRequests, static_cast<int>(cases.size()));
}

TEST_F(Mouse, APressCapturesAndStartsAnEmptySelectionAtTheCaret) {
    Select({1, 0, 0}, {1, 2, 1});
    mouse.OnLButtonDown(TextX(31), 30);
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 3}));
    ExpectSelection({0, 0, 3}, {0, 0, 3});
    EXPECT_TRUE(State().mouseSelecting);
    EXPECT_TRUE(window.captured);
    EXPECT_EQ(caretHost.x, TextX(30));
    EXPECT_EQ(caretHost.y, 26);
    EXPECT_TRUE(caretHost.Visible());
}

TEST_F(Mouse, AClickOnTheTopHeaderOnlyClearsTheSelection) {
    Select({1, 0, 0}, {1, 2, 1});
    State().caret = {1, 2, 1};
    Click(TextX(10), 10);
    EXPECT_EQ(State().caret, (EditorPosition{1, 2, 1}));
    EXPECT_FALSE(State().selectionActive);
    EXPECT_FALSE(window.captured);
}

// A surrogate pair measures as one character: a click on either half of its cell lands beside it.
TEST_F(Mouse, AClickNeverFallsInsideASurrogatePair) {
    Model().GetPage(0).rows[2] = Row("a\xF0\x9F\x98\x80" "b\r");
    Model().GetPage(0).formattedWidth = 0;
    Refresh();
    const std::vector<std::pair<int, int>> cases = {{12, 1}, {14, 1}, {15, 3}, {19, 3}, {25, 4}};
    for (const auto& [offset, column] : cases) {
        SCOPED_TRACE(offset);
        Click(TextX(offset), 70);
        EXPECT_EQ(State().caret, (EditorPosition{0, 2, column}));
    }
}

// ---------------------------------------------------------------- text drag

TEST_F(Mouse, DraggingInTheTextSelectsInSteps) {
    mouse.OnLButtonDown(TextX(21), 30);  // before c
    mouse.OnMouseMove(TextX(25), 30);    // 4 pixels: too small a step
    ExpectSelection({0, 0, 2}, {0, 0, 2});
    mouse.OnMouseMove(TextX(55), 30);
    ExpectSelection({0, 0, 2}, {0, 0, 6});
    mouse.OnMouseMove(TextX(55), 67);  // a row down
    ExpectSelection({0, 0, 2}, {0, 2, 3});
    mouse.OnMouseMove(TextX(3), 32);  // back before the anchor
    ExpectSelection({0, 0, 0}, {0, 0, 2});
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 2}));
    EXPECT_FALSE(caretHost.Visible());
    mouse.OnLButtonUp();
    ExpectSelection({0, 0, 0}, {0, 0, 2});
    EXPECT_FALSE(State().mouseSelecting);
}

TEST_F(Mouse, MovesWithoutAPressedButtonChangeNothing) {
    mouse.OnMouseMove(TextX(55), 30);
    mouse.OnMouseMove(TextX(55), kHeight + 40);
    EXPECT_FALSE(State().selectionActive);
    EXPECT_FALSE(window.timerRunning);
}

// ---------------------------------------------------------------- margin

TEST_F(Mouse, AMarginClickSelectsTheRowWithoutMovingTheCaret) {
    struct MarginCase {
        const char* name;
        int y;
        EditorPosition start;
        EditorPosition end;
    };
    const std::vector<MarginCase> cases = {
        {"a paragraph without its CR", 30, {0, 0, 0}, {0, 0, 8}},
        {"a lone CR with it", 50, {0, 1, 0}, {0, 1, 1}},
        {"a row of the next day", 125, {1, 0, 0}, {1, 0, 2}},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.name);
        State().caret = {0, 2, 1};
        mouse.OnLButtonDown(kMarginX, c.y);
        mouse.OnLButtonUp();
        ExpectSelection(c.start, c.end);
        EXPECT_EQ(State().caret, (EditorPosition{0, 2, 1}));
    }
}

TEST_F(Mouse, AMarginClickWithoutARowSelectsNothing) {
    mouse.OnLButtonDown(kMarginX, 41);  // below the first row's line, above the second row
    EXPECT_FALSE(State().selectionActive);
    EXPECT_TRUE(State().mouseSelecting);
    EXPECT_TRUE(window.captured);
    mouse.OnLButtonUp();
    EXPECT_FALSE(window.captured);
}

TEST_F(Mouse, DraggingDownTheMarginSelectsToTheEndsOfFurtherRows) {
    mouse.OnLButtonDown(kMarginX, 30);
    mouse.OnMouseMove(kMarginX, 36);  // less than half a line
    ExpectSelection({0, 0, 0}, {0, 0, 8});
    mouse.OnMouseMove(kMarginX, 49);
    ExpectSelection({0, 0, 0}, {0, 1, 1});
    mouse.OnMouseMove(kMarginX, 68);
    ExpectSelection({0, 0, 0}, {0, 2, 3});
    mouse.OnLButtonUp();
    ExpectSelection({0, 0, 0}, {0, 2, 3});
}

// The row pressed on was selected to its end; dragging up turns it into the fixed end of the
// selection, so the selection runs from the start of the row reached to the start of that row.
TEST_F(Mouse, DraggingUpTheMarginSelectsToTheStartsOfRows) {
    mouse.OnLButtonDown(kMarginX, 68);
    ExpectSelection({0, 2, 0}, {0, 2, 3});
    mouse.OnMouseMove(kMarginX, 49);
    ExpectSelection({0, 1, 0}, {0, 2, 0});
    mouse.OnMouseMove(kMarginX, 30);
    ExpectSelection({0, 0, 0}, {0, 2, 0});
}

// ---------------------------------------------------------------- auto-scroll

TEST_F(Mouse, DraggingBelowTheWindowScrollsFasterTheFurtherOut) {
    struct SpeedCase {
        int distance;
        int ticksPerLine;
    };
    for (const SpeedCase& c : {SpeedCase{1, 20}, SpeedCase{5, 16}, SpeedCase{20, 1}, SpeedCase{30, 1}}) {
        SCOPED_TRACE(c.distance);
        State().viewTop = {0, -1, 0};
        Refresh();
        mouse.OnLButtonDown(TextX(15), 30);
        mouse.OnMouseMove(TextX(15), kHeight + c.distance);
        EXPECT_TRUE(window.timerRunning);
        EXPECT_EQ(window.timerInterval, 10);
        for (const EditorPosition& expectedTop : {EditorPosition{0, 0, 0}, EditorPosition{0, 1, 0}}) {
            int ticks = 0;
            const EditorPosition before = State().viewTop;
            while (State().viewTop == before && ticks < 100) {
                mouse.OnAutoScrollTimer();
                ++ticks;
            }
            EXPECT_EQ(ticks, c.ticksPerLine);
            EXPECT_EQ(State().viewTop, expectedTop);
        }
        // The selection reaches the start of the last visible row.
        ExpectSelection({0, 0, 2}, State().lastVisible);
        mouse.OnLButtonUp();
        EXPECT_FALSE(window.timerRunning);
    }
}

TEST_F(Mouse, DraggingAboveTheWindowScrollsUpToTheFirstVisibleRow) {
    State().viewTop = {1, 3, 0};
    Refresh();
    mouse.OnLButtonDown(TextX(15), 30);
    ExpectSelection({1, 4, 2}, {1, 4, 2});
    mouse.OnMouseMove(TextX(15), -25);
    mouse.OnAutoScrollTimer();
    EXPECT_EQ(State().viewTop, (EditorPosition{1, 2, 0}));
    ExpectSelection({1, 2, 0}, {1, 4, 2});
}

TEST_F(Mouse, ThePointerBackInsideOrBesideTheWindowStopsScrolling) {
    mouse.OnLButtonDown(TextX(15), 30);
    mouse.OnMouseMove(TextX(15), kHeight + 30);
    mouse.OnMouseMove(TextX(15), 100);
    EXPECT_FALSE(window.timerRunning);
    mouse.OnMouseMove(-10, 100);  // left of the window: the timer runs but nothing scrolls
    EXPECT_TRUE(window.timerRunning);
    for (int i = 0; i < 50; ++i) mouse.OnAutoScrollTimer();
    EXPECT_EQ(State().viewTop, (EditorPosition{0, -1, 0}));
}

// ---------------------------------------------------------------- wheel

TEST_F(Mouse, TheWheelScrollsWholeNotchesOfLines) {
    struct WheelCase {
        const char* name;
        int wheelLines;
        EditorPosition from;
        std::vector<int> deltas;
        EditorPosition expected;
    };
    const EditorPosition top{0, -1, 0};
    const std::vector<WheelCase> cases = {
        {"half a notch waits", 3, top, {-60}, top},
        {"two halves make a notch", 3, top, {-60, -60}, {0, 2, 0}},
        {"two notches of three lines", 3, top, {-240}, {1, 1, 0}},
        {"a remainder is dropped", 3, top, {-200, -60}, {0, 2, 0}},
        {"one line a notch", 1, top, {-120}, {0, 0, 0}},
        {"no setting counts as three", 0, top, {-120}, {0, 2, 0}},
        {"a page a notch counts as three", -1, top, {-120}, {0, 2, 0}},
        {"away from the user scrolls up", 3, {1, 1, 0}, {120}, {0, 2, 0}},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.wheelScrollLines = c.wheelLines;
        State().viewTop = c.from;
        Refresh();
        MouseHandler wheel(window, context, desktop);
        for (const int delta : c.deltas) wheel.OnMouseWheel(delta, 50, 50);
        EXPECT_EQ(State().viewTop, c.expected);
    }
}

TEST_F(Mouse, HalfANotchNeitherScrollsNorRepaints) {
    const int repaints = window.repaints;
    mouse.OnMouseWheel(-119, 50, 50);
    EXPECT_EQ(window.repaints, repaints);
    mouse.OnMouseWheel(-1, 50, 50);
    EXPECT_EQ(window.repaints, repaints + 1);
}

TEST_F(Mouse, TheWheelDragsTheCaretAlong) {
    State().caret = {0, 0, 5};
    mouse.OnMouseWheel(-360, 50, 50);
    EXPECT_EQ(State().viewTop, (EditorPosition{1, 4, 0}));
    EXPECT_EQ(State().caret, (EditorPosition{1, 4, 2}));
}

// ---------------------------------------------------------------- rows not on screen

// The bottom edge cuts the header of day 1: its first row was never positioned (its top is still
// the one it was created with), and no hit test may pick it.
class HeaderAtTheBottom : public InputFixture {
protected:
    HeaderAtTheBottom() {
        AddDay(1, {Row("abc\r"), Row("def\r")});
        AddDay(2, {Row("ghi\r")});
        Show(200, 100);
    }

    MouseHandler mouse{window, context, desktop};
};

TEST_F(HeaderAtTheBottom, TheLayoutEndsWithTheHeader) {
    EXPECT_EQ(context.formatter->LastLaidOut(), (EditorPosition{1, -1, 0}));
    EXPECT_EQ(State().lastVisible, (EditorPosition{1, 0, 0}));
    EXPECT_EQ(TopOf(1, 0), 0);
}

TEST_F(HeaderAtTheBottom, ClicksFindTheLastRowAboveTheHeader) {
    for (const int y : {50, 90, 99}) {
        SCOPED_TRACE(y);
        EditorPosition p;
        ASSERT_TRUE(mouse.HitTest(22, y, p));
        EXPECT_EQ(p, (EditorPosition{0, 1, 2}));
        mouse.OnLButtonDown(kTextLeft + 22, y);
        mouse.OnLButtonUp();
        EXPECT_EQ(State().caret, (EditorPosition{0, 1, 2}));
    }
}

TEST_F(HeaderAtTheBottom, AMarginClickOnTheTopHeaderSelectsNothing) {
    EditorPosition p;
    EXPECT_FALSE(mouse.RowAtY(10, p));
    EXPECT_FALSE(mouse.HitTest(25, 10, p));
    mouse.OnLButtonDown(5, 10);
    EXPECT_FALSE(State().selectionActive);
}

}  // namespace
}  // namespace veldrin::test
