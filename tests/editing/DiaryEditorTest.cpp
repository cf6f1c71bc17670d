// The diary editor: deleting at every edge, typing, the paste filter, paste and copy, select all,
// marking, range deletion and the window title.
#include "InputFixture.h"
#include "state/TextSelection.h"

namespace veldrin::test {
namespace {

// Day 0: "abc" | "hello " (soft-wrapped) | "world"; day 1 an empty paragraph; day 2: "wxyz" | "a",
// a surrogate pair, "b". Six characters a line.
class Editing : public InputFixture {
protected:
    // The rows go in as whole paragraphs; "hello world\r" stands as two rows only after Show(60,
    // 300). Positions in the tests refer to the wrapped rows, so {0, 2, 0} is the w of "world".
    Editing() {
        AddDay(1, {Row("abc\r"), Row("hello world\r")});
        AddDay(2, {Row("\r")});
        AddDay(3, {Row("wxyz\r"), Row("a\xF0\x9F\x98\x80" "b\r")});
        Show(60, 300);
    }

    // An edit has to leave four traces: the diary's flag, the day's flag, a formattedWidth of 0
    // for the day, and a title ending in a star.
    void ExpectDayEdited(int day) {
        EXPECT_TRUE(Model().modified);
        EXPECT_TRUE(Model().GetPage(day).modified);
        EXPECT_EQ(Model().GetPage(day).formattedWidth, 0);
        EXPECT_EQ(frameTitle.Current(), u"New Diary*");
    }

