// The diary as one text for screen readers: offsets and model positions, lines and paragraphs, and
// what real edits through the editor change in that text.
#include "../editing/InputFixture.h"
#include "accessibility/AccessibleText.h"
#include "accessibility/TextChanges.h"
#include "model/DayDate.h"

namespace veldrin {

void PrintTo(const TextChange& change, std::ostream* out) {
    *out << "{at " << change.offset << ", removed \"" << Utf16ToUtf8(change.removed) << "\", inserted \""
         << Utf16ToUtf8(change.inserted) << "\"}";
}

}  // namespace veldrin

namespace veldrin::test {
namespace {

std::u16string Header(const DayDate& date) { return Utf8ToUtf16(FormatDayDate(date)); }

// Day 0: "abc" and "hello world" (wrapped after "hello "); day 1 an empty paragraph; day 2 "wxyz" and
// "a", a surrogate pair, "b". Six characters a line.
class AccessibleTextTest : public InputFixture {
protected:
    AccessibleTextTest() { FillDiary(); }

    void FillDiary() {
        Model().pages.clear();
        AddDay(1, {Row("abc\r"), Row("hello world\r")});
        AddDay(2, {Row("\r")});
        AddDay(3, {Row("wxyz\r"), Row("a\xF0\x9F\x98\x80" "b\r")});
        Show(60, 300);
    }

    static constexpr char kWhole[] =
        "2024-06-01\nabc\nhello world\n"
        "2024-06-02\n\n"
        "2024-06-03\nwxyz\na\xF0\x9F\x98\x80" "b\n";

    int OffsetOfUtf8(const std::string& prefix) const { return static_cast<int>(Utf8ToUtf16(prefix).size()); }
    std::string All() const { return Utf8(text.Text(0, text.Length())); }

