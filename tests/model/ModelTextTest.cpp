/*
 * Checks the model's editing and copying of text between positions, where a position is page, row
 * and column and the end of a range is exclusive. The tests lay out days by hand, run one
 * operation and compare the rows joined with "|", so both the text and its division into rows are
 * checked. A row ending in "\r" closes a paragraph; one without it continues in the next row.
 * Several operations leave marking pages as modified to the caller. Copying and extraction write
 * into a second model, which is first reset to hold no pages and only theme 0.
 */
#include "ModelTestUtil.h"

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {

class ModelText : public ::testing::Test {
protected:
    // Each test starts with no pages and the three default themes.
    void SetUp() override { model = MakeModel(); }

    // Appends without sorting, so the days of a test must be added in ascending order.
    void AddDay(int day, std::vector<DiaryRow> rows) { model->pages.push_back(Page(2024, 5, day, std::move(rows))); }

    std::unique_ptr<DiaryModel> model;
};

TEST_F(ModelText, InsertTextPiecesByParagraph) {
    struct Case { std::u16string text; std::string rows; EditorPosition end; };
    // Inserting at column 2 cuts "hello\r" into "he" and "llo\r" and puts the new pieces between
    // them as rows of their own. "\r\n" counts as one paragraph end and is stored as "\r". The
    // returned position is behind the last inserted character but before its paragraph end, so
    // "x\r" gives row 1, column 1. Empty text still cuts the row and returns the position it was
    // given.
    const Case cases[] = {
        {u"AB", "he|AB|llo\r", {0, 1, 2}},
        {u"A\rB", "he|A\r|B|llo\r", {0, 2, 1}},
        {u"x\r\ny", "he|x\r|y|llo\r", {0, 2, 1}},
        {u"x\r", "he|x\r|llo\r", {0, 1, 1}},
        {u"", "he|llo\r", {0, 0, 2}},
    };
    for (const Case& c : cases) {
        model->pages.clear();
        AddDay(1, {Row("hello\r", 2)});
        // A stale width is set so that the check below shows the insertion clearing it.
        model->GetPage(0).formattedWidth = 300;
        const EditorPosition end = model->InsertTextAt({0, 0, 2}, c.text);
        EXPECT_EQ(Rows(model->GetPage(0)), c.rows) << Utf16ToUtf8(c.text);
        EXPECT_EQ(end, c.end) << Utf16ToUtf8(c.text);
        EXPECT_EQ(model->GetPage(0).formattedWidth, 0);
        EXPECT_FALSE(model->modified);
    }
}

TEST_F(ModelText, InsertedTextIsThemeZeroAndTheSplitKeepsThemes) {
    AddDay(1, {Row("hello\r", 2)});
    model->InsertTextAt({0, 0, 2}, u"AB");
    EXPECT_EQ(model->GetRow(0, 0).KeyIds(), (std::vector<int>{2, 2}));
    EXPECT_EQ(model->GetRow(0, 1).KeyIds(), (std::vector<int>{0, 0}));
    EXPECT_EQ(model->GetRow(0, 2).KeyIds(), (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(ModelText, SplitRowEndsTheParagraphWithTheThemeBefore) {
    AddDay(1, {ThemedRow("abc\r", {1, 2, 3, 3}), Row("next\r")});
    model->SplitRow({0, 0, 2});
    EXPECT_EQ(Rows(model->GetPage(0)), "ab\r|c\r|next\r");
    // The added paragraph end takes theme 2 from the "b" before it, while the second half keeps
    // its own ids.
    EXPECT_EQ(model->GetRow(0, 0).KeyIds(), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(model->GetRow(0, 1).KeyIds(), (std::vector<int>{3, 3}));

    model->pages.clear();
    AddDay(1, {Row("abc\r", 4)});
    model->SplitRow({0, 0, 0});
    EXPECT_EQ(Rows(model->GetPage(0)), "\r|abc\r");
    // A split at column 0 has no character before it, so the new paragraph end gets theme 0
    // although the row is on theme 4.
    EXPECT_EQ(model->GetRow(0, 0).KeyIds(), std::vector<int>{0});
}

TEST_F(ModelText, DeleteCharAtRemovesOneCharacter) {
    AddDay(1, {Row("ab\r"), Row("cd\r")});
    // Column 3 is the length of "ab\r", so there is nothing to delete. Column 2 is the paragraph
    // end itself: removing it makes the two rows one paragraph, but they stay separate rows.
    model->DeleteCharAt({0, 0, 3});
    EXPECT_EQ(Rows(model->GetPage(0)), "ab\r|cd\r");
    model->DeleteCharAt({0, 0, 2});
    EXPECT_EQ(Rows(model->GetPage(0)), "ab|cd\r");
    model->DeleteCharAt({0, 0, 0});
    EXPECT_EQ(Rows(model->GetPage(0)), "b|cd\r");
}

TEST_F(ModelText, DeleteCharAtTakesASurrogatePairWhole) {
    model->pages.push_back(Page(2024, 5, 1, {}));
    DiaryRow row;
    // The emoji takes two UTF-16 units, so the row has five units and one deletion must leave
    // three. Removing just one unit would leave half a character and a theme id too many.
    row.SetText(u"a\U0001F600b\r");
    model->GetPage(0).rows.push_back(row);
    model->DeleteCharAt({0, 0, 1});
    EXPECT_EQ(model->GetRow(0, 0).Text(), u"ab\r");
    EXPECT_EQ(model->GetRow(0, 0).KeyIds().size(), 3u);
}

TEST_F(ModelText, DeleteRangeAcrossThreeDaysErasesTheMiddleDay) {
    AddDay(1, {Row("first\r")});
    AddDay(2, {Row("middle\r")});
    AddDay(3, {Row("last\r")});
    // The outer days keep what lies outside the range and are not merged, so the first page is
    // left without a paragraph end. The day in between loses its page, and its date goes into
    // deletedDays.
    model->DeleteRange({0, 0, 2}, {2, 0, 1});
    ASSERT_EQ(model->PageCount(), 2);
    EXPECT_EQ(Rows(model->GetPage(0)), "fi");
    EXPECT_EQ(Rows(model->GetPage(1)), "ast\r");
    EXPECT_EQ(model->deletedDays, (std::set<DayDate>{MakeDayDate(2024, 5, 2)}));
}

TEST_F(ModelText, DeleteRangeJoinsHeadAndTailOfOneDay) {
    AddDay(1, {Row("one \r"), Row("two \r"), Row("three\r")});
    // Within one day the head "on" and the tail "ee\r" stay as two rows, and the row between them
    // disappears.
    model->DeleteRange({0, 0, 2}, {0, 2, 3});
    EXPECT_EQ(Rows(model->GetPage(0)), "on|ee\r");
}

TEST_F(ModelText, DeleteRangeOfAllTextBeforeTheLastEndLeavesAnEmptyParagraph) {
    AddDay(1, {Row("abc\r")});
    model->DeleteRange({0, 0, 0}, {0, 0, 3});
    EXPECT_TRUE(model->GetPage(0).IsEmptyPage());

    model->pages.clear();
    AddDay(1, {Row("a\r"), Row("b\r")});
    AddDay(2, {Row("c\r")});
    AddDay(3, {Row("d\r"), Row("ef\r")});
    // The range stops just before the last paragraph end, so that "\r" survives as the empty
    // paragraph of the 3rd. The days before it have nothing left and are recorded as deleted.
    model->DeleteRange({0, 0, 0}, {2, 1, 2});
    ASSERT_EQ(model->PageCount(), 1);
    EXPECT_EQ(model->GetPage(0).date, MakeDayDate(2024, 5, 3));
    EXPECT_TRUE(model->GetPage(0).IsEmptyPage());
    EXPECT_EQ(model->deletedDays, (std::set<DayDate>{MakeDayDate(2024, 5, 1), MakeDayDate(2024, 5, 2)}));
}

TEST_F(ModelText, DeleteRangeOfEverythingLeavesToday) {
    AddDay(1, {Row("\r")});
    // Here the range takes the last paragraph end as well, so the page itself goes. The model puts
    // in an empty list's place a page for today, so that there is still one to edit.
    model->DeleteRange({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(model->PageCount(), 1);
    EXPECT_EQ(model->GetPage(0).date, Today());
    EXPECT_TRUE(model->deletedDays.count(MakeDayDate(2024, 5, 1)));
}

TEST_F(ModelText, EmptyRangeChangesNothing) {
    AddDay(1, {Row("abc\r")});
    model->DeleteRange({0, 0, 1}, {0, 0, 1});
    model->SetTheme({0, 0, 1}, {0, 0, 1}, 2);
    EXPECT_EQ(Rows(model->GetPage(0)), "abc\r");
    EXPECT_EQ(model->GetRow(0, 0).KeyIds(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(model->GetText({0, 0, 1}, {0, 0, 1}), u"");
}

TEST_F(ModelText, GetTextEndsEveryParagraphWithCrLf) {
    AddDay(1, {Row("hello\r"), Row("world\r")});
    AddDay(2, {Row("soft "), Row("wrap\r")});
    EXPECT_EQ(model->GetText({0, 0, 2}, {0, 1, 1}), u"llo\r\nw");
    // A range ending at column 0 of the next day takes nothing from that day, and the change of
    // day adds no text of its own.
    EXPECT_EQ(model->GetText({0, 1, 0}, {1, 0, 0}), u"world\r\n");
    EXPECT_EQ(model->GetText({0, 0, 1}, {0, 0, 3}), u"el");
    // "soft " has no paragraph end, so the text runs on into "wrap" without a line break.
    EXPECT_EQ(model->GetText({0, 1, 3}, {1, 1, 2}), u"ld\r\nsoft wr");
}

TEST_F(ModelText, SetThemeFromColumnZeroCoversTheWholeRow) {
    AddDay(1, {Row("ab\r"), Row("cd\r")});
    // The first row is covered to its end, including the "\r"; in the last row only column 0 lies
    // before the exclusive end.
    model->SetTheme({0, 0, 0}, {0, 1, 1}, 2);
    EXPECT_EQ(model->GetRow(0, 0).KeyIds(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(model->GetRow(0, 1).KeyIds(), (std::vector<int>{2, 0, 0}));
    EXPECT_FALSE(model->GetPage(0).modified);
}

TEST_F(ModelText, MarkPagesModifiedCoversBothEnds) {
    AddDay(1, {Row("a\r")});
    AddDay(2, {Row("b\r")});
    AddDay(3, {Row("c\r")});
    // Unlike a text range, this one includes the page of its end position even at column 0.
    model->MarkPagesModified({0, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(model->GetPage(0).modified);
    EXPECT_TRUE(model->GetPage(1).modified);
    EXPECT_FALSE(model->GetPage(2).modified);
}

TEST_F(ModelText, CopyRangeToTakesPiecesAndThemes) {
    AddDay(1, {Row("hello\r", 1), Row("world\r")});
    AddDay(2, {Row("between\r")});
    AddDay(3, {Row("tail end\r")});
    auto target = MakeModel();
    // MakeModel adds the default themes, and this second reset leaves only theme 0. A count of
    // three afterwards thus shows that the themes were copied.
    target->Reset(false, false);
    model->CopyRangeTo(*target, {0, 0, 3}, {2, 0, 4});
    ASSERT_EQ(target->PageCount(), 3);
    EXPECT_EQ(Rows(target->GetPage(0)), "lo\r|world\r");
    EXPECT_EQ(target->GetRow(0, 0).KeyIds(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Rows(target->GetPage(1)), "between\r");
    // The copy stops after "tail", and a paragraph end is added so that the target closes its last
    // row.
    EXPECT_EQ(Rows(target->GetPage(2)), "tail\r");
    EXPECT_EQ(target->ThemeCount(), 3);
    EXPECT_EQ(target->GetPage(2).formattedWidth, 0);
}

TEST_F(ModelText, CopyRangeToWithAnEmptyRangeGivesTodayAndAllThemes) {
    AddDay(1, {Row("abc\r")});
    auto target = MakeModel();
    target->Reset(false, false);
    model->CopyRangeTo(*target, {0, 0, 1}, {0, 0, 1});
    ASSERT_EQ(target->PageCount(), 1);
    EXPECT_EQ(target->GetPage(0).date, Today());
    EXPECT_EQ(target->ThemeCount(), 3);
}

TEST_F(ModelText, CopyRangeToEndingAtColumnZeroGivesAnEmptyClosedRow) {
    AddDay(1, {Row("ab\r"), Row("cd\r")});
    auto target = MakeModel();
    target->Reset(false, false);
    model->CopyRangeTo(*target, {0, 0, 1}, {0, 1, 0});
    // The end at column 0 takes no character of the second row, yet that row is still copied as an
    // empty paragraph.
    EXPECT_EQ(Rows(target->GetPage(0)), "b\r|\r");
}

TEST_F(ModelText, CopyDateRange) {
    AddDay(1, {Row("a\r")});
    AddDay(2, {Row("b\r")});
    AddDay(4, {Row("d\r")});
    struct Case { int from, to; std::vector<std::string> days; };
    // Both dates are included, and days without a page are passed over, so 1 to 3 gives two pages.
    // A range that meets no page, or runs backwards, gives one empty page.
    const Case cases[] = {
        {2, 2, {"b\r"}},
        {1, 3, {"a\r", "b\r"}},
        {3, 3, {"\r"}},
        {4, 1, {"\r"}},
    };
    for (const Case& c : cases) {
        auto target = MakeModel();
        target->Reset(false, false);
        model->CopyDateRange(*target, MakeDayDate(2024, 5, c.from), MakeDayDate(2024, 5, c.to));
        ASSERT_EQ(target->PageCount(), static_cast<int>(c.days.size())) << c.from << "-" << c.to;
        for (int i = 0; i < target->PageCount(); ++i) EXPECT_EQ(Rows(target->GetPage(i)), c.days[static_cast<std::size_t>(i)]);
        EXPECT_EQ(target->ThemeCount(), 3);
    }
}

TEST_F(ModelText, ExtractThemeTextMakesOneParagraphPerRun) {
    AddDay(1, {ThemedRow("abcd\r", {0, 1, 1, 0, 0})});
    AddDay(2, {ThemedRow("bc\r", {1, 1, 1}), Row("none\r")});
    AddDay(3, {Row("plain\r")});
    AddDay(4, {ThemedRow("xy", {1, 0}), ThemedRow("z\r", {1, 1})});
    auto target = MakeModel();
    target->Reset(false, false);
    // A run that stops before the paragraph end gets a blank and "\r", so "bc" becomes "bc \r"; a
    // run that includes the "\r" is taken as it is. Rows and days without theme 1 add nothing,
    // which leaves three pages from four days.
    model->ExtractThemeText(*target, 1, MakeDayDate(2024, 1, 1), MakeDayDate(2024, 12, 31));
    ASSERT_EQ(target->PageCount(), 3);
    EXPECT_EQ(Rows(target->GetPage(0)), "bc \r");
    EXPECT_EQ(Rows(target->GetPage(1)), "bc\r");
    EXPECT_EQ(Rows(target->GetPage(2)), "x \r|z\r");
    EXPECT_EQ(target->GetPage(2).date, MakeDayDate(2024, 5, 4));
    for (const DiaryPage& page : target->pages)
        for (const DiaryRow& row : page.rows)
            for (const int theme : row.KeyIds()) EXPECT_EQ(theme, 0);
}

TEST_F(ModelText, ExtractThemeTextHonoursTheDateLimits) {
    for (int day = 1; day <= 4; ++day) AddDay(day, {Row("t\r", 2)});
    struct Case { int from, to; int pages; };
    // The last two ranges match no day, and their single page is the one for today, as the check
    // after the loop shows for reversed dates.
    const Case cases[] = {{2, 3, 2}, {4, 4, 1}, {3, 2, 1}, {5, 9, 1}};
    for (const Case& c : cases) {
        auto target = MakeModel();
        target->Reset(false, false);
        model->ExtractThemeText(*target, 2, MakeDayDate(2024, 5, c.from), MakeDayDate(2024, 5, c.to));
        EXPECT_EQ(target->PageCount(), c.pages) << c.from << "-" << c.to;
    }
    auto none = MakeModel();
    none->Reset(false, false);
    model->ExtractThemeText(*none, 2, MakeDayDate(2024, 5, 3), MakeDayDate(2024, 5, 2));
    EXPECT_EQ(none->GetPage(0).date, Today());
}

}  // namespace
}  // namespace veldrin::test
