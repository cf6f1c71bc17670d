// Caret commands: moves through rows, soft-wrapped row ends, day boundaries and surrogate pairs; the
// edit caret's hide, show and reposition.
#include "CommandFixture.h"
#include "editing/CaretCommand.h"

namespace veldrin::test {
namespace {

struct MoveCase {
    EditorPosition start;
    EditorPosition expected;
};

class CaretMoves : public CommandFixture {
protected:
    // Day 0: "abc" | soft-wrapped "hello " | "world"; day 1 an empty paragraph; day 2: "wxyz" |
    // "a", a surrogate pair, "b" | "1234". End columns 3 6 5 | 0 | 4 4 4.
    CaretMoves() {
        AddDay(1, {Row("abc\r"), Row("hello "), Row("world\r")});
        AddDay(2, {Row("\r")});
        AddDay(3, {Row("wxyz\r"), Row("a\xF0\x9F\x98\x80" "b\r"), Row("1234\r")});
    }

    void Check(int kind, const std::vector<MoveCase>& cases) {
        for (const MoveCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << " from " << c.start);
            State().caret = c.start;
            EXPECT_TRUE(RunCaretCommand(context, kind));
            EXPECT_EQ(State().caret, c.expected);
        }
    }
};

TEST_F(CaretMoves, Left) {
    Check(CaretCommand::kLeft, {
        {{0, 0, 0}, {0, 0, 0}},  // the first position stays
        {{0, 0, 2}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, 3}},  // before the previous row's CR
        {{0, 2, 0}, {0, 1, 6}},  // after the last character of a soft-wrapped row
        {{1, 0, 0}, {0, 2, 5}},  // the previous day's last row at its end column
        {{2, 0, 0}, {1, 0, 0}},
        {{2, 1, 3}, {2, 1, 1}},  // over the surrogate pair in one step
        {{2, 1, 1}, {2, 1, 0}},
        {{0, 0, 9}, {0, 0, 2}},  // a column behind the CR counts as the end column
        {{7, 0, 0}, {1, 0, 0}},  // a day erased by an edit: from the last day
    });
}

TEST_F(CaretMoves, Right) {
    Check(CaretCommand::kRight, {
        {{0, 0, 2}, {0, 0, 3}},
        {{0, 0, 3}, {0, 1, 0}},  // never after the CR
        {{0, 1, 5}, {0, 1, 6}},  // a soft-wrapped row: first after its last character...
        {{0, 1, 6}, {0, 2, 0}},  // ...then the start of the next row
        {{0, 2, 5}, {1, 0, 0}},
        {{1, 0, 0}, {2, 0, 0}},
        {{2, 1, 1}, {2, 1, 3}},  // over the surrogate pair in one step
        {{2, 1, 2}, {2, 1, 3}},  // from inside a pair: off it first, then one character
        {{2, 2, 4}, {2, 2, 4}},  // the last position stays
    });
}

TEST_F(CaretMoves, UpKeepsTheCharacterIndex) {
    Check(CaretCommand::kUp, {
        {{0, 0, 2}, {0, 0, 2}},  // row 0 of day 0 stays
        {{0, 0, 9}, {0, 0, 3}},  // ...with its column lowered to the end column
        {{0, 2, 5}, {0, 1, 5}},
        {{0, 1, 6}, {0, 0, 3}},
        {{1, 0, 0}, {0, 2, 0}},  // the previous day's last row
        {{2, 0, 3}, {1, 0, 0}},
        {{2, 2, 2}, {2, 1, 1}},  // not between the halves of a pair
        {{2, 2, 4}, {2, 1, 4}},
    });
}

TEST_F(CaretMoves, DownKeepsTheCharacterIndex) {
    Check(CaretCommand::kDown, {
        {{0, 0, 3}, {0, 1, 3}},
        {{0, 1, 6}, {0, 2, 5}},
        {{0, 2, 4}, {1, 0, 0}},  // the next day's first row
        {{1, 0, 0}, {2, 0, 0}},
        {{2, 0, 2}, {2, 1, 1}},  // not between the halves of a pair
        {{2, 1, 4}, {2, 2, 4}},
        {{2, 2, 3}, {2, 2, 3}},  // the last row stays
    });
}

