// Wrapping paragraphs into lines on the fixed-width surface: the break rules, extents and re-use.
#include "FakeGraphemeBoundaries.h"
#include "LayoutFixture.h"

namespace veldrin::test {
namespace {

// Checks line breaking at two levels. WrapText and one test call WrapParagraph on a single
// paragraph, after selecting the text font on the surface themselves; the others call
// DoReformatPage, which joins a page's rows into paragraphs and wraps those that need it. A
// formattedWidth on the page and on each row records what is already wrapped: an equal width skips
// the work and 0 forces it. With 10 pixels a character, a width of 100 holds ten characters, so
// expected breaks can be counted by hand.
class Wrap : public LayoutFixture {
protected:
    std::string WrapText(const std::u16string& text, int width) {
        ViewFormatter& formatter = Format(width);
        DiaryRow paragraph;
        paragraph.SetText(text);
        std::vector<DiaryRow> lines;
        surface.SelectFont(*formatter.CreateTextFont());
        formatter.WrapParagraph(width, paragraph, lines);
        std::string joined;
        for (const DiaryRow& line : lines) {
            if (!joined.empty()) joined += "|";
            joined += Text(line);
            EXPECT_EQ(line.formattedWidth, width);
            // Extents are a leading 0 plus the right edge of each character, hence one more entry
            // than the text has units.
            EXPECT_EQ(line.Extents().size(), line.Text().size() + 1);
        }
        return joined;
    }
};

TEST_F(Wrap, BreakRules) {
    struct Case { const char* name; std::u16string text; int width; std::string lines; };
    // In "hello world\r" ten characters fit, up to "hello worl", and the break goes back to just
    // after the space. With no usable space the line is cut where it is full. A line takes at
    // least one character even if the width is too small for it, otherwise wrapping would never
    // advance.
    const Case cases[] = {
        {"fits whole", u"short\r", 100, "short\r"},
        {"breaks after the last space that fits", u"hello world\r", 100, "hello |world\r"},
        {"word longer than the line is cut", u"aaaaaaaaaaaaaaa\r", 100, "aaaaaaaaaa|aaaaa\r"},
        {"first character not fitting is a space", u"abcdefghij klm\r", 100, "abcdefghij| klm\r"},
        {"last character fitting is a space", u"abcdefghi jklm\r", 100, "abcdefghi |jklm\r"},
        {"a space at position 0 is no break point", u" abcdefghijklm\r", 100, " abcdefghi|jklm\r"},
        {"trailing spaces stay on their line", u"ab    cd\r", 60, "ab    |cd\r"},
        {"the closing CR is measured", u"abcdefghij\r", 100, "abcdefghij|\r"},
        {"three lines", u"one two three four\r", 80, "one two |three |four\r"},
        {"narrower than a character", u"abc\r", 5, "a|b|c|\r"},
        {"a surrogate pair is never cut", u"abcdefghi\U0001F600x\r", 95, "abcdefghi|\U0001F600x\r"},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.width), Utf16ToUtf8(u"") + c.lines) << c.name;
}

TEST_F(Wrap, LinesCarryTheirExtentsAndThemes) {
    ViewFormatter& formatter = Format(100);
    DiaryRow paragraph = ThemedRow("hello world\r", {0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 0});
    std::vector<DiaryRow> lines;
    surface.SelectFont(*formatter.CreateTextFont());
    formatter.WrapParagraph(100, paragraph, lines);
    ASSERT_EQ(lines.size(), 2u);
    // Extents start again at 0 on each line, although "world" began at 60 in the paragraph, while
    // the theme ids are columns 6 to 11 of the original.
    EXPECT_EQ(lines[1].Extents(), (std::vector<int>{0, 10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(lines[1].KeyIds(), (std::vector<int>{2, 2, 2, 2, 2, 0}));
}

// Each line is measured from its own start, in a window little longer than the line: measuring stays
// linear in the paragraph's length.
TEST_F(Wrap, ALongParagraphIsMeasuredInLinearTime) {
    std::u16string text;
    while (text.size() < 5000) text += u"lorem ipsum dolor sit amet ";
    text.resize(5000);
    text.back() = kCR;
    AddDay(1, {Row(Utf16ToUtf8(text))});
    Format(400).DoReformatPage(0);
    const int rows = Model().GetPage(0).RowCount();
    EXPECT_GT(rows, 100);
    EXPECT_LE(surface.measureCalls, rows + 1);
    EXPECT_LT(surface.measuredUnits, 2 * 5000);
    std::u16string joined;
    for (const DiaryRow& row : Model().GetPage(0).rows) {
        EXPECT_LE(row.Extents().back(), 400 + 10);  // a line ends at the width, or one space beyond it
        joined += row.Text();
    }
    EXPECT_EQ(joined, text);
}

// Nothing is lost when measuring fails: the rest of the paragraph stays one line.
TEST_F(Wrap, MeasuringFailureKeepsTheRestOfTheParagraphAsOneLine) {
    struct Case { int measuresBeforeFailing; std::string rows; };
    for (const Case& c : {Case{3, "first |paragraph |here\r|second paragraph\r"},
                          Case{1, "first |paragraph here\r|second paragraph\r"},
                          Case{0, "first paragraph here\r|second paragraph\r"}}) {
        Model().pages.clear();
        AddDay(1, {Row("first paragraph here\r"), Row("second paragraph\r")});
        surface.measureCalls = 0;
        surface.measureFailsAfter = c.measuresBeforeFailing;
        Format(100).DoReformatPage(0);
        EXPECT_EQ(DayRows(0), c.rows) << c.measuresBeforeFailing;
    }
}

TEST_F(Wrap, ReformatJoinsPiecesAndClosesTheLastParagraph) {
    AddDay(1, {Row("ab"), Row("cd\r"), Row("\r"), ThemedRow("xy", {0, 3})});
    Format(100).DoReformatPage(0);
    // A row without a CR continues in the next one, so "ab" and "cd\r" form one paragraph. The
    // last paragraph gets the CR it lacks, and that CR takes the theme of the character before it,
    // here 3.
    EXPECT_EQ(DayRows(0), "abcd\r|\r|xy\r");
    // The CR of an empty paragraph gets no width, unlike the CR that closes a line of text.
    EXPECT_EQ(Model().GetRow(0, 1).Extents(), (std::vector<int>{0, 0}));
    EXPECT_EQ(Model().GetRow(0, 2).KeyIds(), (std::vector<int>{0, 3, 3}));
    EXPECT_EQ(Model().GetPage(0).formattedWidth, 100);
    for (const DiaryRow& row : Model().GetPage(0).rows) EXPECT_EQ(row.formattedWidth, 100);
}

TEST_F(Wrap, EmptyParagraphDay) {
    Model().pages.push_back(DiaryPage::WithEmptyParagraph(MakeDayDate(2024, 6, 1)));
    Format(100).DoReformatPage(0);
    ASSERT_EQ(Model().GetPage(0).RowCount(), 1);
    EXPECT_EQ(Model().GetRow(0, 0).Extents(), (std::vector<int>{0, 0}));
}

TEST_F(Wrap, UnchangedWidthDoesNothing) {
    AddDay(1, {Row("one two three\r")});
    ViewFormatter& formatter = Format(60);
    formatter.DoReformatPage(0);
    const int calls = surface.measureCalls;
    const std::string rows = DayRows(0);
    formatter.DoReformatPage(0);
    // A page index of -1 is accepted and does nothing.
    formatter.DoReformatPage(-1);
    EXPECT_EQ(surface.measureCalls, calls);
    EXPECT_EQ(DayRows(0), rows);
}

TEST_F(Wrap, OnlyStaleParagraphsAreMeasuredAgain) {
    AddDay(1, {Row("first paragraph\r"), Row("the second one\r"), Row("and a third\r")});
    ViewFormatter& formatter = Format(100);
    formatter.DoReformatPage(0);
    ASSERT_EQ(DayRows(0), "first |paragraph\r|the second| one\r|and a |third\r");
    Model().GetRow(0, 2).InsertCharAt(0, u'X');  // "Xthe second" starts the second paragraph
    Model().GetRow(0, 2).formattedWidth = 0;
    Model().GetPage(0).formattedWidth = 0;
    const long before = surface.measuredUnits;
    formatter.DoReformatPage(0);
    // "Xthe second one\r" only, each of its lines from its own start: "Xthe ", "second ", "one\r".
    EXPECT_EQ(surface.measuredUnits - before, 16 + 11 + 4);
    EXPECT_EQ(DayRows(0), "first |paragraph\r|Xthe |second |one\r|and a |third\r");
}

TEST_F(Wrap, ReWrapKeepsCaretTopAndSelectionOnTheirCharacters) {
    AddDay(1, {Row("alpha beta gamma delta epsilon\r")});
    AddDay(2, {Row("other day\r")});
    Format(100).DoReformatPage(0);
    ASSERT_EQ(DayRows(0), "alpha beta| gamma |delta |epsilon\r");
    State().caret = {0, 2, 3};           // before the 't' of "delta"
    State().viewTop = {0, 1, 0};         // the line " gamma "
    State().selectionActive = true;
    State().selectionStart = {0, 1, 2};  // from the first 'a' of "gamma" ...
    State().selectionEnd = {0, 3, 4};    // ... to the 'l' of "epsilon"

    Format(60).DoReformatPage(0);
    ASSERT_EQ(DayRows(0), "alpha |beta |gamma |delta |epsilo|n\r");
    // Positions are carried over as offsets into the day's text. The caret was at 10 + 7 + 3 = 20,
    // and the lines before "delta " now hold 6 + 5 + 6 = 17 characters, which gives row 3, column
    // 3.
    EXPECT_EQ(State().caret, EditorPosition(0, 3, 3));
    // The old top line began at offset 10, the space that now ends "beta ". The view top moves to
    // the start of that line, so its column stays 0.
    EXPECT_EQ(State().viewTop, EditorPosition(0, 1, 0));
    EXPECT_EQ(State().selectionStart, EditorPosition(0, 2, 1));
    EXPECT_EQ(State().selectionEnd, EditorPosition(0, 4, 4));

    State().viewTop = {0, -1, 0};
    State().selectionEnd = {0, 5, 2};  // after the day's final CR, as Select All leaves it
    Format(200).DoReformatPage(0);
    EXPECT_EQ(State().viewTop, EditorPosition(0, -1, 0));
    // Offset 29 + 2 = 31 lies after the last character, so there is none to follow. It maps to the
    // end of the last line: 31 - 17 = 14, the length of "delta epsilon\r".
    EXPECT_EQ(State().selectionEnd, EditorPosition(0, 1, 14));
    EXPECT_EQ(DayRows(0), "alpha beta gamma |delta epsilon\r");
}

// A line is never cut inside a character a reader sees: a cut inside a letter with its accent goes
// back to the letter, and a flag wider than the line takes a line of its own.
TEST_F(Wrap, LinesAreCutBetweenWholeCharacters) {
    FakeGraphemeBoundaries graphemes;
    context.graphemes = &graphemes;
    struct Case { const char* name; std::u16string text; int width; std::u16string lines; };
    const Case cases[] = {
        {"accents", u"e\u0301e\u0301e\u0301\r", 30, u"e\u0301|e\u0301|e\u0301\r"},
        {"a flag wider than the line", u"\U0001F1E9\U0001F1EAab\r", 5, u"\U0001F1E9\U0001F1EA|a|b|\r"},
        {"a joined emoji", u"ab\U0001F468\u200D\U0001F469x\r", 45, u"ab|\U0001F468\u200D\U0001F469x|\r"},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.width), Utf16ToUtf8(c.lines)) << c.name;
}

// One text at one width gives one set of lines, whatever edits led there: typing at a line's end and
// taking it back, or shortening a line's first word so that it fits on the line above, lands on the
// lines a fresh wrap (a resize) gives. Characters 6.5625 pixels wide are measured as a real font's
// are: rounded sums, so a line measured from anywhere but its own start may break elsewhere.
class OneSetOfLines : public Wrap {
protected:
    OneSetOfLines() { surface.sixteenthsWide = 105; }

    // What a fresh wrap of the day's text gives at width.
    std::string FreshLines(int width) {
        std::u16string text;
        for (const DiaryRow& row : Model().GetPage(0).rows) text += row.Text();
        std::string lines;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find(kCR, start) + 1;
            if (!lines.empty()) lines += "|";
            lines += WrapText(text.substr(start, end - start), width);
            start = end;
        }
        Format(width);
        return lines;
    }

    // As the editor types: the character goes into the row, which alone is marked for re-wrapping.
    void TypeAt(const EditorPosition& at, char16_t ch) {
        DiaryRow& row = Model().GetRow(at.day, at.row);
        row.InsertCharAt(at.column, ch);
        row.formattedWidth = 0;
        Model().GetPage(0).formattedWidth = 0;
    }

    void ExpectFreshLines(int width, const std::string& step) {
        context.formatter->DoReformatPage(0);
        EXPECT_EQ(DayRows(0), FreshLines(width)) << step;
    }

    EditorPosition PositionOf(int offset) {
        const DiaryPage& page = Model().GetPage(0);
        int row = 0;
        while (offset >= page.rows[static_cast<std::size_t>(row)].TextLength()) offset -= page.rows[static_cast<std::size_t>(row++)].TextLength();
        return {0, row, offset};
    }

    int OffsetOf(const EditorPosition& p) {
        int offset = p.column;
        for (int r = 0; r < p.row; ++r) offset += Model().GetRow(0, r).TextLength();
        return offset;
    }
};

TEST_F(OneSetOfLines, AfterEditsAnywhereInAParagraph) {
    AddDay(1, {Row("The quick brown fox jumps over the lazy dog and runs far away into the old woods\r"),
               Row("second paragraph\r")});
    for (int width = 60; width <= 240; width += 9) {
        SCOPED_TRACE(::testing::Message() << "width " << width);
        Model().InvalidateLayout();
        Format(width).DoReformatPage(0);
        ASSERT_EQ(DayRows(0), FreshLines(width));
        for (int row = 0; row + 1 < Model().GetPage(0).RowCount(); ++row) {
            if (Model().GetRow(0, row).EndsParagraph()) continue;
            const EditorPosition end{0, row, Model().GetRow(0, row).TextLength()};
            const int x = OffsetOf(end);
            TypeAt(end, u'x');
            ExpectFreshLines(width, "x typed at the end of row " + std::to_string(row));
            Model().DeleteCharAt(PositionOf(x));
            ExpectFreshLines(width, "x taken back at the end of row " + std::to_string(row));

            const EditorPosition next{0, row + 1, 0};
            const int first = OffsetOf(next);
            const char16_t letter = Model().GetRow(0, row + 1).Text()[0];
            if (letter == kCR) continue;
            Model().DeleteCharAt(next);
            ExpectFreshLines(width, "first letter of row " + std::to_string(row + 1) + " deleted");
            TypeAt(PositionOf(first), letter);
            ExpectFreshLines(width, "first letter of row " + std::to_string(row + 1) + " typed again");
        }
    }
}

}  // namespace
}  // namespace veldrin::test
