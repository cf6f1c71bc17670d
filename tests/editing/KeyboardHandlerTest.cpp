// The keyboard: caret moves with and without Shift-selection, scrolling keys, the editing keys,
// typed characters, read-only refusals and the log lines.
#include "InputFixture.h"
#include "editing/CaretPosition.h"
#include "editing/EditorCommand.h"
#include "editing/KeyCodes.h"
#include "editing/KeyboardHandler.h"

#include <functional>

namespace veldrin::test {
namespace {

using namespace keys;

// Day 0: "abcdef" | "hello " (soft-wrapped) | "world"; day 1: ten lines "r0".."r9". Eight characters
// a line; in a view 300 pixels high the rows of day 1 lie 19 pixels apart from y = 121 and (1,8) is
// the last visible one.
class Keys : public InputFixture {
protected:
    Keys() {
        AddDay(1, {Row("abcdef\r"), Row("hello world\r")});
        AddDayOfLines(2, 10);
        Show(80, 300);
        State().visibleLineCount = 300 / kLineHeight;
    }

    void Press(int vk, bool ctrl = false, bool shift = false) {
        keys.SetModifiers(ctrl, shift);
        keys.DoKeyDown(vk, false);
        ExpectValidDiary();
    }
    void Type(char16_t ch, bool ctrl = false) {
        keys.SetModifiers(ctrl, false);
        keys.OnCharPressed(ch);
        ExpectValidDiary();
    }

    void ExpectSelection(const EditorPosition& start, const EditorPosition& end) {
        EXPECT_TRUE(State().selectionActive);
        EXPECT_EQ(State().selectionStart, start);
        EXPECT_EQ(State().selectionEnd, end);
    }

    std::string AllText() {
        std::string text;
        for (int day = 0; day < Model().PageCount(); ++day) text += DayText(day) + "|";
        return text;
    }

