/*
 * Checks how the diary model keeps its page list, theme table and change flags. The tests create a
 * model on a storage that keeps nothing, push pages straight into the list or call Reset, run an
 * operation and compare what is left. Pages pushed by hand bypass AddPage and its date check, so
 * the days must be given in ascending order and without repeats for the lookups to mean anything.
 */
#include "ModelTestUtil.h"

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {

std::unique_ptr<DiaryModel> ModelWithDays(const std::vector<int>& daysOfMarch) {
    auto model = MakeModel();
    for (const int day : daysOfMarch) model->pages.push_back(Page(2024, 3, day, {Row("x\r")}));
    return model;
}

TEST(DiaryModel, ResetWithTodayAndDefaultThemes) {
    auto model = std::make_unique<DiaryModel>(std::make_unique<NullStorage>());
    model->Reset(true, true);
    ASSERT_EQ(model->PageCount(), 1);
    EXPECT_EQ(model->GetPage(0).date, Today());
    EXPECT_TRUE(model->GetPage(0).IsEmptyPage());
    ASSERT_EQ(model->ThemeCount(), 3);
    EXPECT_EQ(model->keyGroups[0], (KeyGroup{0, u"Main text", 0}));
    EXPECT_EQ(model->keyGroups[1], (KeyGroup{1, u"Urgent", 1}));
    EXPECT_EQ(model->keyGroups[2], (KeyGroup{2, u"Special", 2}));
    EXPECT_EQ(model->version, 1);
    EXPECT_FALSE(model->hasFileName);
}

TEST(DiaryModel, ResetWithoutTodayKeepsOnlyThemeZero) {
    auto model = MakeModel();
    // The file name is set first so that the last check shows Reset dropping it.
    model->SetFileName(u"/tmp/x.dry");
    model->Reset(false, false);
    EXPECT_EQ(model->PageCount(), 0);
    EXPECT_EQ(model->ThemeCount(), 1);
    EXPECT_FALSE(model->hasFileName);
}

TEST(DiaryModel, AddPageKeepsDatesOrderedAndUnique) {
    auto model = ModelWithDays({1, 9});
    // A date that already has a page is refused and the list stays as it was. The 5th then goes
    // between the 1st and the 9th at index 1, and the 20th goes to the end.
    EXPECT_FALSE(model->AddPage(MakeDayDate(2024, 3, 1)));
    EXPECT_EQ(model->PageCount(), 2);
    EXPECT_TRUE(model->AddPage(MakeDayDate(2024, 3, 5)));
    EXPECT_TRUE(model->AddPage(MakeDayDate(2024, 3, 20)));
    ASSERT_EQ(model->PageCount(), 4);
    EXPECT_EQ(model->GetPage(1).date, MakeDayDate(2024, 3, 5));
    EXPECT_TRUE(model->GetPage(1).IsEmptyPage());
    EXPECT_EQ(model->GetPage(3).date, MakeDayDate(2024, 3, 20));
}

TEST(DiaryModel, FindPageIndexGivesTheDayOrTheNextOrTheLast) {
    auto model = ModelWithDays({1, 5, 9});
    struct Case { DayDate date; int index; };
    // With pages for the 1st, 5th and 9th, the 6th has no page and gives the next one, index 2.
    // The 12th lies after all pages and gives the last index, also 2. A model without pages gives
    // -1, so callers must check before using the index.
    const Case cases[] = {
        {MakeDayDate(2024, 3, 5), 1},
        {MakeDayDate(2024, 3, 6), 2},
        {MakeDayDate(2024, 3, 12), 2},
        {MakeDayDate(2024, 2, 29), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(model->FindPageIndex(c.date), c.index) << FormatDayDate(c.date);
    EXPECT_EQ(MakeModel()->FindPageIndex(Today()), -1);
}

TEST(DiaryModel, FirstAndLastDate) {
    auto model = ModelWithDays({3, 7});
    EXPECT_EQ(model->GetFirstDate(), MakeDayDate(2024, 3, 3));
    EXPECT_EQ(model->GetLastDate(), MakeDayDate(2024, 3, 7));
    auto empty = MakeModel();
    EXPECT_EQ(empty->GetFirstDate(), Today());
    EXPECT_EQ(empty->GetLastDate(), Today());
}

TEST(DiaryModel, FlagOperations) {
    auto model = ModelWithDays({1, 2});
    model->GetPage(0).rows[0].formattedWidth = 300;
    model->GetPage(0).formattedWidth = 300;
    model->deletedDays.insert(MakeDayDate(2020, 1, 1));

    model->MarkAllModified();
    EXPECT_TRUE(model->modified);
    EXPECT_TRUE(model->GetPage(1).modified);
    EXPECT_EQ(model->GetPage(0).formattedWidth, 0);
    // Marking pages modified resets the width of the page but not of its rows; InvalidateLayout
    // below resets both.
    EXPECT_EQ(model->GetPage(0).rows[0].formattedWidth, 300);
    EXPECT_EQ(model->deletedDays.size(), 1u);

    model->GetPage(0).formattedWidth = 300;
    model->InvalidateLayout();
    EXPECT_EQ(model->GetPage(0).formattedWidth, 0);
    EXPECT_EQ(model->GetPage(0).rows[0].formattedWidth, 0);

    model->ClearModified();
    EXPECT_FALSE(model->modified);
    EXPECT_FALSE(model->GetPage(0).modified);
    EXPECT_TRUE(model->deletedDays.empty());
}

TEST(DiaryModel, DeleteThemeRenumbersThemesAndCharacters) {
    auto model = MakeModel();
    model->keyGroups[3] = KeyGroup{3, u"Fourth", 5};
    // Theme 1 goes, so its characters fall back to theme 0 and higher ids drop by one: 0, 1, 2, 3,
    // 1 becomes 0, 0, 1, 2, 0.
    model->pages.push_back(Page(2024, 3, 1, {ThemedRow("abcd\r", {0, 1, 2, 3, 1})}));
    model->DeleteTheme(1);
    ASSERT_EQ(model->ThemeCount(), 3);
    EXPECT_EQ(model->keyGroups[1], (KeyGroup{1, u"Special", 2}));
    EXPECT_EQ(model->keyGroups[2], (KeyGroup{2, u"Fourth", 5}));
    EXPECT_EQ(model->GetRow(0, 0).KeyIds(), (std::vector<int>{0, 0, 1, 2, 0}));
    // DeleteTheme leaves the modified flag alone, so setting it is up to the caller.
    EXPECT_FALSE(model->modified);
}

TEST(DiaryModel, DeleteThemeZeroMovesEveryThemeDown) {
    auto model = MakeModel();
    // Old themes 0 and 1 both end as 0: the first because its theme is gone, the second because it
    // moved down.
    model->pages.push_back(Page(2024, 3, 1, {ThemedRow("abc\r", {0, 1, 2, 2})}));
    model->DeleteTheme(0);
    ASSERT_EQ(model->ThemeCount(), 2);
    EXPECT_EQ(model->keyGroups[0].name, u"Urgent");
    EXPECT_EQ(model->keyGroups[0].id, 0);
    EXPECT_EQ(model->GetRow(0, 0).KeyIds(), (std::vector<int>{0, 0, 1, 1}));
}

}  // namespace
}  // namespace veldrin::test