    // The title must not have been set even once since the fixture was built, which is stricter
    // than comparing its current text.
    void ExpectNothingEdited() {
        EXPECT_FALSE(Model().modified);
        for (const DiaryPage& page : Model().pages) EXPECT_FALSE(page.modified);
        EXPECT_TRUE(frameTitle.titles.empty());
    }
};

// Guards the layout on which the row and column numbers of the later cases rest. If the wrap
// changed, this failure would point at the cause.
TEST_F(Editing, TheDiaryIsWrappedAtSixCharacters) {
    EXPECT_EQ(DayRows(0), "abc\r|hello |world\r");
    EXPECT_EQ(DayRows(2), "wxyz\r|a\xF0\x9F\x98\x80" "b\r");
}

// ---------------------------------------------------------------- Delete and Backspace

struct DeleteCase {
    // Becomes part of the generated test name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    bool backspace;
    EditorPosition caret;
    std::string dayText;  // the caret's day afterwards
    EditorPosition expectedCaret;
    // False at the edges where the key has nothing to remove within its own day; the flags and the
    // title must then stay untouched.
    bool edits;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }

// Each case runs on a newly built three-day diary, so no case sees the edits of another.
class DeleteAndBackspace : public Editing, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteAndBackspace, AtTheEdges) {
    const DeleteCase& c = GetParam();
    State().caret = c.caret;
    if (c.backspace) editor.BackspaceChar();
    else editor.DeleteChar();
    EXPECT_EQ(DayText(c.caret.day), c.dayText);
    EXPECT_EQ(State().caret, c.expectedCaret);
    if (c.edits) ExpectDayEdited(c.caret.day);
    else ExpectNothingEdited();
}

// DayText runs the rows of a day together: a soft wrap leaves no trace in it, and only paragraph
// ends show as \r.
const std::string kDay0 = "abc\rhello world\r";
const std::string kDay2 = "wxyz\ra\xF0\x9F\x98\x80" "b\r";

// Neither key joins two days, so the day's last CR and its first position are edges where nothing
// happens. At a soft wrap, {0, 1, 6} and {0, 2, 0} are the same place in the text, index 10 of
// kDay0: Delete there takes the w and the caret ends on the lower row, while Backspace takes the
// space that closes the upper row and ends at {0, 1, 5}. The surrogate pair fills columns 1 and 2,
// so Backspace from column 3 goes to 1.
INSTANTIATE_TEST_SUITE_P(Editor, DeleteAndBackspace, ::testing::Values(
    DeleteCase{"DeleteAtTheDayEnd", false, {0, 2, 5}, kDay0, {0, 2, 5}, false},
    DeleteCase{"DeleteInAnEmptyDay", false, {1, 0, 0}, "\r", {1, 0, 0}, false},
    DeleteCase{"DeleteInARow", false, {0, 0, 1}, "ac\rhello world\r", {0, 0, 1}, true},
    DeleteCase{"DeleteBeforeAParagraphEndJoins", false, {0, 0, 3}, "abchello world\r", {0, 0, 3}, true},
    DeleteCase{"DeleteAtASoftWrappedRowEnd", false, {0, 1, 6}, "abc\rhello orld\r", {0, 2, 0}, true},
    DeleteCase{"DeleteASurrogatePair", false, {2, 1, 1}, "wxyz\rab\r", {2, 1, 1}, true},
    DeleteCase{"BackspaceAtTheDiaryStart", true, {0, 0, 0}, kDay0, {0, 0, 0}, false},
    DeleteCase{"BackspaceAtADayStart", true, {1, 0, 0}, "\r", {1, 0, 0}, false},
    DeleteCase{"BackspaceInARow", true, {0, 0, 2}, "ac\rhello world\r", {0, 0, 1}, true},
    DeleteCase{"BackspaceAtAParagraphStartJoins", true, {0, 1, 0}, "abchello world\r", {0, 0, 3}, true},
    DeleteCase{"BackspaceAtAContinuationRow", true, {0, 2, 0}, "abc\rhelloworld\r", {0, 1, 5}, true},
    DeleteCase{"BackspaceASurrogatePair", true, {2, 1, 3}, "wxyz\rab\r", {2, 1, 1}, true}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- typing

TEST_F(Editing, ATypedCharacterTakesTheThemeBeforeIt) {
    struct ThemeCase {
        int column;
        int expectedTheme;
    };
    const std::vector<ThemeCase> cases = {
        {0, 1},  // at the row start: the first character's
        {1, 1},
        {2, 2},
        {3, 3},  // before the CR: the last letter's
    };
    // With themes 3 and 4 added, a, b, c and the CR each carry a different one, so a wrong
    // neighbour shows as a wrong number: at column 2 the x must get 2 from b, and copying from c
    // would give 3.
    Model().keyGroups[3] = KeyGroup{3, u"Third", 3};
    Model().keyGroups[4] = KeyGroup{4, u"Fourth", 4};
    for (const ThemeCase& c : cases) {
        SCOPED_TRACE(c.column);
        // The row is replaced for each case, since the x of the previous one would shift the
        // columns.
        Model().GetRow(0, 0) = ThemedRow("abc\r", {1, 2, 3, 4});
        State().caret = {0, 0, c.column};
        editor.InsertChar(u'x');
        EXPECT_EQ(Text(Model().GetRow(0, 0)).at(static_cast<std::size_t>(c.column)), 'x');
        EXPECT_EQ(Model().GetRow(0, 0).KeyIds().at(static_cast<std::size_t>(c.column)), c.expectedTheme);
        EXPECT_EQ(State().caret, (EditorPosition{0, 0, c.column}));  // the keyboard moves it
        EXPECT_EQ(Model().GetRow(0, 0).formattedWidth, 0);
        ExpectDayEdited(0);
    }
}

// The paragraph holds nothing but its CR, so the CR's theme is the only one to take. The CR keeps
// its own, which gives 2 for both.
TEST_F(Editing, TypingIntoAnEmptyParagraphTakesItsTheme) {
    Model().GetRow(1, 0) = ThemedRow("\r", {2});
    State().caret = {1, 0, 0};
    editor.InsertChar(u'q');
    EXPECT_EQ(DayText(1), "q\r");
    EXPECT_EQ(KeyIds(Model().GetRow(1, 0)), (std::vector<int>{2, 2}));
    ExpectDayEdited(1);
}

TEST_F(Editing, InsertTextReturnsThePositionAfterItAndLeavesTheCaret) {
    struct InsertCase {
        std::u16string text;
        std::string dayText;
        EditorPosition end;
    };
    // The insertion splits the row at the caret: a stays in row 0 and the new text starts row 1,
    // so the end of "XY" is {0, 1, 2}. With a line end and Z behind it, Z opens row 2 and the end
    // is {0, 2, 1}. Once the rows are wrapped again the end of "XY" would be {0, 0, 3}, which is
    // what the paste test expects for the same text.
    const std::vector<InsertCase> cases = {
        {u"XY", "aXYbc\rhello world\r", {0, 1, 2}},         // rows as they stand before the re-wrap
        {u"XY\r\nZ", "aXY\rZbc\rhello world\r", {0, 2, 1}},
        {u"XY\r\n", "aXY\rbc\rhello world\r", {0, 1, 2}},  // before the pasted line end
        {u"\x01", kDay0, {0, 0, 1}},                        // nothing left to insert: the caret
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        Model().GetPage(0).rows = {Row("abc\r"), Row("hello world\r")};
        State().caret = {0, 0, 1};
        EXPECT_EQ(editor.InsertText(c.text), c.end);
        EXPECT_EQ(DayText(0), c.dayText);
        EXPECT_EQ(State().caret, (EditorPosition{0, 0, 1}));
        ExpectDayEdited(0);
    }
}

// ---------------------------------------------------------------- the paste filter

TEST(FilterSpecialChars, KeepsWhatTheDiaryTakes) {
    struct FilterCase {
        std::u16string input;
        std::u16string expected;
    };
    // In "a\r\n\nb" the CR LF gives one CR and the LF left over gives the second. The NUL case
    // passes its length, 5, because a string built from the bare literal would already end at the
    // NUL and the filter would not meet it. DEL (0x7f) is kept, unlike the control characters
    // listed.
    const std::vector<FilterCase> cases = {
        {u"a\tb", u"a    b"},
        {u"a\r\nb", u"a\rb"},                  // CR LF is one paragraph end
        {u"a\nb", u"a\rb"},                    // so is a bare LF
        {u"a\r\n\nb", u"a\r\rb"},              // an empty line between
        {u"a\rb", u"a\rb"},
        {u"\x01\x07\x08\x0b\x0c\x0e\x1b\x1f", u""},  // other control characters go
        {std::u16string(u"ab\0cd", 5), u"ab"},  // the text ends at a NUL
        {u" ~\x7f\u00e9\u20ac\U0001F600", u" ~\x7f\u00e9\u20ac\U0001F600"},
        {u"", u""},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(Utf8(c.input));
        EXPECT_EQ(DiaryEditor::FilterSpecialChars(c.input), c.expected);
    }
}

// ---------------------------------------------------------------- paste

class Pasting : public InputFixture {
protected:
    // At 200 pixels each paragraph in these tests fits on one row, so row numbers count paragraphs
    // here.
    Pasting() {
        AddDay(1, {Row("abcdef\r"), Row("ghi\r")});
        Show(200, 300);
    }
};

TEST_F(Pasting, PutsTheCaretAfterThePastedText) {
    struct PasteCase {
        std::u16string clipboard;
        EditorPosition caret;
        std::string rows;
        EditorPosition expectedCaret;
    };
    // These carets are positions in the rows after the new wrap. In the second case the tab grows
    // to four spaces, the line end splits "abcdef" after its c, and the pasted c opens row 1, so
    // the caret is at {0, 1, 1}. In the last case the final LF becomes the CR behind "two", and
    // the caret stops before it at column 3.
    const std::vector<PasteCase> cases = {
        {u"XY", {0, 0, 1}, "aXYbcdef\r|ghi\r", {0, 0, 3}},
        {u"a\tb\r\nc", {0, 0, 3}, "abca    b\r|cdef\r|ghi\r", {0, 1, 1}},
        {u"XY\r\n", {0, 0, 1}, "aXY\r|bcdef\r|ghi\r", {0, 0, 3}},  // before the pasted line end
        {u"one\ntwo\n", {0, 0, 0}, "one\r|two\r|abcdef\r|ghi\r", {0, 1, 3}},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(Utf8(c.clipboard));
        Model().GetPage(0).rows = {Row("abcdef\r"), Row("ghi\r")};
        // Rows put in by hand have not been laid out, so the day is set back to the 0 that an edit
        // leaves.
        Model().GetPage(0).formattedWidth = 0;
        clipboard.text = c.clipboard;
        State().caret = c.caret;
        editor.PasteClipboard();
        EXPECT_EQ(DayRows(0), c.rows);
        EXPECT_EQ(State().caret, c.expectedCaret);
        EXPECT_TRUE(Model().GetPage(0).modified);
        EXPECT_EQ(frameTitle.Current(), u"New Diary*");
    }
}

// The deletion takes "bcd" and leaves "aef"; XY then goes in at column 1 and the caret ends at 3.
// The caret starts at the selection's end, so inserting at its old column 4 would be noticed.
TEST_F(Pasting, ReplacesTheSelection) {
    Select({0, 0, 1}, {0, 0, 4});
    State().caret = {0, 0, 4};
    clipboard.text = u"XY";
    editor.PasteClipboard();
    EXPECT_EQ(DayRows(0), "aXYef\r|ghi\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 3}));
    EXPECT_FALSE(State().selectionActive);
}

// The range covers "ef", the CR and "g", so the two paragraphs become one. The text goes in where
// the deletion began, at {0, 0, 4}, and the caret ends one column further on.
TEST_F(Pasting, ReplacesASelectionAcrossRows) {
    Select({0, 0, 4}, {0, 1, 1});
    clipboard.text = u"-";
    editor.PasteClipboard();
    EXPECT_EQ(DayRows(0), "abcd-hi\r");
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 5}));
}

// Nothing is inserted, but the selection still goes and the day counts as changed.
TEST_F(Pasting, AnEmptyFilteredTextStillDeletesTheSelectionAndMarksTheDay) {
    struct EmptyCase {
        bool withSelection;
        std::string rows;
    };
    for (const EmptyCase& c : {EmptyCase{true, "adef\r|ghi\r"}, EmptyCase{false, "abcdef\r|ghi\r"}}) {
        SCOPED_TRACE(c.withSelection);
        Model().GetPage(0).rows = {Row("abcdef\r"), Row("ghi\r")};
        // Flags and titles left by the previous case would hide a missing mark, so both are
        // cleared before each paste.
        Model().ClearModified();
        frameTitle.titles.clear();
        TextSelection::Clear(State());
        if (c.withSelection) Select({0, 0, 1}, {0, 0, 3});
        State().caret = {0, 0, 1};
        // The filter drops both characters: the clipboard has text, but there is nothing to
        // insert. This is not the same as a clipboard without text, which the next test expects to
        // leave even the selection alone.
        clipboard.text = u"\x01\x02";
        editor.PasteClipboard();
        EXPECT_EQ(DayRows(0), c.rows);
        EXPECT_EQ(State().caret, (EditorPosition{0, 0, 1}));
        EXPECT_FALSE(State().selectionActive);
        EXPECT_TRUE(Model().GetPage(0).modified);
        EXPECT_EQ(frameTitle.Current(), u"New Diary*");
    }
}

// The paste has to stop before it deletes the selection, or the selected text would be lost with
// nothing to replace it.
TEST_F(Pasting, AClipboardWithoutTextChangesNothing) {
    Select({0, 0, 1}, {0, 0, 3});
    editor.PasteClipboard();
    EXPECT_EQ(DayRows(0), "abcdef\r|ghi\r");
    EXPECT_TRUE(State().selectionActive);
    EXPECT_FALSE(Model().modified);
    EXPECT_TRUE(frameTitle.titles.empty());
}

// ---------------------------------------------------------------- copy

// Day 0: "hello " (soft-wrapped) | "world" | "abc"; day 1: "xyz". Six characters a line.
class Copying : public InputFixture {
protected:
    Copying() {
        AddDay(1, {Row("hello world\r"), Row("abc\r")});
        AddDay(2, {Row("xyz\r")});
        Show(60, 300);
        // A known text lets the tests tell a skipped or refused copy from one that wrote
        // something.
        clipboard.text = u"before";
    }
};

TEST_F(Copying, PutsTheSelectionWithCrLfAfterEveryParagraphEnd) {
    struct CopyCase {
        EditorPosition start;
        EditorPosition end;
        std::u16string expected;
    };
    // A selection includes its start and excludes its end. The first case takes "rld", the CR as
    // CR LF, and "ab". The last one ends at column 4 of "xyz\r", which is behind the CR, so the
    // text closes with CR LF; an end at column 3 would leave that out.
    const std::vector<CopyCase> cases = {
        {{0, 1, 2}, {0, 2, 2}, u"rld\r\nab"},  // a paragraph's remainder, then the next one's start
        {{0, 0, 3}, {0, 1, 2}, u"lo wo"},      // a soft wrap adds nothing
        {{0, 2, 1}, {1, 0, 2}, u"bc\r\nxy"},   // a day end counts as a paragraph end
        {{0, 0, 0}, {1, 0, 4}, u"hello world\r\nabc\r\nxyz\r\n"},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " " << c.end);
        Select(c.start, c.end);
        State().caret = {0, 0, 1};
        EXPECT_TRUE(editor.CopySelection());
        EXPECT_EQ(clipboard.text, c.expected);
        EXPECT_EQ(State().selectionStart, c.start);
        EXPECT_EQ(State().selectionEnd, c.end);
        EXPECT_TRUE(State().selectionActive);
        EXPECT_EQ(State().caret, (EditorPosition{0, 0, 1}));
    }
}

