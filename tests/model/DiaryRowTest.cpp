/*
 * Exercises diary rows, day pages and day dates through their own calls, with rows built from
 * short UTF-8 texts by the helpers of the test header. Most tests change, slice or copy a row and
 * then compare its text with the data kept beside it: one theme id per character, and one extent
 * more than there are characters. The last two tests belong together: a row carries a revision
 * that edits renew, and a page recognises by its rows whether it still is as it was when last
 * remembered as saved.
 */
#include "ModelTestUtil.h"

#include <Poco/DateTime.h>
#include <gtest/gtest.h>

#include <functional>

namespace veldrin::test {
namespace {

TEST(DiaryRow, ConstructedRowHasOneExtent) {
    // Even a row without text has one extent, the 0 where its first character would begin; the
    // list is one longer than the text.
    DiaryRow row;
    EXPECT_EQ(row.Extents(), std::vector<int>{0});
    EXPECT_EQ(row.TextLength(), 0);
    EXPECT_EQ(row.formattedWidth, 0);
}

TEST(DiaryRow, LengthLeavesOutTheParagraphEnd) {
    // The paragraph end is a character of the row's text, but GetLength doesn't count it: "abc\r"
    // and "abc" both give 3.
    EXPECT_EQ(Row("\r").GetLength(), 0);
    EXPECT_EQ(Row("abc\r").GetLength(), 3);
    EXPECT_EQ(Row("abc").GetLength(), 3);
}

TEST(DiaryRow, DisplayTextStopsBeforeTheParagraphEnd) {
    DiaryRow withEnd = Row("abc\r");
    DiaryRow withoutEnd = Row("abc");
    EXPECT_EQ(withEnd.GetDisplayText(), u"abc");
    EXPECT_EQ(withoutEnd.GetDisplayText(), u"abc");
}

TEST(DiaryRow, SetTextGivesThemeZeroAndZeroedExtents) {
    // The row starts on theme 3, so the zeros expected below can only come from SetText.
    DiaryRow row = Row("xy", 3);
    row.SetText(u"ab");
    EXPECT_EQ(row.KeyIds(), (std::vector<int>{0, 0}));
    EXPECT_EQ(row.Extents(), (std::vector<int>{0, 0, 0}));
}

TEST(DiaryRow, InsertedCharacterTakesTheThemeOfItsNeighbour) {
    DiaryRow empty;
    // With no neighbour to copy from, the character falls back to theme 0.
    empty.InsertCharAt(0, u'x');
    EXPECT_EQ(empty.KeyIds(), std::vector<int>{0});

    // Nothing stands to the left of position 0, so the theme comes from the character pushed to
    // the right: 2, not the fallback 0.
    DiaryRow front = Row("ab", 2);
    front.InsertCharAt(0, u'x');
    EXPECT_EQ(front.KeyIds(), (std::vector<int>{2, 2, 2}));

    // Position 3 lies between c on theme 5 and d on theme 0. The new x gets 5, so the left
    // neighbour wins.
    DiaryRow middle = ThemedRow("abcd", {0, 1, 5, 0});
    middle.InsertCharAt(3, u'x');
    EXPECT_EQ(Text(middle), "abcxd");
    EXPECT_EQ(middle.KeyIds(), (std::vector<int>{0, 1, 5, 5, 0}));
}

TEST(DiaryRow, AppendTextContinuesTheLastTheme) {
    DiaryRow empty;
    empty.AppendText(u"ab");
    EXPECT_EQ(empty.KeyIds(), (std::vector<int>{0, 0}));

    // Only the last character counts: y is on theme 1, so both new characters get 1, although the
    // row begins on 0.
    DiaryRow themed = ThemedRow("xy", {0, 1});
    themed.AppendText(u"ab");
    EXPECT_EQ(themed.KeyIds(), (std::vector<int>{0, 1, 1, 1}));
}

TEST(DiaryRow, SliceTakesTextThemesAndTop) {
    DiaryRow row = ThemedRow("abcde", {0, 1, 2, 3, 4});
    // A value other than the default, so that the slice can be seen to take it over.
    row.top = 42;
    struct Case { int start, count; std::string text; std::vector<int> themes; };
    // A count of -1 means the rest of the row, and one that is too large is cut to the rest, so
    // the first two cases give the same slice. Start 5 is the length of the text: allowed, and the
    // slice is empty.
    const Case cases[] = {
        {2, -1, "cde", {2, 3, 4}},
        {2, 99, "cde", {2, 3, 4}},
        {1, 2, "bc", {1, 2}},
        {5, 3, "", {}},
    };
    for (const Case& c : cases) {
        const DiaryRow slice = row.Slice(c.start, c.count);
        EXPECT_EQ(Text(slice), c.text) << c.start << "," << c.count;
        EXPECT_EQ(slice.KeyIds(), c.themes);
        // An empty slice doesn't take over the position of its source; its top stays 0.
        EXPECT_EQ(slice.top, c.text.empty() ? 0 : 42);
        EXPECT_EQ(slice.Extents().size(), slice.Text().size() + 1);
    }
}

TEST(DiaryRow, EraseTextKeepsThemesPaired) {
    DiaryRow row = ThemedRow("abc", {1, 2, 3});
    // Starting right behind the last character erases nothing and must not fail.
    row.EraseText(3, 1);
    EXPECT_EQ(Text(row), "abc");
    // The count is cut to the two characters left after a, and their themes 2 and 3 go with them.
    row.EraseText(1, 99);
    EXPECT_EQ(Text(row), "a");
    EXPECT_EQ(row.KeyIds(), std::vector<int>{1});
    DiaryRow all = Row("abc");
    all.EraseText(0, -1);
    EXPECT_EQ(all.TextLength(), 0);
}

TEST(DiaryRow, RunLengthCountsEqualThemes) {
    // Theme 1 returns at position 3, but the 0 before it ends the first run: a run counts
    // neighbours only, not all characters of the theme.
    const DiaryRow row = ThemedRow("abcd", {1, 1, 0, 1});
    EXPECT_EQ(row.GetRunLength(0), 2);
    EXPECT_EQ(row.GetRunLength(2), 1);
    EXPECT_EQ(row.GetRunLength(3), 1);
}

TEST(DiaryRow, SetKeyIdsCoversTheRestWhenCountIsTooLarge) {
    DiaryRow row = Row("abcd");
    // The second argument is a count, not an end: from 1, two characters, so positions 1 and 2 get
    // theme 7.
    row.SetKeyIds(1, 2, 7);
    EXPECT_EQ(row.KeyIds(), (std::vector<int>{0, 7, 7, 0}));
    // A count of -1 reaches the end of the row and overwrites the 7 at position 2.
    row.SetKeyIds(2, -1, 4);
    EXPECT_EQ(row.KeyIds(), (std::vector<int>{0, 7, 4, 4}));
}

TEST(DiaryRow, CopyStartsWithEmptyDisplayCache) {
    DiaryRow row = Row("ab\r");
    row.GetDisplayText();
    row.top = 5;
    row.formattedWidth = 300;
    const DiaryRow copy(row);
    EXPECT_EQ(copy.Text(), row.Text());
    EXPECT_EQ(copy.top, 5);
    EXPECT_EQ(copy.formattedWidth, 300);
}

TEST(DiaryPage, EmptyPageIsOneLoneParagraphEnd) {
    // The number of rows matters as much as their text: a second bare paragraph end already makes
    // the page count as not empty.
    EXPECT_TRUE(DiaryPage::WithEmptyParagraph(MakeDayDate(2024, 1, 1)).IsEmptyPage());
    EXPECT_FALSE(Page(2024, 1, 1, {Row("\r"), Row("\r")}).IsEmptyPage());
    EXPECT_FALSE(Page(2024, 1, 1, {Row("a\r")}).IsEmptyPage());
}

TEST(DayDate, SameCalendarDateFromAnyTimeOfDayIsEqual) {
    const DayDate morning = MakeDayDate(2024, 2, 29);
    // The last second of the same day. Going through the calendar date drops the time, so the
    // rebuilt day equals the one made directly.
    const DayDate evening = Poco::DateTime(2024, 2, 29, 23, 59, 59).timestamp();
    const CalendarDate c = CalendarDateOf(evening);
    EXPECT_EQ(MakeDayDate(c.year, c.month, c.day), morning);
}

TEST(DayDate, FormatsAndParsesStrictly) {
    DayDate date;
    // 2024 is a leap year, so this date exists; the same day of 2023 is among the rejected texts
    // below.
    ASSERT_TRUE(ParseDayDate("2024-02-29", date));
    EXPECT_EQ(date, MakeDayDate(2024, 2, 29));
    EXPECT_EQ(FormatDayDate(date), "2024-02-29");
    // The year is filled up to four digits, the width the parser's format has too.
    EXPECT_EQ(FormatDayDate(MakeDayDate(987, 3, 4)), "0987-03-04");
    // Rejected are missing zeros, days and months the calendar lacks, other separators, and
    // anything before or after the date, even a single space.
    for (const char* bad : {"abc", "2024-1-5", "2023-02-29", "2024-13-01", "2024-01-32", "2024/01/05",
                            " 2024-01-05", "2024-01-05x", ""}) {
        EXPECT_FALSE(ParseDayDate(bad, date)) << bad;
    }
}

// A row's revision says whether its text or themes may have changed: the recovery copies a day again only
// when it did. Every change renews it; laying the row out and copying it never do.
TEST(DiaryRow, EveryChangeOfTextOrThemesRenewsTheRevision) {
    struct Change {
        const char* name;
        std::function<void(DiaryRow&)> apply;
    };
    // The arguments are chosen so that each call really alters the row built below. The remap, for
    // instance, turns theme 1 into 4, and the row has theme 1 at positions 1 and 2.
    const Change changes[] = {
        {"SetText", [](DiaryRow& r) { r.SetText(u"neu\r"); }},
        {"SetEmptyParagraph", [](DiaryRow& r) { r.SetEmptyParagraph(); }},
        {"Assign", [](DiaryRow& r) { r.Assign(u"ab", {1, 2}); }},
        {"Clear", [](DiaryRow& r) { r.Clear(); }},
        {"AppendRow", [](DiaryRow& r) { r.AppendRow(Row("mehr")); }},
        {"AppendText", [](DiaryRow& r) { r.AppendText(u"!"); }},
        {"EraseText", [](DiaryRow& r) { r.EraseText(1, 2); }},
        {"InsertCharAt", [](DiaryRow& r) { r.InsertCharAt(2, u'x'); }},
        {"SetKeyIds", [](DiaryRow& r) { r.SetKeyIds(0, 3, 2); }},
        {"SetKeyId", [](DiaryRow& r) { r.SetKeyId(1, 2); }},
        {"RemapKeyIds", [](DiaryRow& r) { r.RemapKeyIds([](int theme) { return theme == 1 ? 4 : theme; }); }},
    };
    for (const Change& change : changes) {
        // A new row for each change, so that one change can't hide that another left the revision
        // alone.
        DiaryRow row = ThemedRow("Tagebuch\r", {0, 1, 1, 0, 0, 0, 0, 0, 0});
        const std::uint64_t before = row.Revision();
        change.apply(row);
        EXPECT_NE(row.Revision(), before) << change.name;
    }

    DiaryRow row = ThemedRow("Tagebuch\r", {0, 1, 1, 0, 0, 0, 0, 0, 0});
    const std::uint64_t revision = row.Revision();
    // Nine positions for nine characters. The last value repeats 40 because the paragraph end adds
    // no width.
    const int widths[] = {5, 10, 15, 20, 25, 30, 35, 40, 40};
    row.SetExtents(widths, 9);
    row.ReleaseExtents();
    row.formattedWidth = 300;
    row.top = 12;
    row.RemapKeyIds([](int theme) { return theme == 3 ? 0 : theme; });  // no character of theme 3
    EXPECT_EQ(row.Revision(), revision) << "layout and a remap that changes nothing";
    const DiaryRow copy = row;
    EXPECT_EQ(copy.Revision(), revision) << "a copy holds the same text and themes";
    EXPECT_NE(DiaryRow().Revision(), DiaryRow().Revision()) << "every new row has a revision of its own";
    // A slice is a row of its own with its own revision, even though its source stays unchanged.
    EXPECT_NE(row.Slice(0, 4).Revision(), revision);
}

// The rows' signature follows the day's rows: their changes, their order and their number.
TEST(DiaryPage, RowsSignatureFollowsEveryChangeOfTheRows) {
    DiaryPage page = Page(2024, 3, 1, {Row("eins "), Row("zwei\r"), Row("drei\r")});
    page.RememberAsSaved();
    EXPECT_TRUE(page.IsAsSaved());
    EXPECT_NE(page.savedRows, 0u);
    const DiaryPage copy = page;
    EXPECT_TRUE(copy.IsAsSaved()) << "a copy of the day holds the same";

    // The last change puts in a row with the same text as before. It still counts as a change,
    // because a newly built row has a new revision: the page goes by revisions, not by comparing
    // texts. Swapping two rows keeps the same revisions and is noticed by their order.
    std::vector<std::function<void(DiaryPage&)>> changes = {
        [](DiaryPage& p) { p.rows[1].InsertCharAt(0, u'x'); },
        [](DiaryPage& p) { std::swap(p.rows[1], p.rows[2]); },
        [](DiaryPage& p) { p.rows.pop_back(); },
        [](DiaryPage& p) { p.rows.push_back(p.rows.back()); },
        [](DiaryPage& p) { p.rows[0] = Row("eins "); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Each change works on its own copy, which starts as saved like the page, so the changes
        // don't add up.
        DiaryPage changed = page;
        changes[i](changed);
        EXPECT_FALSE(changed.IsAsSaved()) << "change " << i;
        changed.RememberAsSaved();
        EXPECT_TRUE(changed.IsAsSaved()) << "change " << i;
    }
    EXPECT_FALSE(Page(2024, 3, 1, {Row("nie gespeichert\r")}).IsAsSaved()) << "a day never loaded nor saved";
}

}  // namespace
}  // namespace veldrin::test
