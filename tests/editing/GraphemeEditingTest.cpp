// Editing by the characters a reader sees: the caret, Shift-selections, Delete, typing and clicks step
// over a letter with its accent, a flag, an emoji with its skin tone and a joined emoji whole;
// Backspace takes one code point as text fields do, but a flag whole.
#include "FakeGraphemeBoundaries.h"
#include "InputFixture.h"
#include "editing/KeyCodes.h"
#include "editing/KeyboardHandler.h"
#include "editing/MouseHandler.h"

namespace veldrin::test {
namespace {

using namespace keys;

// "a", e + combining acute, the German flag, thumbs up with a skin tone, a family of three joined by
// ZWJs, "b": characters from columns 0, 1, 3, 7, 11 and 19, the CR at 20.
const std::u16string kMixed = u"ae\u0301\U0001F1E9\U0001F1EA\U0001F44D\U0001F3FD"
                              u"\U0001F468\u200D\U0001F469\u200D\U0001F467b\r";

class Graphemes : public InputFixture {
protected:
    Graphemes() {
        context.graphemes = &graphemes;
        DiaryRow mixed;
        mixed.SetText(kMixed);
        AddDay(1, {mixed});
        AddDay(2, {Row("e\xCC\x81" "e\xCC\x81" "e\xCC\x81\r"), Row("abcdef\r")});
        Show(400, 300);
    }

    void Press(int vk, bool shift = false) {
        keys.SetModifiers(false, shift);
        keys.DoKeyDown(vk, false);
        ExpectValidDiary();
    }

    void Type(char16_t ch) {
        keys.SetModifiers(false, false);
        keys.OnCharPressed(ch);
    }

    std::u16string Day0() { return std::u16string(Model().GetRow(0, 0).Text()); }

    FakeGraphemeBoundaries graphemes;
    KeyboardHandler keys{window, context};
};

TEST_F(Graphemes, LeftAndRightStepOverWholeCharacters) {
    const std::vector<int> stops = {0, 1, 3, 7, 11, 19, 20};
    State().caret = {0, 0, 0};
    for (std::size_t i = 1; i < stops.size(); ++i) {
        Press(kRight);
        EXPECT_EQ(State().caret, (EditorPosition{0, 0, stops[i]}));
    }
    for (std::size_t i = stops.size() - 1; i-- > 0;) {
        Press(kLeft);
        EXPECT_EQ(State().caret, (EditorPosition{0, 0, stops[i]}));
    }
}

TEST_F(Graphemes, ShiftRightSelectsWholeCharacters) {
    State().caret = {0, 0, 1};
    for (const int end : {3, 7, 11, 19}) {
        Press(kRight, true);
        EXPECT_EQ(State().selectionStart, (EditorPosition{0, 0, 1}));
        EXPECT_EQ(State().selectionEnd, (EditorPosition{0, 0, end}));
    }
}

// Up and Down keep the column, but never inside a character: it goes back to that character's start.
TEST_F(Graphemes, UpAndDownLandBeforeTheCharacterTheColumnFallsIn) {
    State().caret = {1, 1, 3};
    Press(kUp);
    EXPECT_EQ(State().caret, (EditorPosition{1, 0, 2}));
    State().caret = {1, 1, 5};
    Press(kUp);
    EXPECT_EQ(State().caret, (EditorPosition{1, 0, 4}));
    Press(kDown);
    EXPECT_EQ(State().caret, (EditorPosition{1, 1, 4}));
}

TEST_F(Graphemes, DeleteTakesTheWholeCharacterAfterTheCaret) {
    struct Case { int column; std::u16string left; };
    const Case cases[] = {
        {1, u"a\U0001F1E9\U0001F1EA\U0001F44D\U0001F3FD\U0001F468\u200D\U0001F469\u200D\U0001F467b\r"},
        {3, u"ae\u0301\U0001F44D\U0001F3FD\U0001F468\u200D\U0001F469\u200D\U0001F467b\r"},
        {7, u"ae\u0301\U0001F1E9\U0001F1EA\U0001F468\u200D\U0001F469\u200D\U0001F467b\r"},
        {11, u"ae\u0301\U0001F1E9\U0001F1EA\U0001F44D\U0001F3FDb\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        Model().GetRow(0, 0).SetText(kMixed);
        State().caret = {0, 0, c.column};
        Press(kDelete);
        EXPECT_EQ(Day0(), c.left);
        EXPECT_EQ(State().caret, (EditorPosition{0, 0, c.column}));
    }
}

// One code point, as Qt's line edits take it: the accent alone, the skin tone alone, the last person
// of the family; but both halves of the flag.
TEST_F(Graphemes, BackspaceTakesOneCodePointButAFlagWhole) {
    struct Case { int column; std::u16string left; int caret; };
    const Case cases[] = {
        {3, u"ae\U0001F1E9\U0001F1EA\U0001F44D\U0001F3FD\U0001F468\u200D\U0001F469\u200D\U0001F467b\r", 2},
        {7, u"ae\u0301\U0001F44D\U0001F3FD\U0001F468\u200D\U0001F469\u200D\U0001F467b\r", 3},
        {11, u"ae\u0301\U0001F1E9\U0001F1EA\U0001F44D\U0001F468\u200D\U0001F469\u200D\U0001F467b\r", 9},
        {19, u"ae\u0301\U0001F1E9\U0001F1EA\U0001F44D\U0001F3FD\U0001F468\u200D\U0001F469\u200Db\r", 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        Model().GetRow(0, 0).SetText(kMixed);
        State().caret = {0, 0, c.column};
        Press(kBack);
        EXPECT_EQ(Day0(), c.left);
        EXPECT_EQ(State().caret, (EditorPosition{0, 0, c.caret}));
    }
}

// The caret never stands inside a character, so what is typed goes beside it and splits nothing.
TEST_F(Graphemes, TypingAfterARightStepLeavesTheCharacterWhole) {
    State().caret = {0, 0, 1};
    Press(kRight);
    Type(u'x');
    Press(kRight);
    Type(u'y');
    EXPECT_EQ(Day0(), u"ae\u0301x\U0001F1E9\U0001F1EAy\U0001F44D\U0001F3FD\U0001F468\u200D\U0001F469\u200D\U0001F467b\r");
}

// A click lands before or after a character, whichever edge is nearer: e + accent spans x 10 to 30.
TEST_F(Graphemes, AClickNeverFallsInsideACharacter) {
    MouseHandler mouse{window, context, desktop};
    const int y = Model().GetRow(0, 0).top + 2;
    for (const auto& [x, column] : std::vector<std::pair<int, int>>{{14, 1}, {19, 1}, {21, 3}, {28, 3}}) {
        SCOPED_TRACE(x);
        mouse.OnLButtonDown(kTextLeft + x, y);
        mouse.OnLButtonUp();
        EXPECT_EQ(State().caret, (EditorPosition{0, 0, column}));
    }
}

}  // namespace
}  // namespace veldrin::test