// No selection and an active one whose ends coincide are different states, and both must be turned
// down before the clipboard is tried, hence no set calls at all.
TEST_F(Copying, WithoutSelectedTextLeavesTheClipboardAlone) {
    EXPECT_FALSE(editor.CopySelection());  // no selection
    Select({0, 1, 2}, {0, 1, 2});
    EXPECT_FALSE(editor.CopySelection());  // an empty one
    EXPECT_EQ(clipboard.setCalls, 0);
    EXPECT_EQ(clipboard.text, u"before");
}

// A cut deletes only after a successful copy: a clipboard that refuses must leave the selection.
TEST_F(Copying, AFailedCopyReportsItAndKeepsTheSelection) {
    // The recorder has to exist before the copy, because it is asked afterwards for a message
    // logged during it.
    LogRecorder log;
    clipboard.refuses = true;
    Select({0, 1, 2}, {0, 2, 2});
    EXPECT_FALSE(editor.CopySelection());
    // One call shows that the copy was tried and refused, not skipped for want of a selection.
    EXPECT_EQ(clipboard.setCalls, 1);
    EXPECT_EQ(clipboard.text, u"before");
    EXPECT_TRUE(TextSelection::HasSelectedText(State()));
    EXPECT_EQ(DayText(0), "hello world\rabc\r");
    EXPECT_EQ(log.PriorityOf("SetClipboardData failed: 0 "), Poco::Message::PRIO_ERROR);
}