TEST_F(CaretMoves, HomeAndEnd) {
    Check(CaretCommand::kHome, {{{0, 1, 4}, {0, 1, 0}}, {{2, 2, 0}, {2, 2, 0}}});
    Check(CaretCommand::kEnd, {{{0, 1, 2}, {0, 1, 6}}, {{0, 0, 1}, {0, 0, 3}}, {{1, 0, 0}, {1, 0, 0}}});
}

TEST_F(CaretMoves, SetPositionKeepsTheCaretOnACharacterOfTheModel) {
    const std::vector<MoveCase> cases = {
        {{0, 2, 3}, {0, 2, 3}},
        {{2, -1, 0}, {2, 0, 0}},  // a header row stands for the day's first row
        {{0, 0, 4}, {0, 0, 3}},   // behind the CR: before it
        {{1, 0, 1}, {1, 0, 0}},   // an empty paragraph has only column 0
        {{0, 1, 6}, {0, 1, 6}},   // after the last character of a soft-wrapped row
        {{2, 1, 2}, {2, 1, 1}},   // inside a pair: before it
        {{0, 5, 1}, {0, 2, 1}},   // rows past the day's end: its last row
        {{9, 9, 9}, {2, 2, 4}},   // past the diary's end: its last position
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "to " << c.start);
        State().caret = {1, 0, 0};
        EXPECT_TRUE(RunCaretCommand(context, CaretCommand::kSetPosition, c.start));
        EXPECT_EQ(State().caret, c.expected);
    }
}

TEST_F(CaretMoves, KindsOutsideTheTableChangeNothing) {
    for (const int kind : {-1, 10, 99}) {
        SCOPED_TRACE(kind);
        State().caret = {0, 1, 2};
        EXPECT_FALSE(RunCaretCommand(context, kind, {2, 2, 2}));
        EXPECT_EQ(State().caret, EditorPosition(0, 1, 2));
    }
}

TEST_F(CommandFixture, CaretMovesInAnEmptyDiaryStayAtTheStart) {
    Model().pages.clear();
    for (int kind = CaretCommand::kLeft; kind <= CaretCommand::kSetPosition; ++kind) {
        SCOPED_TRACE(kind);
        State().caret = {0, 0, 0};
        EXPECT_TRUE(RunCaretCommand(context, kind, {2, 1, 1}));
        EXPECT_EQ(State().caret, EditorPosition(0, 0, 0));
    }
}

// ---------------------------------------------------------------- the edit caret through commands

class CaretVisibility : public CommandFixture {
protected:
    CaretVisibility() {
        AddDay(1, {Row("abc\r")});
        WithCaret().CreateEditCaret();
    }
};

TEST_F(CaretVisibility, HideAndShowDelegateToTheEditCaret) {
    ASSERT_TRUE(caretHost.Visible());
    const int hides = caretHost.hides;
    const int shows = caretHost.shows;
    EXPECT_TRUE(RunCaretCommand(context, CaretCommand::kHide));
    EXPECT_FALSE(caret->IsShown());
    EXPECT_FALSE(caretHost.Visible());
    EXPECT_EQ(caretHost.hides, hides + 1);
    EXPECT_TRUE(RunCaretCommand(context, CaretCommand::kShow));
    EXPECT_TRUE(caret->IsShown());
    EXPECT_TRUE(caretHost.Visible());
    EXPECT_EQ(caretHost.shows, shows + 1);
}

TEST_F(CaretVisibility, RepositionPlacesTheSystemCaret) {
    Model().GetRow(0, 0).top = 40;
    const int widths[] = {10, 20, 30, 40};
    Model().GetRow(0, 0).SetExtents(widths, 4);
    State().caret = {0, 0, 2};
    EXPECT_TRUE(RunCaretCommand(context, CaretCommand::kReposition));
    EXPECT_EQ(caretHost.x, 20 + kTextLeft);
    EXPECT_EQ(caretHost.y, 40);
}

TEST_F(CommandFixture, CaretKindsWithoutAnEditCaretDoNothing) {
    AddDay(1, {Row("abc\r")});
    State().caret = {0, 0, 2};
    for (const int kind : {CaretCommand::kHide, CaretCommand::kShow, CaretCommand::kReposition}) {
        EXPECT_TRUE(RunCaretCommand(context, kind));
        EXPECT_EQ(State().caret, EditorPosition(0, 0, 2));
    }
    EXPECT_EQ(caretHost.shows + caretHost.hides + caretHost.moves, 0);
}

}  // namespace
}  // namespace veldrin::test
