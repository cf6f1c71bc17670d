// What the preview says before anything is merged, and how read entries become a diary's days.
#include "ImportTestUtil.h"
#include "import/DiaryBuilder.h"

namespace veldrin::test {
namespace {

// Four imported days have text: 3, 4, 9 and 20 May. The open diary has text on the 3rd alone, an
// empty page on the 9th and a page on the 10th that the import lacks, so just one day counts as
// already here.
TEST(ImportPreview, CountsTheDaysWithTextAndThoseAlreadyHere) {
    DiaryBuilder builder;
    for (const int day : {3, 4, 9, 20}) {
        builder.BeginEntry(MakeDayDate(2022, 5, day));
        builder.AddParagraph(u"imported");
    }
    builder.BeginEntry(MakeDayDate(2022, 5, 30));  // an entry without text is no day
    const auto imported = builder.Finish();

    DiaryModel open(nullptr);
    open.Reset(false, true);
    open.AddPage(MakeDayDate(2022, 5, 3));
    open.GetPage(0).rows = {DiaryRow(u"already written\r", ThemeRuns())};
    open.AddPage(MakeDayDate(2022, 5, 9));  // an empty page, as today's page starts: not text here yet
    open.AddPage(MakeDayDate(2022, 5, 10));

    const ImportPreview preview = PreviewImport(*imported, open);
    EXPECT_EQ(preview.days, 4);
    EXPECT_EQ(FormatDayDate(preview.first), "2022-05-03");
    EXPECT_EQ(FormatDayDate(preview.last), "2022-05-20");
    EXPECT_EQ(preview.alreadyHere, 1);

    // A diary without pages has no first or last day to show, so only the count of zero is
    // checked.
    DiaryModel nothing(nullptr);
    nothing.Reset(false, false);
    EXPECT_EQ(PreviewImport(nothing, open).days, 0);
}

// The second argument of BeginEntry orders entries within a day: 10 was added after 20 but comes
// out first. A blank line parts the two entries.
TEST(DiaryBuilder, EntriesJoinTheirDayInOrderAsPastedTextWould) {
    DiaryBuilder builder;
    const DayDate day = MakeDayDate(2020, 1, 1);
    builder.BeginEntry(day, 20);
    // Blank lines at either end of an entry's text are dropped, while the one between entries
    // comes from the builder.
    builder.AddLines(u"\r\nevening\r\n\r\n");
    builder.BeginEntry(day, 10);
    // The tab becomes four spaces and the control character U+0007 disappears, as the expected day
    // text shows.
    builder.AddParagraph(u"\tmorning\u0007 bell");
    const int tag = builder.Theme(u"Walk");
    EXPECT_EQ(builder.Theme(u"WALK"), tag) << "one theme, whatever the case";
    // The span starts at character 2 and is 4 long, which covers "walk" in "a walk". ThemesOver
    // then gives an empty name for "a ", a bar, and "Walk".
    builder.AddParagraph(u"a walk", {ThemeSpan{2, 4, tag}});
    const auto diary = builder.Finish();
    ASSERT_EQ(diary->PageCount(), 1);
    EXPECT_EQ(diary->InvariantViolation(), "");
    EXPECT_EQ(DayTexts(*diary).at("2020-01-01"), "    morning bell\na walk\n\nevening");
    EXPECT_EQ(ThemesOver(*diary, "2020-01-01", "a walk"), "|Walk");
    EXPECT_EQ(Utf16ToUtf8(diary->keyGroups.at(tag).name), "Walk");
}

}  // namespace
}  // namespace veldrin::test

namespace veldrin::test {
namespace {

// Names are matched whatever their case: "urgent" becomes "Urgent", while "travel" has no
// counterpart in the open diary and keeps its spelling. The imported diary is changed in place and
// its theme ids stay as they were.
TEST(MatchThemeNames, ImportedThemesTakeTheOpenDiarysSpellingOfTheirName) {
    DiaryBuilder builder;
    builder.BeginEntry(MakeDayDate(2022, 5, 3));
    builder.AddParagraph(u"#urgent #travel", {ThemeSpan{0, 7, builder.Theme(u"urgent")}, ThemeSpan{8, 7, builder.Theme(u"travel")}});
    const auto imported = builder.Finish();
    DiaryModel open(nullptr);
    open.Reset(false, true);  // "Main text", "Urgent", "Special"
    MatchThemeNames(*imported, open);
    EXPECT_EQ(Utf16ToUtf8(imported->keyGroups.at(1).name), "Urgent");
    EXPECT_EQ(Utf16ToUtf8(imported->keyGroups.at(2).name), "travel");
    EXPECT_EQ(Utf16ToUtf8(imported->keyGroups.at(0).name), "Main text");
}

}  // namespace
}  // namespace veldrin::test