// ---------------------------------------------------------------- select all and marking

TEST_F(Editing, SelectAllEndsBeforeTheLastParagraphEndOrAfterALoneOne) {
    struct SelectAllCase {
        const char* lastRow;
        int endColumn;
    };
    // For "abc\r" the selection ends at column 3 and leaves the CR out. A last row of "\r" has no
    // text to end behind, so the end is column 1 and takes the CR in.
    for (const SelectAllCase& c : {SelectAllCase{"\r", 1}, SelectAllCase{"abc\r", 3}}) {
        SCOPED_TRACE(c.lastRow);
        Model().GetPage(2).rows = {Row("wxyz\r"), Row(c.lastRow)};
        // The old selection runs backward, was being made with the keyboard, and has the caret
        // inside the diary. SelectAll replaces the range and ends the keyboard selecting, but must
        // keep the direction and the caret.
        Select({0, 1, 2}, {0, 2, 1});
        State().selectionDirection = EditorState::kBackward;
        State().keyboardSelecting = true;
        State().caret = {0, 1, 2};
        editor.SelectAll();
        EXPECT_EQ(State().selectionStart, (EditorPosition{0, 0, 0}));
        EXPECT_EQ(State().selectionEnd, (EditorPosition{2, 1, c.endColumn}));
        EXPECT_TRUE(State().selectionActive);
        EXPECT_FALSE(State().keyboardSelecting);
        EXPECT_EQ(State().selectionDirection, EditorState::kBackward);
        EXPECT_EQ(State().caret, (EditorPosition{0, 1, 2}));
    }
}

