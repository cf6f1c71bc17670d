// A diary's figures: written days, totals per year and month, streaks, themes; counting in slices
// gives what counting at once gives; on a generated diary of years the totals agree with a count made
// day by day through the break iterator.
#include "../model/ModelTestUtil.h"
#include "DiaryGenerator.h"
#include "statistics/DiaryStatistics.h"
#include "statistics/WordCount.h"

#include <gtest/gtest.h>

namespace veldrin {

// Stands in the namespace veldrin, outside the tests' own, because argument-dependent lookup
// searches the namespace of Totals.
inline void PrintTo(const Totals& t, std::ostream* out) {
    *out << "{" << t.days << " days, " << t.words << " words, " << t.characters << " characters}";
}

}  // namespace veldrin

namespace veldrin::test {
namespace {

DiaryPage DayOf(int year, int month, int day, const char* text) { return Page(year, month, day, {Row(text)}); }

class Statistics : public ::testing::Test {
protected:
    void SetUp() override {
        // The first four pages are consecutive written days across a year's end, and the blank
        // page of January 3 breaks the run. "!" makes January 4 a written day with one character
        // but no word. A "\r" ends a paragraph, so "Rain " and "again\r" are two rows of one
        // paragraph.
        model = MakeModel();
        model->pages.push_back(DayOf(2023, 12, 30, "Last days of the year.\r"));
        model->pages.push_back(DayOf(2023, 12, 31, "Fireworks\r"));
        model->pages.push_back(DayOf(2024, 1, 1, "New year, new \r"));
        model->pages.push_back(Page(2024, 1, 2, {Row("Rain "), Row("again\r"), Row("\r")}));
        model->pages.push_back(DayOf(2024, 1, 3, " \r"));  // a page with nothing written
        model->pages.push_back(DayOf(2024, 1, 4, "!\r"));
        model->pages.push_back(DayOf(2024, 2, 10, "Пишу по-русски\r"));
    }

