// Editor commands: the kinds with steps of their own (typing, new line, Backspace and Delete with
// their scrolling) and the forwarding kinds.
#include "InputFixture.h"
#include "editing/EditorCommand.h"
#include "state/TextSelection.h"

namespace veldrin::test {
namespace {

// Day 0: "abcdef" | "ghi"; day 1: six lines "r0".."r5". A view 200 pixels wide.
class EditorCommands : public InputFixture {
protected:
    EditorCommands() {
        AddDay(1, {Row("abcdef\r"), Row("ghi\r")});
        AddDayOfLines(2, 6);
    }

    bool Run(int kind, char16_t ch = 0, int day = 0, std::u16string_view text = {}) {
        const bool run = RunEditorCommand(context, kind, ch, day, text);
        ExpectValidDiary();
        return run;
    }
};

TEST_F(EditorCommands, AKindOutsideTheTableDoesNothing) {
    Show(200, 300);
    Select({0, 0, 1}, {0, 0, 3});
    State().caret = {0, 0, 3};
    for (const int kind : {-1, EditorCommand::kSelectAll + 1, 99}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(Run(kind, u'x', 1, u"text"));
    }
    EXPECT_EQ(DayRows(0), "abcdef\r|ghi\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 3}));
    EXPECT_TRUE(State().selectionActive);
    EXPECT_FALSE(Model().modified);
    EXPECT_TRUE(frameTitle.titles.empty());
}

TEST_F(EditorCommands, InsertCharReplacesTheSelectionAndRewrapsTheDay) {
    Show(200, 300);
    Select({0, 0, 1}, {0, 1, 1});
    State().keyboardSelecting = true;
    EXPECT_TRUE(Run(EditorCommand::kInsertChar, u'X'));
    EXPECT_EQ(DayRows(0), "aXhi\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 1}));  // the keyboard moves it behind the character
    EXPECT_FALSE(State().selectionActive);
    EXPECT_FALSE(State().keyboardSelecting);
    EXPECT_TRUE(Model().GetPage(0).modified);
    EXPECT_EQ(frameTitle.Current(), u"New Diary*");
}

TEST_F(EditorCommands, NewLineInTheMiddleOfARow) {
    Show(200, 300);
    State().caret = {0, 0, 3};
    State().keyboardSelecting = true;
    EXPECT_TRUE(Run(EditorCommand::kNewLine));
    EXPECT_EQ(DayRows(0), "abc\r|def\r|ghi\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 1, 0}));
    EXPECT_FALSE(State().keyboardSelecting);
    EXPECT_TRUE(Model().GetPage(0).modified);
    EXPECT_EQ(frameTitle.Current(), u"New Diary*");
}

TEST_F(EditorCommands, NewLineReplacesTheSelection) {
    Show(200, 300);
    Select({0, 0, 2}, {0, 0, 4});
    State().caret = {0, 0, 4};
    EXPECT_TRUE(Run(EditorCommand::kNewLine));
    EXPECT_EQ(DayRows(0), "ab\r|ef\r|ghi\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 1, 0}));
}

// Rows of day 1 lie at 26, 45, 64 and 83 in a view 100 pixels high, so its third row is the last
// visible one.
TEST_F(EditorCommands, NewLineOnTheLastVisibleRowScrollsDown) {
    Show(200, 100);
    State().viewTop = {1, -1, 0};
    Refresh();
    ASSERT_EQ(State().lastVisible, (EditorPosition{1, 2, 0}));
    State().caret = {1, 2, 2};
    EXPECT_TRUE(Run(EditorCommand::kNewLine));
    EXPECT_EQ(State().caret, (EditorPosition{1, 3, 0}));
    EXPECT_EQ(State().viewTop, (EditorPosition{1, 0, 0}));
}

TEST_F(EditorCommands, NewLineWithRoomBelowDoesNotScroll) {
    Show(200, 300);
    State().viewTop = {1, -1, 0};
    Refresh();
    State().caret = {1, 5, 2};
    EXPECT_TRUE(Run(EditorCommand::kNewLine));
    EXPECT_EQ(State().caret, (EditorPosition{1, 6, 0}));
    EXPECT_EQ(State().viewTop, (EditorPosition{1, -1, 0}));
}

// Nothing is deleted, yet the day counts as edited.
TEST_F(EditorCommands, BackspaceAndDeleteMarkTheDayEvenWhenNothingGoes) {
    struct NoChangeCase {
        const char* name;
        int kind;
        bool emptySelection;
        EditorPosition caret;
    };
    const std::vector<NoChangeCase> cases = {
        {"Backspace with an empty selection", EditorCommand::kBackspace, true, {0, 0, 2}},
        {"Delete with an empty selection", EditorCommand::kDelete, true, {0, 0, 2}},
        {"Delete at the day's end", EditorCommand::kDelete, false, {0, 1, 3}},
        {"Backspace at the day's start", EditorCommand::kBackspace, false, {1, 0, 0}},
    };
    for (const NoChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Show(200, 300);
        Model().ClearModified();
        frameTitle.titles.clear();
        TextSelection::Clear(State());
        if (c.emptySelection) Select(c.caret, c.caret);
        State().caret = c.caret;
        State().keyboardSelecting = true;
        EXPECT_TRUE(Run(c.kind));
        EXPECT_EQ(DayRows(0), "abcdef\r|ghi\r");
        EXPECT_EQ(DayText(1), "r0\rr1\rr2\rr3\rr4\rr5\r");
        EXPECT_EQ(State().caret, c.caret);
        EXPECT_FALSE(State().keyboardSelecting);
        EXPECT_TRUE(Model().GetPage(c.caret.day).modified);
        EXPECT_EQ(Model().GetPage(c.caret.day).formattedWidth, 0);
        EXPECT_EQ(frameTitle.Current(), u"New Diary*");
    }
}

TEST_F(EditorCommands, BackspaceAndDeleteTakeTheSelection) {
    for (const int kind : {EditorCommand::kBackspace, EditorCommand::kDelete}) {
        SCOPED_TRACE(kind);
        Model().GetPage(0).rows = {Row("abcdef\r"), Row("ghi\r")};
        Show(200, 300);
        Select({0, 0, 1}, {0, 0, 3});
        State().caret = {0, 0, 3};
        EXPECT_TRUE(Run(kind));
        EXPECT_EQ(DayText(0), "adef\rghi\r");
        EXPECT_EQ(State().caret, (EditorPosition{0, 0, 1}));
        EXPECT_FALSE(State().selectionActive);
    }
}

// The view shows day 1 from its third row: a Backspace at that row's start moves the caret onto the
// row above, out of sight, and the view follows one line.
TEST_F(EditorCommands, BackspaceOffTheFirstVisibleRowScrollsUp) {
    Show(200, 300);
    State().viewTop = {1, 2, 0};
    Refresh();
    State().caret = {1, 2, 0};
    EXPECT_TRUE(Run(EditorCommand::kBackspace));
    EXPECT_EQ(DayText(1), "r0\rr1r2\rr3\rr4\rr5\r");
    EXPECT_EQ(State().caret, (EditorPosition{1, 1, 2}));
    EXPECT_EQ(State().viewTop, (EditorPosition{1, 1, 0}));
}

TEST_F(EditorCommands, DeleteOffTheLastVisibleRowScrollsDown) {
    Show(200, 100);
    State().viewTop = {1, -1, 0};
    Refresh();
    // The last visible row made a soft-wrapped one: Delete at its end takes the first character of
    // the next row, out of sight.
    State().caret = {1, 2, 2};
    Model().GetPage(1).rows[2] = Row("r2");
    Model().GetPage(1).rows.insert(Model().GetPage(1).rows.begin() + 3, Row("x\r"));
    EXPECT_TRUE(Run(EditorCommand::kDelete));
    EXPECT_EQ(DayText(1), "r0\rr1\rr2\rr3\rr4\rr5\r");
    EXPECT_EQ(State().viewTop, (EditorPosition{1, 0, 0}));
    EXPECT_EQ(State().caret, (EditorPosition{1, 2, 2}));  // the scroll re-wrapped the day: "r2" and "\r" joined
}

TEST_F(EditorCommands, InsertTextLeavesTheCaret) {
    Show(200, 300);
    State().caret = {0, 0, 2};
    EXPECT_TRUE(Run(EditorCommand::kInsertText, 0, 0, u"XY\r\nZ"));
    EXPECT_EQ(DayText(0), "abXY\rZcdef\rghi\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 2}));
    EXPECT_TRUE(Model().GetPage(0).modified);
}

TEST_F(EditorCommands, ForwardingKinds) {
    Show(200, 300);
    Select({0, 0, 1}, {0, 0, 3});
    EXPECT_TRUE(Run(EditorCommand::kCopy));
    EXPECT_EQ(clipboard.text, u"bc");

    EXPECT_TRUE(Run(EditorCommand::kPaste));  // the selection is replaced by the same text
    EXPECT_EQ(DayText(0), "abcdef\rghi\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 3}));

    EXPECT_TRUE(Run(EditorCommand::kDayEdited, 0, 1));
    EXPECT_TRUE(Model().GetPage(1).modified);
    EXPECT_EQ(Model().GetPage(1).formattedWidth, 0);

    EXPECT_TRUE(Run(EditorCommand::kModelReset));
    EXPECT_FALSE(Model().modified);
    EXPECT_FALSE(Model().GetPage(1).modified);
    EXPECT_EQ(frameTitle.Current(), u"New Diary");

    EXPECT_TRUE(Run(EditorCommand::kSelectAll));
    EXPECT_EQ(State().selectionEnd, (EditorPosition{1, 5, 2}));
    State().markTheme = 1;
    EXPECT_TRUE(Run(EditorCommand::kMarkSelection));
    EXPECT_EQ(KeyIds(Model().GetRow(1, 5)), (std::vector<int>{1, 1, 0}));
    EXPECT_FALSE(State().selectionActive);

    Select({0, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(Run(EditorCommand::kDeleteSelection));
    ASSERT_EQ(Model().PageCount(), 1);
    EXPECT_EQ(DayText(0), "r0\rr1\rr2\rr3\rr4\rr5\r");
}

TEST_F(EditorCommands, WithoutAnEditorNothingRuns) {
    context.editor = nullptr;
    EXPECT_FALSE(Run(EditorCommand::kSelectAll));
    EXPECT_FALSE(State().selectionActive);
}

// Day 0: "hello world foo" wrapped at six characters and an empty paragraph; day 1: "abc"; day 2 an
// empty day at the end of the diary. Whatever replaces or removes a selection, every day still ends its
// last paragraph with CR, also when the selection took that end or left rows wrapped before it last.
class ReplacedSelection : public InputFixture {
protected:
    ReplacedSelection() {
        AddDay(1, {Row("hello world foo\r"), Row("\r")});
        AddDay(2, {Row("abc\r")});
        AddDay(3, {Row("\r")});
        Show(60, 300);
    }

    std::string AllText() {
        std::string text;
        for (int day = 0; day < Model().PageCount(); ++day) text += (day > 0 ? "|" : "") + DayText(day);
        return text;
    }
};

struct ReplacementCase {
    const char* name;
    int kind;
    EditorPosition start;
    EditorPosition end;
    std::string text;  // the days afterwards, "|" between days
};

class SelectionReplacements : public ReplacedSelection, public ::testing::WithParamInterface<ReplacementCase> {};

TEST_P(SelectionReplacements, EveryDayKeepsItsParagraphEnd) {
    const ReplacementCase& c = GetParam();
    ASSERT_EQ(DayRows(0), "hello |world |foo\r|\r");
    Select(c.start, c.end);
    State().caret = c.end.column <= Model().GetRow(c.end.day, c.end.row).EndColumn() ? c.end : c.start;
    clipboard.SetText(u"p\r\nq");
    RunEditorCommand(context, c.kind, u'X');
    ExpectValidDiary();
    EXPECT_EQ(AllText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionReplacements,
    ::testing::Values(
        ReplacementCase{"TypedFromTheFirstDayToTheEmptyLastDay", EditorCommand::kInsertChar, {0, 0, 0}, {2, 0, 0}, "X\r"},
        ReplacementCase{"TypedFromAWrappedRowToTheEmptyLastDay", EditorCommand::kInsertChar, {0, 1, 0}, {2, 0, 0},
                        "hello X\r|\r"},
        ReplacementCase{"DeletedUpToTheEmptyLastDay", EditorCommand::kDelete, {0, 1, 0}, {2, 0, 0}, "hello \r|\r"},
        ReplacementCase{"BackspaceOverTheDaysLastParagraphEnd", EditorCommand::kBackspace, {0, 1, 0}, {0, 3, 1},
                        "hello \r|abc\r|\r"},
        ReplacementCase{"DeletedAcrossDays", EditorCommand::kDelete, {0, 2, 0}, {1, 0, 1}, "hello world \r|bc\r|\r"},
        ReplacementCase{"NewLineOverTheDaysLastParagraphEnd", EditorCommand::kNewLine, {0, 1, 0}, {0, 3, 1},
                        "hello \r\r|abc\r|\r"},
        ReplacementCase{"PastedOverTheDaysLastParagraphEnd", EditorCommand::kPaste, {0, 1, 0}, {0, 3, 1},
                        "hello p\rq\r|abc\r|\r"}),
    [](const ::testing::TestParamInfo<ReplacementCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veldrin::test