    KeyboardHandler keys{window, context};
};

TEST_F(Keys, TheDiaryIsWrappedAtEightCharacters) {
    EXPECT_EQ(DayRows(0), "abcdef\r|hello |world\r");
    EXPECT_EQ(State().lastVisible, (EditorPosition{1, 8, 0}));
}

// ---------------------------------------------------------------- Shift-selection

struct SelectStep {
    bool shift;
    int vk;
    EditorPosition caret;
    bool active;
    EditorPosition start;
    EditorPosition end;
};

class ShiftSelection : public Keys {
protected:
    void Run(const EditorPosition& from, const std::vector<SelectStep>& steps) {
        State().caret = from;
        Refresh();
        int n = 0;
        for (const SelectStep& s : steps) {
            SCOPED_TRACE(::testing::Message() << "step " << ++n);
            Press(s.vk, false, s.shift);
            EXPECT_EQ(State().caret, s.caret);
            EXPECT_EQ(State().selectionActive, s.active);
            EXPECT_EQ(State().keyboardSelecting, s.shift);
            EXPECT_EQ(caretHost.Visible(), !s.active);  // hidden while a selection exists
            if (s.active) ExpectSelection(s.start, s.end);
        }
    }
};

TEST_F(ShiftSelection, ShiftRightSelectsShiftLeftShrinksLeftClears) {
    Run({0, 0, 2}, {
        {true, kRight, {0, 0, 3}, true, {0, 0, 2}, {0, 0, 3}},
        {true, kRight, {0, 0, 4}, true, {0, 0, 2}, {0, 0, 4}},
        {true, kRight, {0, 0, 5}, true, {0, 0, 2}, {0, 0, 5}},  // columns 2 to 4
        {true, kLeft, {0, 0, 4}, true, {0, 0, 2}, {0, 0, 4}},
        {false, kLeft, {0, 0, 3}, false, {}, {}},
    });
}

// Back past the anchor the selection first empties there, then grows on its other side.
TEST_F(ShiftSelection, ShiftLeftCrossesTheAnchor) {
    Run({0, 0, 4}, {
        {true, kRight, {0, 0, 5}, true, {0, 0, 4}, {0, 0, 5}},
        {true, kRight, {0, 0, 6}, true, {0, 0, 4}, {0, 0, 6}},
        {true, kLeft, {0, 0, 5}, true, {0, 0, 4}, {0, 0, 5}},
        {true, kLeft, {0, 0, 4}, true, {0, 0, 4}, {0, 0, 4}},
        {true, kLeft, {0, 0, 3}, true, {0, 0, 3}, {0, 0, 4}},
        {true, kLeft, {0, 0, 2}, true, {0, 0, 2}, {0, 0, 4}},
    });
}

TEST_F(ShiftSelection, OverRowsWithHomeEndUpAndDown) {
    Run({0, 1, 3}, {
        {true, kEnd, {0, 1, 6}, true, {0, 1, 3}, {0, 1, 6}},
        {true, kDown, {0, 2, 5}, true, {0, 1, 3}, {0, 2, 5}},
        {true, kUp, {0, 1, 5}, true, {0, 1, 3}, {0, 1, 5}},
        {true, kUp, {0, 0, 5}, true, {0, 0, 5}, {0, 1, 3}},
        {true, kHome, {0, 0, 0}, true, {0, 0, 0}, {0, 1, 3}},
        {false, kEnd, {0, 0, 6}, false, {}, {}},
    });
}

// A command that ends a Shift-selection (cutting it, marking it) ends the keyboard selection too: the
// next Shift-move selects from the caret, so three presses select three characters.
TEST_F(ShiftSelection, ANewSelectionStartsAtTheCaretAfterCutOrMark) {
    struct Case {
        const char* name;
        std::function<void()> command;
        EditorPosition caret;
    };
    const std::vector<Case> cases = {
        {"mark", [this] { RunEditorCommand(context, EditorCommand::kMarkSelection); }, {0, 0, 6}},
        {"cut",
         [this] {
             ASSERT_TRUE(editor.CopySelection());
             RunEditorCommand(context, EditorCommand::kDeleteSelection);
         },
         {0, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State().caret = {0, 0, 4};
        Refresh();
        Press(kRight, false, true);
        Press(kRight, false, true);
        c.command();
        ASSERT_FALSE(State().selectionActive);
        ASSERT_EQ(State().caret, c.caret);
        for (int i = 0; i < 3; ++i) Press(kLeft, false, true);
        const EditorPosition to{0, 0, c.caret.column - 3};
        EXPECT_EQ(State().caret, to);
        ExpectSelection(to, c.caret);
        Press(kLeft);  // ends the selection before the next case
    }
}

// ---------------------------------------------------------------- moving right and scrolling

TEST_F(Keys, RightStopsOnceAfterASoftWrappedRowsLastCharacter) {
    State().caret = {0, 1, 5};
    Press(kRight);
    EXPECT_EQ(State().caret, (EditorPosition{0, 1, 6}));
    Press(kRight);
    EXPECT_EQ(State().caret, (EditorPosition{0, 2, 0}));
}

TEST_F(Keys, RightOffTheLastVisibleRowScrollsDownALine) {
    LogRecorder log;
    State().caret = {1, 8, 2};
    Press(kRight);
    EXPECT_EQ(State().caret, (EditorPosition{1, 9, 0}));
    EXPECT_EQ(State().viewTop, (EditorPosition{0, 0, 0}));
    EXPECT_TRUE(log.Has("WM_CARET_MOVE VK_RIGHT"));
    EXPECT_TRUE(log.Has("WM_CARET_MOVE VK_RIGHT scrolling down back into view"));
    EXPECT_FALSE(log.Has("WM_CARET_MOVE VK_RIGHT  bViewAboveBottom=true"));
}

TEST_F(Keys, RightWithinTheVisibleRowsDoesNotScroll) {
    LogRecorder log;
    State().caret = {1, 7, 2};
    Press(kRight);
    EXPECT_EQ(State().caret, (EditorPosition{1, 8, 0}));
    EXPECT_EQ(State().viewTop, (EditorPosition{0, -1, 0}));
    EXPECT_FALSE(log.Has("WM_CARET_MOVE VK_RIGHT scrolling down back into view"));
}

// The rule alone, with the last visible row set by hand to (1,2): with room for more than two lines
// below it, a caret moved beyond it does not scroll the view.
TEST_F(Keys, RightDoesNotScrollWhenTheViewEndsAboveTheBottom) {
    LogRecorder log;
    State().lastVisible = {1, 2, 0};
    ASSERT_TRUE(context.formatter->IsViewAboveBottom());
    State().caret = {1, 2, 2};
    Press(kRight);
    EXPECT_EQ(State().caret, (EditorPosition{1, 3, 0}));
    EXPECT_EQ(State().viewTop, (EditorPosition{0, -1, 0}));
    EXPECT_TRUE(log.Has("WM_CARET_MOVE VK_RIGHT  bViewAboveBottom=true"));
    EXPECT_FALSE(log.Has("WM_CARET_MOVE VK_RIGHT scrolling down back into view"));
}

TEST_F(Keys, LeftAndUpOffTheFirstVisibleRowScrollUp) {
    for (const int vk : {kLeft, kUp}) {
        SCOPED_TRACE(vk);
        State().viewTop = {1, 3, 0};
        State().caret = {1, 3, 0};
        Refresh();
        Press(vk);
        EXPECT_EQ(State().caret.row, 2);
        EXPECT_EQ(State().viewTop, (EditorPosition{1, 2, 0}));
    }
}

// With a day's first row at the top and its header scrolled away, one line up would show only the
// header: the view goes on up until the previous day's last row, where the caret went, is on screen.
TEST_F(Keys, LeftAndUpAtATopLineDayStartScrollToThePreviousDaysLastRow) {
    struct StartCase {
        int vk;
        bool shift;
        EditorPosition caret;
    };
    for (const StartCase& c : {StartCase{kLeft, false, {0, 2, 5}}, StartCase{kUp, false, {0, 2, 0}},
                               StartCase{kLeft, true, {0, 2, 5}}, StartCase{kUp, true, {0, 2, 0}}}) {
        SCOPED_TRACE(::testing::Message() << c.vk << (c.shift ? " with Shift" : ""));
        State().viewTop = {1, 0, 0};
        State().caret = {1, 0, 0};
        Refresh();
        Press(c.vk, false, c.shift);
        EXPECT_EQ(State().caret, c.caret);
        EXPECT_EQ(State().viewTop, (EditorPosition{0, 2, 0}));
        EXPECT_TRUE(caret->IsCaretInView());
        if (c.shift) ExpectSelection(c.caret, {1, 0, 0});
        Press(kRight);  // ends any selection
    }
}

// The caret's row is laid out first, then the view moves just far enough to show it.
TEST_F(Keys, DownOffTheLastVisibleRowBringsTheCaretIntoView) {
    State().caret = {1, 8, 1};
    Press(kDown);
    EXPECT_EQ(State().caret, (EditorPosition{1, 9, 1}));
    EXPECT_EQ(State().viewTop, (EditorPosition{0, 0, 0}));
    EXPECT_EQ(State().lastVisible, (EditorPosition{1, 9, 0}));
}

TEST_F(Keys, CtrlUpAndCtrlDownScrollWithoutTouchingCaretOrSelection) {
    State().caret = {1, 4, 1};
    Press(kRight, false, true);
    Press(kDown, true, false);
    EXPECT_EQ(State().viewTop, (EditorPosition{0, 0, 0}));
    Press(kDown, true, false);
    EXPECT_EQ(State().viewTop, (EditorPosition{0, 1, 0}));
    Press(kUp, true, false);
    EXPECT_EQ(State().viewTop, (EditorPosition{0, 0, 0}));
    EXPECT_EQ(State().caret, (EditorPosition{1, 4, 2}));
    ExpectSelection({1, 4, 1}, {1, 4, 2});
}

TEST_F(Keys, CtrlHomeShowsTheFirstHeaderWithTheCaretAtTheStart) {
    State().viewTop = {1, 3, 0};
    State().caret = {1, 5, 1};
    Refresh();
    Press(kHome, true);
    EXPECT_EQ(State().viewTop, (EditorPosition{0, -1, 0}));
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 0}));
}

// The key moves only the view; the closing refresh pulls the caret onto the one row left on screen.
TEST_F(Keys, CtrlEndShowsTheLastRowAtTheTop) {
    State().caret = {0, 0, 1};
    Press(kEnd, true);
    EXPECT_EQ(State().viewTop, (EditorPosition{1, 9, 0}));
    EXPECT_EQ(State().firstVisible, (EditorPosition{1, 9, 0}));
    EXPECT_EQ(State().caret, (EditorPosition{1, 9, 1}));
}

TEST_F(Keys, PageDownDragsTheCaretAlong) {
    State().visibleLineCount = 8;
    State().caret = {0, 0, 5};
    Press(kNext);
    EXPECT_EQ(State().viewTop, (EditorPosition{1, -1, 0}));
    EXPECT_EQ(State().caret, (EditorPosition{1, 0, 2}));  // the first visible row, at its end column
    Press(kPrior);
    EXPECT_EQ(State().viewTop, (EditorPosition{0, -1, 0}));
}

// ---------------------------------------------------------------- typing

TEST_F(Keys, TypingInsertsBehindTheCaretAndEndsTheSelection) {
    State().caret = {0, 0, 2};
    Press(kRight, false, true);
    keys.SetModifiers(false, true);  // Shift held: the step behind the character ignores it
    keys.OnCharPressed(u'X');
    EXPECT_EQ(DayText(0), "abXdef\rhello world\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 3}));
    EXPECT_FALSE(State().selectionActive);
    EXPECT_FALSE(State().keyboardSelecting);
    EXPECT_EQ(frameTitle.Current(), u"New Diary*");
}

// On Linux AltGr does not come with Ctrl: its characters are typed like any other.
TEST_F(Keys, CharactersWithoutCtrlAreTyped) {
    State().caret = {0, 0, 0};
    for (const char16_t ch : {u'\u20ac', u'@', u'\u00e4'}) Type(ch);
    EXPECT_EQ(DayText(0), "\xE2\x82\xAC@\xC3\xA4" "abcdef\rhello world\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 3}));
}

TEST_F(Keys, ASurrogatePairTypedUnitByUnitEndsBehindThePair) {
    State().caret = {0, 0, 1};
    Type(u'\xD83D');
    Type(u'\xDE00');
    EXPECT_EQ(DayText(0), "a\xF0\x9F\x98\x80" "bcdef\rhello world\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 3}));
}

TEST_F(Keys, CtrlIAndTabInsertFourBlanks) {
    State().caret = {0, 0, 1};
    Select({0, 0, 1}, {0, 0, 3});
    Type(9, true);  // Ctrl+I
    EXPECT_EQ(DayText(0), "a    def\rhello world\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 5}));
    EXPECT_FALSE(State().selectionActive);
    Type(9);
    EXPECT_EQ(DayText(0), "a        def\rhello world\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 1, 1}));  // re-wrapped: "a       " | " def"
}

TEST_F(Keys, IgnoredCharactersAreLoggedAndChangeNothing) {
    LogRecorder log;
    State().caret = {0, 0, 1};
    const std::vector<std::pair<char16_t, bool>> ignored = {
        {2, true},    // Ctrl+B
        {8, false},   // Backspace works on key-down
        {13, false},  // so does Enter
        {27, false},
        {31, true},
    };
    for (const auto& [ch, ctrl] : ignored) Type(ch, ctrl);
    EXPECT_EQ(log.Count("Ignoring char"), static_cast<int>(ignored.size()));
    EXPECT_TRUE(log.Has("KeyboardHandler::OnCharPressed  code=2, bCtrl=1"));
    EXPECT_EQ(DayText(0), "abcdef\rhello world\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 1}));
    EXPECT_FALSE(Model().modified);
}

TEST_F(Keys, APrintableCharacterWithCtrlIsDroppedSilently) {
    LogRecorder log;
    State().caret = {0, 0, 1};
    Type(u'b', true);
    EXPECT_EQ(DayText(0), "abcdef\rhello world\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 1}));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"KeyboardHandler::OnCharPressed  code=98, bCtrl=1"}));
}

TEST_F(Keys, EditingKeys) {
    LogRecorder log;
    State().caret = {0, 0, 3};
    Press(kReturn);
    EXPECT_EQ(DayRows(0), "abc\r|def\r|hello |world\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 1, 0}));
    Press(kBack);
    EXPECT_EQ(DayRows(0), "abcdef\r|hello |world\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 3}));
    Press(kDelete);
    EXPECT_EQ(DayRows(0), "abcef\r|hello |world\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 3}));
    EXPECT_TRUE(log.Has("Window OnKeyDown VK_RETURN"));
    EXPECT_TRUE(log.Has("Window OnKeyDown VK_BACK"));
}

TEST_F(Keys, CtrlASelectsAll) {
    State().caret = {0, 1, 2};
    Type(1, true);
    ExpectSelection({0, 0, 0}, {1, 9, 2});
    EXPECT_EQ(State().caret, (EditorPosition{0, 1, 2}));
}

// ---------------------------------------------------------------- read-only

TEST_F(Keys, ReadOnlyRefusesEveryChange) {
    context.readOnly = true;
    const std::string before = AllText();
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"Enter", [&] { Press(kReturn); }},
        {"Backspace", [&] { Press(kBack); }},
        {"Delete", [&] { Press(kDelete); }},
        {"Tab", [&] { Type(9); }},
        {"letter", [&] { Type(u'x'); }},
        {"euro", [&] { Type(u'\u20ac'); }},
    };
    for (const auto& [name, action] : actions) {
        SCOPED_TRACE(name);
        State().caret = {0, 0, 2};
        Select({0, 0, 1}, {0, 0, 4});
        action();
        EXPECT_EQ(AllText(), before);
        EXPECT_EQ(State().caret, (EditorPosition{0, 0, 2}));
        EXPECT_TRUE(State().selectionActive);
        EXPECT_FALSE(Model().modified);
        EXPECT_TRUE(frameTitle.titles.empty());
    }
}

TEST_F(Keys, ReadOnlyStillMovesScrollsAndSelectsAll) {
    context.readOnly = true;
    State().visibleLineCount = 4;
    struct MoveCase {
        const char* name;
        int vk;
        bool ctrl;
        EditorPosition fromTop;
        EditorPosition fromCaret;
        EditorPosition caret;
        EditorPosition viewTop;
    };
    const EditorPosition top{0, -1, 0};
    const std::vector<MoveCase> cases = {
        {"Right", kRight, false, top, {0, 0, 2}, {0, 0, 3}, top},
        {"Left", kLeft, false, top, {0, 0, 2}, {0, 0, 1}, top},
        {"Home", kHome, false, top, {0, 0, 2}, {0, 0, 0}, top},
        {"End", kEnd, false, top, {0, 0, 2}, {0, 0, 6}, top},
        {"Down", kDown, false, top, {0, 0, 2}, {0, 1, 2}, top},
        {"Up", kUp, false, top, {0, 1, 2}, {0, 0, 2}, top},
        {"Page Down", kNext, false, top, {0, 0, 2}, {0, 1, 2}, {0, 1, 0}},
        {"Page Up", kPrior, false, {0, 1, 0}, {0, 1, 2}, {0, 1, 2}, top},
        {"Ctrl+Home", kHome, true, {1, 2, 0}, {1, 4, 1}, {0, 0, 0}, top},
        {"Ctrl+End", kEnd, true, top, {0, 0, 2}, {1, 9, 2}, {1, 9, 0}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        State().viewTop = c.fromTop;
        State().caret = c.fromCaret;
        Refresh();
        Press(c.vk, c.ctrl);
        EXPECT_EQ(State().caret, c.caret);
        EXPECT_EQ(State().viewTop, c.viewTop);
    }
    Type(1, true);
    ExpectSelection({0, 0, 0}, {1, 9, 2});
    EXPECT_EQ(AllText(), "abcdef\rhello world\r|r0\rr1\rr2\rr3\rr4\rr5\rr6\rr7\rr8\rr9\r|");
    EXPECT_FALSE(Model().modified);
}

// ---------------------------------------------------------------- log lines and refresh

TEST_F(Keys, EveryKeyIsLoggedAndEndsWithARefresh) {
    LogRecorder log;
    State().caret = {0, 0, 2};
    const int repaints = window.repaints;
    Press(kRight, false, true);
    Press(kLeft, true, false);
    Press(0x41);  // not handled here
    keys.SetModifiers(false, true);
    keys.DoKeyDown(kF6, true);
    EXPECT_TRUE(log.Has("KeyboardHandler::DoKeyDown  code=39, bCtrl=0, bShift=1"));
    EXPECT_TRUE(log.Has("KeyboardHandler::DoKeyDown  code=37, bCtrl=1, bShift=0"));
    EXPECT_TRUE(log.Has("KeyboardHandler::DoKeyDown  code=65, bCtrl=0, bShift=0"));
    EXPECT_TRUE(log.Has("KeyboardHandler::DoKeyDown  code=117, bCtrl=0, bShift=0"));
    EXPECT_TRUE(log.Has("WM_CARET_MOVE VK_LEFT"));
    EXPECT_EQ(window.repaints, repaints + 4);
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 2}));
}

// A formatter that counts its layouts.
class CountingFormatter final : public ViewFormatter {
public:
    using ViewFormatter::ViewFormatter;
    void DoRecalcView() override {
        ++layouts;
        ViewFormatter::DoRecalcView();
    }
    int layouts = 0;
};

// A typed character costs one layout where the view stays put, and the key still ends with the
// picture shown and the caret behind the new character; where the caret leaves the screen the view
// follows it as before.
TEST_F(Keys, ATypedCharacterIsLaidOutOnce) {
    const Rect client = context.formatter->ClientRect();
    auto counting = std::make_unique<CountingFormatter>(client, surface, true, context, false, &desktop);
    CountingFormatter& formatter = *counting;
    context.formatter = std::move(counting);
    State().caret = {0, 1, 2};
    Refresh();
    formatter.layouts = 0;
    const int repaints = window.repaints;
    Type(u'x');
    EXPECT_EQ(DayRows(0), "abcdef\r|hexllo |world\r");
    EXPECT_EQ(formatter.layouts, 1);
    EXPECT_EQ(window.repaints, repaints + 1);
    EXPECT_TRUE(caretHost.Visible());
    EXPECT_EQ(caretHost.x, kTextLeft + 3 * 10);
    EXPECT_EQ(caretHost.y, TopOf(0, 1));

    // "r8" is the last visible row: the ninth character wraps the caret onto a row below it.
    State().caret = {1, 8, 2};
    Refresh();
    for (const char16_t ch : std::u16string(u"abcdefg")) Type(ch);
    EXPECT_EQ(State().caret, (EditorPosition{1, 9, 1}));
    EXPECT_TRUE(IsRowOnScreen(context, 1, 9));
    EXPECT_EQ(caretHost.y, TopOf(1, 9));
}

TEST_F(Keys, CreatingTheHandlerEndsAKeyboardSelection) {
    State().keyboardSelecting = true;
    KeyboardHandler another(window, context);
    EXPECT_FALSE(State().keyboardSelecting);
}

}  // namespace
}  // namespace veldrin::test

namespace veldrin::test {
namespace {

// The bottom edge cuts the second day's header: its first row was never positioned on screen, so a
// caret moved onto it is below the window and the view scrolls until the row is fully shown.
TEST_F(Keys, RightOntoARowBelowACutHeaderScrollsItIntoView) {
    Model().pages.clear();
    AddDay(1, {Row("ab\r")});
    AddDay(2, {Row("cd\r")});
    // header 7, row 26, next header 64 (cut by the bottom at 80), its row 83
    Show(200, 80);
    State().caret = {0, 0, 2};
    Refresh();
    ASSERT_EQ(context.formatter->LastLaidOut(), EditorPosition(1, -1, 0));
    EXPECT_FALSE(context.formatter->IsViewAboveBottom());

    keys.SetModifiers(false, false);
    keys.DoKeyDown(keys::kRight, false);
    EXPECT_EQ(State().caret, EditorPosition(1, 0, 0));
    EXPECT_LT(EditorPosition(0, -1, 0), State().viewTop);
    EXPECT_LT(TopOf(1, 0) + 19, 80);
    const EditorPosition top = State().viewTop;
    keys.DoKeyDown(keys::kRight, false);
    EXPECT_EQ(State().caret, EditorPosition(1, 0, 1));
    EXPECT_EQ(State().viewTop, top);
    EXPECT_LT(TopOf(1, 0) + 19, 80);
}

}  // namespace
}  // namespace veldrin::test
