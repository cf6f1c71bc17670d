// This day in past years: the same month and day in every earlier year with a page, the most recent
// first, each with its first line.
#include "../model/ModelTestUtil.h"
#include "statistics/PastYears.h"

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {

// Gives each entry as "date first line" and checks on the way that entry.day, used as a page
// index, leads to the page with that date.
std::vector<std::string> Listed(const DiaryModel& model, const DayDate& date) {
    std::vector<std::string> lines;
    for (const PastYearEntry& entry : DaysInPastYears(model, date)) {
        EXPECT_TRUE(model.GetPage(entry.day).date == entry.date);
        lines.push_back(FormatDayDate(entry.date) + " " + Utf16ToUtf8(entry.firstLine));
    }
    return lines;
}

TEST(PastYears, ListTheSameDayOfEveryEarlierYearWithAPageMostRecentFirst) {
    auto model = MakeModel();
    model->pages.push_back(Page(2019, 3, 14, {Row("Pi day\r")}));
    model->pages.push_back(Page(2020, 3, 13, {Row("The day before\r")}));
    // This year is missing from the results: a page with only white space is not listed, even
    // though its date matches.
    model->pages.push_back(Page(2021, 3, 14, {Row(" \r"), Row("\r")}));  // nothing written
    // The empty first paragraph is passed over. The next one is joined from its three rows and
    // trimmed at both ends, giving "second paragraph".
    model->pages.push_back(Page(2022, 3, 14, {Row("\r"), Row("  "), Row("second "), Row("paragraph  \r")}));
    model->pages.push_back(Page(2024, 3, 14, {Row("Today\r")}));
    model->pages.push_back(Page(2025, 3, 14, {Row("Next year\r")}));
    EXPECT_EQ(Listed(*model, MakeDayDate(2024, 3, 14)),
              (std::vector<std::string>{"2022-03-14 second paragraph", "2019-03-14 Pi day"}));
    // Seen from 2026, the four are 2025, 2024, 2022 and 2019; the given year and later ones do not
    // count.
    EXPECT_EQ(Listed(*model, MakeDayDate(2026, 3, 14)).size(), 4u);
    EXPECT_TRUE(Listed(*model, MakeDayDate(2019, 3, 14)).empty());
    EXPECT_TRUE(Listed(*MakeModel(), MakeDayDate(2019, 3, 14)).empty());
}

// February 28 and March 1 do not stand in for the missing day in other years.
TEST(PastYears, TheTwentyNinthOfFebruaryIsFoundInLeapYearsOnly) {
    auto model = MakeModel();
    model->pages.push_back(Page(2016, 2, 29, {Row("leap\r")}));
    model->pages.push_back(Page(2019, 2, 28, {Row("not leap\r")}));
    model->pages.push_back(Page(2019, 3, 1, {Row("march\r")}));
    EXPECT_EQ(Listed(*model, MakeDayDate(2020, 2, 29)), (std::vector<std::string>{"2016-02-29 leap"}));
}

TEST(PastYears, ALongFirstLineIsShortenedOnACharacterBoundary) {
    // The emoji's two UTF-16 units take the last two places within the limit. Room for the
    // ellipsis has to be made, and cutting one unit would split the pair, so the whole pair goes.
    // What remains is kLongestFirstLine - 2 times "x" plus the ellipsis, one unit short of the
    // limit.
    DiaryPage page = Page(2020, 1, 1, {Row(std::string(kLongestFirstLine - 2, 'x') + "\xF0\x9F\x91\x8D tail\r")});
    const std::u16string line = FirstLineOf(page);
    EXPECT_EQ(line.size(), static_cast<std::size_t>(kLongestFirstLine) - 1);
    EXPECT_EQ(line.back(), u'\u2026');
    EXPECT_EQ(line[line.size() - 2], u'x') << "the surrogate pair is not cut in two";
}

}  // namespace
}  // namespace veldrin::test