    AccessibleText text{context, Header};
};

TEST_F(AccessibleTextTest, ReadsEveryDayWithItsHeaderAsTheViewShowsIt) {
    ASSERT_EQ(DayRows(0), "abc\r|hello |world\r");  // the view wrapped the day
    EXPECT_EQ(All(), kWhole);
    EXPECT_EQ(text.Length(), OffsetOfUtf8(kWhole));
    EXPECT_EQ(Utf8(text.Text(12, 20)), "bc\nhello");       // across a paragraph end and a wrap
    EXPECT_EQ(Utf8(text.Text(23, 39)), "rld\n2024-06-02\n\n");  // across days
    EXPECT_EQ(Utf8(text.Text(-5, 3)), "202");
    EXPECT_EQ(Utf8(text.Text(text.Length() - 2, text.Length() + 9)), "b\n");
    EXPECT_EQ(text.Text(9, 9), u"");
    EXPECT_EQ(text.DayStart(1), OffsetOfUtf8("2024-06-01\nabc\nhello world\n"));
    EXPECT_EQ(text.DayTextStart(1), text.DayStart(1) + 11);
    EXPECT_EQ(text.DayStart(3), text.Length());
}

TEST_F(AccessibleTextTest, EveryCaretPositionHasItsOwnOffsetAndBack) {
    int previous = -1;
    for (int day = 0; day < Model().PageCount(); ++day) {
        const DiaryPage& page = Model().GetPage(day);
        for (int row = 0; row < page.RowCount(); ++row) {
            const DiaryRow& line = page.rows[static_cast<std::size_t>(row)];
            // The end of a wrapped line is the next line's start: it is counted there.
            const int last = line.EndsParagraph() ? line.EndColumn() : line.EndColumn() - 1;
            for (int column = 0; column <= last; ++column) {
                const EditorPosition position{day, row, column};
                const int offset = text.OffsetOf(position);
                EXPECT_GT(offset, previous) << position;
                EXPECT_EQ(text.PositionAt(offset), position) << position;
                EXPECT_FALSE(text.IsInHeader(offset)) << position;
                previous = offset;
            }
        }
    }
}

TEST_F(AccessibleTextTest, OffsetsInHeadersAndAtTheEndGiveTheNearestCaretPosition) {
    struct Case {
        int offset;
        EditorPosition position;
        EditorPosition rangeEnd;
        int day;
        bool inHeader;
    };
    const int day1 = text.DayStart(1);
    const int end = text.Length();
    for (const Case& c : {
             Case{0, {0, 0, 0}, {0, 0, 0}, 0, true},
             Case{10, {0, 0, 0}, {0, 0, 0}, 0, true},          // the header's line break
             Case{11, {0, 0, 0}, {0, 0, 0}, 0, false},
             Case{14, {0, 0, 3}, {0, 0, 3}, 0, false},         // before the paragraph end
             Case{21, {0, 2, 0}, {0, 2, 0}, 0, false},         // after the wrap
             Case{day1 + 4, {1, 0, 0}, {1, 0, 0}, 1, true},
             Case{day1 + 11, {1, 0, 0}, {1, 0, 0}, 1, false},
             Case{end - 1, {2, 1, 4}, {2, 1, 4}, 2, false},
             Case{end, {2, 1, 4}, {2, 1, 5}, 2, false},         // a range may end after the last paragraph end
             Case{end + 7, {2, 1, 4}, {2, 1, 5}, 2, false},
         }) {
        EXPECT_EQ(text.PositionAt(c.offset), c.position) << c.offset;
        EXPECT_EQ(text.RangeEndAt(c.offset), c.rangeEnd) << c.offset;
        EXPECT_EQ(text.DayAt(c.offset), c.day) << c.offset;
        EXPECT_EQ(text.IsInHeader(c.offset), c.inHeader) << c.offset;
    }
    EXPECT_EQ(text.OffsetOf({0, -1, 0}), 0);
    EXPECT_EQ(text.OffsetOf({2, 1, 5}), end);
    EXPECT_EQ(text.OffsetOf({7, 0, 0}), end);
}

TEST_F(AccessibleTextTest, LinesAreHeadersAndRowsParagraphsEndAtTheirLineBreak) {
    using Span = AccessibleText::Span;
    const int day1 = text.DayStart(1);
    const int day2 = text.DayStart(2);
    struct Case {
        int offset;
        Span line;
        Span paragraph;
    };
    for (const Case& c : {
             Case{3, {0, 11}, {0, 11}},
             Case{12, {11, 15}, {11, 15}},
             Case{16, {15, 21}, {15, 27}},  // "hello " is a line of its own within the paragraph
             Case{26, {21, 27}, {15, 27}},  // the line break belongs to its line
             Case{day1 + 11, {day1 + 11, day2}, {day1 + 11, day2}},
             Case{text.Length(), {text.Length() - 5, text.Length()}, {text.Length() - 5, text.Length()}},
         }) {
        EXPECT_EQ(text.LineAt(c.offset), c.line) << c.offset;
        EXPECT_EQ(text.ParagraphAt(c.offset), c.paragraph) << c.offset;
    }
}

TEST_F(AccessibleTextTest, FollowsAnotherModelAndAnotherNumberOfDaysWithoutBeingTold) {
    const int before = text.Length();
    Model().AddPage(MakeDayDate(2024, 6, 9));
    EXPECT_EQ(text.Length(), before + 12);
    EXPECT_EQ(Utf8(text.Text(before, before + 12)), "2024-06-09\n\n");

    auto other = MakeModel();
    other->pages.push_back(Page(2025, 1, 2, {Row("x\r")}));
    std::swap(context.model, other);
    EXPECT_EQ(All(), "2025-01-02\nx\n");
    std::swap(context.model, other);

    context.model->pages.clear();
    EXPECT_EQ(text.Length(), 0);
    EXPECT_EQ(text.Text(0, 5), u"");
    EXPECT_EQ(text.PositionAt(3), (EditorPosition{}));
    EXPECT_EQ(text.DayAt(0), -1);
    EXPECT_EQ(text.LineAt(0), (AccessibleText::Span{}));
    AddDay(1, {Row("\r")});  // the fixture's checks at the end want a valid diary
}

// ---------------------------------------------------------------- what an edit changed

class TextChangeTest : public AccessibleTextTest {
protected:
    // The snapshot the view takes before an edit: the caret's day and the selection's days.
    TextSnapshot Before() {
        const EditorState& state = State();
        int first = state.caret.day;
        int last = state.caret.day;
        if (state.selectionActive) {
            first = std::min(first, state.selectionStart.day);
            last = std::max(last, state.selectionEnd.day);
        }
        earliest_ = text.OffsetOf(state.selectionActive ? std::min(state.caret, state.selectionStart) : state.caret);
        return TextSnapshot::Take(text, first, last);
    }
    std::optional<TextChange> After(const TextSnapshot& snapshot) {
        text.Invalidate();
        Refresh();
        return snapshot.ChangeTo(text, std::min(earliest_, text.OffsetOf(State().caret)));
    }

