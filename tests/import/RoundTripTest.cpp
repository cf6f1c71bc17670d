// A diary exported as Markdown and imported into an empty diary comes back with the same days and
// texts, whatever the date format its headings were written in.
#include "ImportTestUtil.h"
#include "TempDir.h"
#include "export/DiaryExport.h"
#include "import/MarkdownExport.h"

#include <Poco/DateTime.h>

namespace veldrin::test {
namespace {

using DateFormat = std::function<std::u16string(const CalendarDate&)>;

// Pads with zeros on the left up to width and never cuts: Digits(5, 2) gives "05" and Digits(2023,
// 1) gives "2023".
std::u16string Digits(int value, int width) {
    std::u16string text = Utf8ToUtf16(std::to_string(value));
    while (static_cast<int>(text.size()) < width) text.insert(text.begin(), u'0');
    return text;
}

// Month first and without padding: 13 January 2023 is "1/13/2023".
const DateFormat kUnitedStates = [](const CalendarDate& d) {
    return Digits(d.month, 1) + u"/" + Digits(d.day, 1) + u"/" + Digits(d.year, 4);
};
// Day first, padded to two digits: 13 January 2023 is "13.01.2023".
const DateFormat kGerman = [](const CalendarDate& d) {
    return Digits(d.day, 2) + u"." + Digits(d.month, 2) + u"." + Digits(d.year, 4);
};
const DateFormat kIso = [](const CalendarDate& d) {
    return Digits(d.year, 4) + u"-" + Digits(d.month, 2) + u"-" + Digits(d.day, 2);
};
// Qt's short date of the C locale, "d MMM yyyy".
const DateFormat kNamedMonth = [](const CalendarDate& d) {
    // Months count from 1 and the table from 0, hence the index d.month - 1.
    static constexpr std::u16string_view kMonths[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                      u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    return Digits(d.day, 1) + u" " + std::u16string(kMonths[d.month - 1]) + u" " + Digits(d.year, 4);
};
// A weekday, Russian month names and a constant word: only the month's name is the month.
const DateFormat kRussianWithWeekday = [](const CalendarDate& d) {
    // All but "мая" end in a dot, so a reader of these names has to cope with both forms.
    static constexpr std::u16string_view kMonths[] = {u"янв.", u"февр.", u"мар.", u"апр.", u"мая", u"июн.",
                                                      u"июл.", u"авг.", u"сент.", u"окт.", u"нояб.", u"дек."};
    // The table starts with Sunday because Poco's dayOfWeek gives 0 for Sunday. 5 March 2025, a
    // Wednesday, has index 3 and is written "ср, 5 мар. 2025 г."
    static constexpr std::u16string_view kDays[] = {u"вс", u"пн", u"вт", u"ср", u"чт", u"пт", u"сб"};
    const int weekday = Poco::DateTime(d.year, d.month, d.day).dayOfWeek();
    return std::u16string(kDays[weekday]) + u", " + Digits(d.day, 1) + u" " + std::u16string(kMonths[d.month - 1]) +
           u" " + Digits(d.year, 4) + u" г.";
};

// Adds the "\r" that ends each row, so callers pass bare text. An empty string becomes an empty
// paragraph, and no row has a theme.
DiaryPage PageOf(int year, int month, int day, const std::vector<std::u16string>& paragraphs) {
    DiaryPage page(MakeDayDate(year, month, day));
    for (const std::u16string& paragraph : paragraphs) page.rows.emplace_back(paragraph + u"\r", ThemeRuns());
    return page;
}

// Text that Markdown would read as markup, blanks it would swallow, and characters beyond one unit.
std::unique_ptr<DiaryModel> TrickyDiary() {
    // The model has no storage, as it is only exported and never saved. Its pages are added in the
    // order of their dates.
    auto diary = std::make_unique<DiaryModel>(nullptr);
    diary->Reset(false, true);
    diary->pages.push_back(PageOf(2023, 1, 5, {u"# not a heading", u"## 12/24/2023 not a day either",
                                               u"  two leading blanks", u"   ", u"ends with blanks   "}));
    diary->pages.push_back(PageOf(2023, 1, 13, {u"1. not a list", u"2) nor this", u"- dash", u"+ plus", u"= equals",
                                                u"> no quote", u"a *star*, _under_, \\ a backslash, `code`"}));
    diary->pages.push_back(PageOf(2024, 2, 29, {u"&nbsp; typed as it is, <b>no tags</b> & more", u"[not](a link) | ~ ~",
                                                u"Тема: привет 😀 — 日本語", u"\u00A0leading no-break space"}));
    // Index 1 is the page of 13 January, so the theme lies on the start of "1. not a list".
    diary->GetPage(1).rows[0].SetKeyIds(0, 5, 1);  // themes are not Markdown's: only the text comes back
    return diary;
}

// Exports the diary with headings in one date format and imports the file with what is known of
// another, or the same. Returns null when the import fails, so callers check the result before
// using it.
std::unique_ptr<DiaryModel> RoundTrip(const DiaryModel& diary, const DateFormat& written, const HeadingDates& reading) {
    const TempDir dir;
    ExportOptions options;
    options.format = ExportFormat::Markdown;
    // The title holds a number like a year. It must not turn into a day or into text, since
    // callers compare all days and texts.
    options.title = u"My diary 2023";
    options.dateText = written;
    std::string error;
    // EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in
    // a function that returns one.
    EXPECT_TRUE(WriteExportFile(dir.File("diary.md"), ExportDiary(diary, options), error)) << error;
    ImportOptions importOptions;
    importOptions.headingDates = reading;
    // The name "diary.md" holds no date, so the days can only come from the headings inside the
    // file.
    const ImportOutcome read = Read(ImportFormat::DatedFiles, dir.File("diary.md"), importOptions);
    EXPECT_EQ(read.status, ImportOutcome::Status::Read) << Utf16ToUtf8(ImportErrorText(read.error));
    return read.status == ImportOutcome::Status::Read ? std::move(const_cast<ImportOutcome&>(read).diary) : nullptr;
}

// What the importer knows of the dates is worked out from the very function that wrote them. Both
// diaries go through DayTexts, so a lost blank, backslash or paragraph in any of the five formats
// shows as a difference.
TEST(RoundTrip, ExportedMarkdownComesBackAsTheSameDaysAndTexts) {
    const auto diary = TrickyDiary();
    for (const auto& [format, order] :
         {std::pair{kUnitedStates, DateOrder::MonthDayYear}, std::pair{kGerman, DateOrder::DayMonthYear},
          std::pair{kIso, DateOrder::YearMonthDay}, std::pair{kNamedMonth, DateOrder::DayMonthYear},
          std::pair{kRussianWithWeekday, DateOrder::DayMonthYear}}) {
        const HeadingDates dates = HeadingDatesOf(format);
        ASSERT_EQ(dates.order, order);
        const auto back = RoundTrip(*diary, format, dates);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->InvariantViolation(), "");
        EXPECT_EQ(DayTexts(*back), DayTexts(*diary));
    }
}

// "1/5/2023" alone could be 5 January or 1 May. "1/13/2023" and "2/29/2024" fit only with the
// month first, and that order then has to hold for the whole file, against the German order passed
// in.
TEST(RoundTrip, HeadingsInAnotherDesktopsDateOrderAreStillRead) {
    // Written with United States dates, read where the short date is German: the 13th tells the order.
    const auto back = RoundTrip(*TrickyDiary(), kUnitedStates, HeadingDatesOf(kGerman));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(DayTexts(*back), DayTexts(*TrickyDiary()));
}

// Paragraphs are parted by blank lines in Markdown, so an empty one between two others leaves no
// trace. A paragraph of blanks is different: TrickyDiary has one and it does come back.
TEST(RoundTrip, EmptyParagraphsAreWhatMarkdownCannotKeep) {
    auto diary = std::make_unique<DiaryModel>(nullptr);
    diary->Reset(false, false);
    diary->pages.push_back(PageOf(2023, 3, 1, {u"before", u"", u"after"}));
    const auto back = RoundTrip(*diary, kIso, HeadingDatesOf(kIso));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(DayTexts(*back), (std::map<std::string, std::string>{{"2023-03-01", "before\nafter"}}));
}

TEST(RoundTrip, HowTheUsersShortDateWritesADay) {
    // Without a function, or with one whose text holds no date, the order falls back to day,
    // month, year.
    EXPECT_EQ(HeadingDatesOf(nullptr).order, DateOrder::DayMonthYear);
    EXPECT_EQ(HeadingDatesOf([](const CalendarDate&) { return std::u16string(u"Tuesday"); }).order, DateOrder::DayMonthYear);
    EXPECT_EQ(HeadingDatesOf([](const CalendarDate& d) {
                  return Digits(d.year, 4) + u"/" + Digits(d.month, 2) + u"/" + Digits(d.day, 2);
              }).order,
              DateOrder::YearMonthDay);
    const HeadingDates russian = HeadingDatesOf(kRussianWithWeekday);
    // Index 10 is November: the dot of "нояб." is not kept in the name. Index 4 is May, which is
    // written without one.
    EXPECT_EQ(Utf16ToUtf8(russian.monthNames[10]), "нояб");
    EXPECT_EQ(Utf16ToUtf8(russian.monthNames[4]), "мая");
    // The weekday and the closing "г." are passed over, and "мар." is found as month 3 although
    // its stored name may differ by the dot.
    const std::optional<CalendarDate> read = ReadHeadingDate(u"ср, 5 мар. 2025 г.", russian, russian.order);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->month, 3);
    EXPECT_TRUE(ReadHeadingDate(u"5 March 2025", HeadingDates(), DateOrder::DayMonthYear)) << "English names always";
    // The text has the right form but February has no 30th, so the result is empty rather than a
    // date moved into March.
    EXPECT_FALSE(ReadHeadingDate(u"30 Feb 2025", HeadingDates(), DateOrder::DayMonthYear));
}

}  // namespace
}  // namespace veldrin::test