TEST_F(Editing, SelectAllWithoutASelectionStartsOne) {
    editor.SelectAll();
    EXPECT_TRUE(State().selectionActive);
    EXPECT_EQ(State().selectionStart, (EditorPosition{0, 0, 0}));
    // Columns count UTF-16 units: a, two for the surrogate pair, and b make 4. In the text below,
    // the empty day shows as two CR LF in a row, and the end has none because the last CR is
    // outside the selection.
    EXPECT_EQ(State().selectionEnd, (EditorPosition{2, 1, 4}));
    EXPECT_EQ(editor.GetSelectedText(), u"abc\r\nhello world\r\n\r\nwxyz\r\na\U0001F600b");
}

TEST_F(Editing, MarkingGivesTheSelectedCharactersTheThemeAndClearsTheSelection) {
    State().markTheme = 2;
    // From column 4 of "hello " to column 2 of "wxyz\r", with everything between. Row {0, 1}
    // therefore changes only in its last two characters, "world\r" and the empty day change whole,
    // CR included, and day 2 changes only in "wx". The range touches all three days, so each must
    // be flagged, though no text changes.
    Select({0, 1, 4}, {2, 0, 2});
    editor.MarkSelection();
    EXPECT_EQ(KeyIds(Model().GetRow(0, 0)), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(KeyIds(Model().GetRow(0, 1)), (std::vector<int>{0, 0, 0, 0, 2, 2}));
    EXPECT_EQ(KeyIds(Model().GetRow(0, 2)), (std::vector<int>(6, 2)));
    EXPECT_EQ(KeyIds(Model().GetRow(1, 0)), (std::vector<int>{2}));
    EXPECT_EQ(KeyIds(Model().GetRow(2, 0)), (std::vector<int>{2, 2, 0, 0, 0}));
    EXPECT_EQ(KeyIds(Model().GetRow(2, 1)), (std::vector<int>(5, 0)));
    for (const DiaryPage& page : Model().pages) EXPECT_TRUE(page.modified);
    EXPECT_TRUE(Model().modified);
    EXPECT_FALSE(State().selectionActive);
    EXPECT_EQ(frameTitle.Current(), u"New Diary*");
    EXPECT_EQ(DayText(0), kDay0);
}

// With no character covered, marking must leave before it sets a flag or clears the selection;
// after a real marking the selection is gone.
TEST_F(Editing, MarkingAnEmptySelectionChangesNothing) {
    State().markTheme = 2;
    Select({0, 1, 4}, {0, 1, 4});
    editor.MarkSelection();
    for (const DiaryPage& page : Model().pages)
        for (const DiaryRow& row : page.rows) EXPECT_EQ(KeyIds(row), std::vector<int>(row.KeyIds().size(), 0));
    ExpectNothingEdited();
    EXPECT_TRUE(State().selectionActive);
}

// ---------------------------------------------------------------- range deletion and the view

class DeletingRanges : public InputFixture {
protected:
    // Tells whether a position names an existing row. With header set, row -1 passes too, since
    // the view may begin at a day's header; the column is not looked at.
    bool InModel(const EditorPosition& p, bool header = false) {
        if (p.day < 0 || p.day >= Model().PageCount()) return false;
        return p.row >= (header ? -1 : 0) && p.row < Model().GetPage(p.day).RowCount();
    }

    // The tests call this both before and after Refresh: the deletion itself must leave valid
    // positions, not rely on the next layout to mend them. Only the view top may be a header row.
    void ExpectViewInsideTheModel() {
        EXPECT_TRUE(InModel(State().viewTop, true)) << State().viewTop;
        EXPECT_TRUE(InModel(State().firstVisible)) << State().firstVisible;
        EXPECT_TRUE(InModel(State().lastVisible)) << State().lastVisible;
        EXPECT_TRUE(InModel(State().caret)) << State().caret;
        EXPECT_LE(State().caret.column, Model().GetRow(State().caret.day, State().caret.row).EndColumn());
    }
};

// The selection ends after the diary's last CR, so the two days on screen go entirely.
TEST_F(DeletingRanges, ErasingTheDaysOnScreenPullsTheViewBackIntoTheDiary) {
    AddDayOfLines(1, 3);
    AddDayOfLines(2, 3);
    AddDayOfLines(3, 6);
    AddDay(4, {Row("\r")});
    Show(200, 300);
    State().viewTop = {2, -1, 0};
    Refresh();
    // Makes sure that the view reaches from day 2 into day 3, so that both of its ends point into
    // days about to go.
    ASSERT_EQ(State().lastVisible, (EditorPosition{3, 0, 0}));
    // Column 1 of the last day is behind its only CR, so nothing of days 2 and 3 remains and two
    // days are left. The start of the range no longer exists either: the caret moves to the end of
    // the new last row, behind "r2" at {1, 2, 2}, and the view top to that same row.
    Select({2, 0, 0}, {3, 0, 1});
    State().caret = {2, 3, 1};
    editor.DeleteSelection();
    ASSERT_EQ(Model().PageCount(), 2);
    ExpectViewInsideTheModel();
    EXPECT_EQ(State().viewTop, (EditorPosition{1, 2, 0}));
    EXPECT_EQ(State().caret, (EditorPosition{1, 2, 2}));
    EXPECT_FALSE(State().selectionActive);
    EXPECT_EQ(frameTitle.Current(), u"New Diary*");
    Refresh();
    ExpectViewInsideTheModel();
}

// The selection starts above the view: the view follows the caret to the start of the deleted text.
TEST_F(DeletingRanges, ADeletionStartingAboveTheViewScrollsToTheCaret) {
    for (int day = 1; day <= 4; ++day) AddDayOfLines(day, 6);
    Show(200, 100);
    State().viewTop = {3, 4, 0};
    Refresh();
    // Day 1 keeps the r before the range and a CR, day 2 goes, and day 3 keeps the "5\r" behind
    // the range. The two remainders are not joined, so day 3 becomes day 2 and three of the four
    // days are left.
    Select({1, 0, 1}, {3, 5, 1});
    editor.DeleteSelection();
    ASSERT_EQ(Model().PageCount(), 3);
    EXPECT_EQ(DayRows(1), "r\r");
    EXPECT_EQ(DayRows(2), "5\r");
    EXPECT_EQ(State().caret, (EditorPosition{1, 0, 1}));
    EXPECT_EQ(State().viewTop, (EditorPosition{1, 0, 0}));
    ExpectViewInsideTheModel();
    Refresh();
    ExpectViewInsideTheModel();
    EXPECT_EQ(State().firstVisible, (EditorPosition{1, 0, 0}));
}

// ---------------------------------------------------------------- the window title

TEST_F(Editing, TheTitleShowsNameModificationAndReadOnly) {
    struct TitleCase {
        bool named;
        bool modified;
        bool readOnly;
        std::u16string expected;
    };
    // The parts come in a fixed order: the name, the star, then the read-only text, so a diary
    // that is both modified and read only shows both. "New Diary" stands in where there is no file
    // name.
    const std::vector<TitleCase> cases = {
        {false, false, false, u"New Diary"},
        {false, true, false, u"New Diary*"},
        {false, false, true, u"New Diary - Read only"},
        {true, false, false, u"/home/anna/My diary.dry"},
        {true, true, false, u"/home/anna/My diary.dry*"},
        {true, true, true, u"/home/anna/My diary.dry* - Read only"},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(Utf8(c.expected));
        Model().hasFileName = c.named;
        Model().fileName = c.named ? u"/home/anna/My diary.dry" : u"";
        Model().modified = c.modified;
        context.readOnly = c.readOnly;
        editor.UpdateTitle();
        EXPECT_EQ(frameTitle.Current(), c.expected);
    }
}

// Both calls have to reach the diary's flag as well as those of the days, and to set the title
// themselves: UpdateTitle is not called here.
TEST_F(Editing, ResetAndMarkAllModifiedRefreshTheTitle) {
    editor.MarkAllModified();
    EXPECT_EQ(frameTitle.Current(), u"New Diary*");
    for (const DiaryPage& page : Model().pages) EXPECT_TRUE(page.modified);
    editor.ResetModified();
    EXPECT_EQ(frameTitle.Current(), u"New Diary");
    EXPECT_FALSE(Model().modified);
    for (const DiaryPage& page : Model().pages) EXPECT_FALSE(page.modified);
}

}  // namespace
}  // namespace veldrin::test