    std::unique_ptr<DiaryModel> model;
};

TEST_F(Statistics, CountsWrittenDaysWordsAndCharactersInAllPerYearAndPerMonth) {
    const DiaryStatistics stats = ComputeStatistics(*model, MakeDayDate(2024, 3, 1));
    // 5 + 1 + 3 + 2 + 0 + 3 words ("по-русски" is two); the blank page is not a day written.
    EXPECT_EQ(stats.all, (Totals{6, 14, 22 + 9 + 14 + 10 + 1 + 14}));
    // The years split the whole without remainder: 31 + 39 = 70 characters and 6 + 8 = 14 words.
    // The lone blank on January 3 is in none of these sums.
    EXPECT_EQ(stats.years.at(2023), (Totals{2, 6, 31}));
    EXPECT_EQ(stats.years.at(2024), (Totals{4, 8, 39}));
    EXPECT_EQ(stats.months.at({2024, 1}), (Totals{3, 5, 25}));
    EXPECT_EQ(stats.months.at({2024, 2}), (Totals{1, 3, 14}));
    // A month without pages has no entry at all, so at() on it would throw.
    EXPECT_EQ(stats.months.count({2024, 3}), 0u);
    EXPECT_DOUBLE_EQ(stats.AverageWords(), 14.0 / 6);
    // The blank page still has its entry among the days, marked as not written, whereas a date
    // without a page gives a null pointer.
    ASSERT_EQ(stats.days.size(), 7u);
    EXPECT_FALSE(stats.days[4].written);
    EXPECT_EQ(stats.Day(MakeDayDate(2024, 1, 2))->words, 2) << "a word wrapped across rows counts once";
    EXPECT_EQ(stats.Day(MakeDayDate(2024, 1, 5)), nullptr);
}

TEST_F(Statistics, TheLongestStreakRunsOverTheYearsEndAndTheCurrentOneEndsTodayOrYesterday) {
    struct Case {
        DayDate today;
        int current;
    };
    // With February 10 as the last written day, the streak still counts on the 11th and is gone on
    // the 12th. On January 3 the page is blank, but the run of four that ended the day before is
    // still current. The longest streak is the same for every today.
    for (const Case& c : {Case{MakeDayDate(2024, 2, 10), 1}, Case{MakeDayDate(2024, 2, 11), 1},
                          Case{MakeDayDate(2024, 2, 12), 0}, Case{MakeDayDate(2024, 1, 3), 4}}) {
        const DiaryStatistics stats = ComputeStatistics(*model, c.today);
        EXPECT_EQ(stats.longest.days, 4);
        EXPECT_TRUE(stats.longest.first == MakeDayDate(2023, 12, 30));
        EXPECT_TRUE(stats.longest.last == MakeDayDate(2024, 1, 2));
        EXPECT_EQ(stats.current.days, c.current) << FormatDayDate(c.today);
    }
}

TEST_F(Statistics, ThemesCountTheirMarkedCharactersAndDays) {
    model->pages[0].rows[0].SetKeyIds(0, 4, 2);          // "Last"
    // A length of -1 marks to the end of the row, including the "\r", which the figures leave out:
    // 4 for "Last" and 5 for "again" make the 9 characters of theme 2.
    model->pages[3].rows[1].SetKeyIds(0, -1, 2);         // "again" and its paragraph end
    model->pages[3].rows[0].SetKeyIds(0, 4, 1);          // "Rain"
    const DiaryStatistics stats = ComputeStatistics(*model, MakeDayDate(2024, 3, 1));
    ASSERT_EQ(stats.themes.size(), 2u) << "every theme but the plain one, marked or not";
    EXPECT_EQ(stats.themes[0].themeId, 1);
    EXPECT_EQ(stats.themes[0].characters, 4);
    EXPECT_EQ(stats.themes[0].days, 1);
    EXPECT_EQ(stats.themes[1].themeId, 2);
    EXPECT_EQ(stats.themes[1].characters, 9);
    EXPECT_EQ(stats.themes[1].days, 2);
    EXPECT_EQ(stats.Day(MakeDayDate(2024, 1, 2))->ThemeCharacters(2), 5);
}

TEST_F(Statistics, CountingInSlicesGivesTheCountMadeAtOnceAndStopsWhenTheDiaryChanged) {
    StatisticsCounter counter;
    counter.Start(*model);
    // The deadline has always passed, yet each call must count one day or the loop would not end.
    // With seven pages, six calls return false and the seventh returns true, which the counter
    // does not include.
    int slices = 0;
    while (!counter.Advance(*model, StatisticsCounter::Clock::time_point::min())) ++slices;
    EXPECT_EQ(slices, 6) << "one day per slice when the deadline has passed";
    EXPECT_EQ(counter.Result(*model, MakeDayDate(2024, 3, 1)).all,
              ComputeStatistics(*model, MakeDayDate(2024, 3, 1)).all);
    counter.Start(*model);
    // The page is added after Start, so the running count no longer fits the model. Advance gives
    // up even with unlimited time, and the count is not done.
    model->AddPage(MakeDayDate(2025, 1, 1));
    EXPECT_FALSE(counter.Advance(*model, StatisticsCounter::Clock::time_point::max()));
    EXPECT_FALSE(counter.IsDone());
}

TEST(StatisticsOfYears, AgreeWithADayByDayCountThroughTheBreakIterator) {
    auto model = MakeModel();
    GenerateDiary(*model, DiaryShape{800, 1500, 7, 2019});
    // Taking the last page's date as today lets the current streak reach the end of the diary, so
    // it equals the longest.
    const DiaryStatistics stats = ComputeStatistics(*model, model->GetLastDate());
    WordCounter reference;
    long long words = 0;
    long long characters = 0;
    for (const DiaryPage& page : model->pages) {
        std::u16string text;
        // Rows are joined before counting, because a word can run over the end of a row; pages are
        // kept apart.
        for (const DiaryRow& row : page.rows) text += row.Text();
        words += static_cast<long long>(reference.WordsByIterator(text).size());
        // Skipping low surrogates counts a surrogate pair once, by its first half.
        for (const char16_t unit : text) characters += unit != u'\r' && !(unit >= 0xDC00 && unit <= 0xDFFF);
    }
    EXPECT_EQ(stats.all.days, 800);
    EXPECT_EQ(stats.all.words, words);
    EXPECT_EQ(stats.all.characters, characters);
    EXPECT_EQ(stats.longest.days, 800);
    EXPECT_EQ(stats.current.days, 800);
    long long themed = 0;
    for (const ThemeFigures& theme : stats.themes) themed += theme.characters;
    // The bound is 5 percent, loose enough for the generated share to vary.
    EXPECT_GT(themed, characters / 20) << "about a tenth of a generated diary is marked";
}

}  // namespace
}  // namespace veldrin::test