    int earliest_ = 0;
};

TEST_F(TextChangeTest, TypingDeletingAndEnterChangeOneStretchAtTheCaret) {
    struct Case {
        const char* name;
        EditorPosition caret;
        std::function<void(DiaryEditor&)> edit;
        EditorPosition at;  // where the change is, before the edit
        std::u16string removed;
        std::u16string inserted;
    };
    const Case cases[] = {
        {"type x", {0, 0, 1}, [](DiaryEditor& e) { e.InsertChar(u'x'); }, {0, 0, 1}, u"", u"x"},
        // "hello" has two l: the l typed after them is put at the caret, not before the first.
        {"type l after ll", {0, 1, 4}, [](DiaryEditor& e) { e.InsertChar(u'l'); }, {0, 1, 4}, u"", u"l"},
        {"delete the first l", {0, 1, 2}, [](DiaryEditor& e) { e.DeleteChar(); }, {0, 1, 2}, u"l", u""},
        {"backspace the second l", {0, 1, 4}, [](DiaryEditor& e) { e.BackspaceChar(); }, {0, 1, 3}, u"l", u""},
        {"backspace a surrogate pair", {2, 1, 3}, [](DiaryEditor& e) { e.BackspaceChar(); }, {2, 1, 1},
         u"\U0001F600", u""},
        {"enter", {0, 0, 2}, [](DiaryEditor& e) { e.InsertText(u"\r"); }, {0, 0, 2}, u"", u"\n"},
        {"delete a paragraph end", {0, 0, 3}, [](DiaryEditor& e) { e.DeleteChar(); }, {0, 0, 3}, u"\n", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillDiary();
        text.Invalidate();
        State().caret = c.caret;
        const int at = text.OffsetOf(c.at);
        const TextSnapshot snapshot = Before();
        c.edit(editor);
        const std::optional<TextChange> change = After(snapshot);
        ASSERT_TRUE(change.has_value());
        EXPECT_EQ(*change, (TextChange{at, c.removed, c.inserted}));
        ExpectValidDiary();
    }
}

TEST_F(TextChangeTest, DeletingASelectionAcrossDaysRemovesExactlyTheSelectedText) {
    Select({0, 1, 2}, {2, 0, 2});
    State().caret = {2, 0, 2};
    const int start = text.OffsetOf({0, 1, 2});
    const std::u16string selected = text.Text(start, text.OffsetOf({2, 0, 2}));
    ASSERT_EQ(Utf8(selected), "llo world\n2024-06-02\n\n2024-06-03\nwx");
    const TextSnapshot snapshot = Before();
    editor.DeleteSelection();
    const std::optional<TextChange> change = After(snapshot);
    ASSERT_TRUE(change.has_value());
    // The first and the last day stay, each with its paragraph end: the day between goes whole.
    EXPECT_EQ(All(), "2024-06-01\nabc\nhe\n2024-06-03\nyz\na\xF0\x9F\x98\x80" "b\n");
    EXPECT_EQ(*change, (TextChange{start, selected, u"\n2024-06-03\n"}));
}

TEST_F(TextChangeTest, TypingOverASelectionOfTheSameLengthIsSeen) {
    Select({0, 0, 1}, {0, 0, 2});
    State().caret = {0, 0, 2};
    const TextSnapshot snapshot = Before();
    editor.DeleteSelection();
    editor.InsertChar(u'x');
    const std::optional<TextChange> change = After(snapshot);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(*change, (TextChange{12, u"b", u"x"}));
}

TEST_F(TextChangeTest, ADayOpenedElsewhereIsAnInsertionOfItsHeader) {
    State().caret = {0, 0, 0};
    const TextSnapshot snapshot = Before();
    Model().AddPage(MakeDayDate(2024, 6, 5));
    const std::optional<TextChange> change = After(snapshot);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(*change, (TextChange{snapshot.Length(), u"", u"2024-06-05\n\n"}));
}

TEST_F(TextChangeTest, NothingChangedIsAnEmptyChangeAndAChangeOutsideTheKeptDaysIsUnknown) {
    State().caret = {0, 0, 0};
    TextSnapshot snapshot = Before();
    std::optional<TextChange> change = After(snapshot);
    ASSERT_TRUE(change.has_value());
    EXPECT_TRUE(change->Empty());

    snapshot = Before();
    State().caret = {2, 0, 1};
    editor.InsertChar(u'q');  // day 2, whose text the snapshot did not keep
    EXPECT_FALSE(After(snapshot).has_value());
}

}  // namespace
}  // namespace veldrin::test
