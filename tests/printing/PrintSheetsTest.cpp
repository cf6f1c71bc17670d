// The flow of a print context over sheets, on the fixed-width fake surface: 10-point text 13 pixels high
// (line step 19), headers 19 pixels high, text area from y = 7. Every sheet's drawn texts are recorded.
#include "../model/ModelTestUtil.h"
#include "FakeSurface.h"
#include "printing/CDiaryPrintJob.h"
#include "printing/PrintFormatter.h"

#include <gtest/gtest.h>

#include <optional>

namespace veldrin::test {
namespace {

using Sheets = std::vector<std::vector<std::string>>;

class PrintSheetsTest : public ::testing::Test {
protected:
    PrintSheetsTest() {
        context.state = std::make_unique<EditorState>();
        context.model = MakeModel();
    }

    void AddDay(int day, const std::vector<std::string>& lines) {
        std::vector<DiaryRow> rows;
        for (const std::string& line : lines) rows.push_back(Row(line + "\r"));
        context.model->pages.push_back(Page(2024, 6, day, std::move(rows)));
    }

    // Prints on sheets whose text area ends at y = bottom; the texts drawn on each sheet.
    Sheets Print(int bottom, int width = 400) {
        PrintFormatter formatter(Rect{0, 0, width, bottom}, surface, context, true);
        Sheets sheets;
        auto takeSheet = [&] {
            sheets.emplace_back();
            for (const auto& call : surface.textOuts) sheets.back().push_back(Utf16ToUtf8(call.text));
            surface.textOuts.clear();
        };
        sheetCount = PrintSheets(formatter, takeSheet);
        takeSheet();
        return sheets;
    }

    FakeSurface surface;
    DiaryViewContext context;
    int sheetCount = 0;
};

// Header 7..26, then lines at 26, 45, 64, 83...: with the bottom at 100 the line at 83 would end at 102.
TEST_F(PrintSheetsTest, ALineThatDoesNotEndAboveTheBottomIsPrintedOnlyOnTheNextSheet) {
    AddDay(1, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    EXPECT_EQ(Print(100), (Sheets{{"01.06.2024 ", "a", "b", "c"}, {"d", "e", "f", "g"}, {"h", "i", "j"}}));
    EXPECT_EQ(sheetCount, 3);
}

TEST_F(PrintSheetsTest, DaysFollowEachOtherWithoutSheetBreaks) {
    AddDay(1, {"a"});
    AddDay(2, {"b"});
    // Header 7, a 26, gap, header 64, b 83: all on one sheet.
    EXPECT_EQ(Print(400), (Sheets{{"01.06.2024 ", "a", "02.06.2024 ", "b"}}));
}

// Header 7, a 26, b 45, gap, the second header at 83..102, its first line at 102 would end at 121.
TEST_F(PrintSheetsTest, AHeaderEndingASheetIsFollowedByItsFirstLineAndNotRepeated) {
    AddDay(1, {"a", "b"});
    AddDay(2, {"x", "y"});
    EXPECT_EQ(Print(110), (Sheets{{"01.06.2024 ", "a", "b", "02.06.2024 "}, {"x", "y"}}));
}

// A header cut by the bottom edge counts as printed, as on screen: the next sheet begins with its line.
TEST_F(PrintSheetsTest, AHeaderCutByTheBottomStaysOnItsSheet) {
    AddDay(1, {"a", "b"});
    AddDay(2, {"x"});
    EXPECT_EQ(Print(90), (Sheets{{"01.06.2024 ", "a", "b", "02.06.2024 "}, {"x"}}));
}

TEST_F(PrintSheetsTest, AWrappedParagraphContinuesOnTheNextSheet) {
    AddDay(1, {"aaa bbb ccc ddd eee"});
    // Text area 40 pixels wide: four characters a line.
    EXPECT_EQ(Print(100, 60), (Sheets{{"01.06.2024 ", "aaa ", "bbb ", "ccc "}, {"ddd ", "eee"}}));
}

// Text area 7..20: no line fits on any sheet. Each sheet still takes one thing and the job ends.
TEST_F(PrintSheetsTest, WhenNothingFitsEverySheetStillTakesOneLine) {
    AddDay(1, {"a", "b", "c"});
    AddDay(2, {"d"});
    EXPECT_EQ(Print(20), (Sheets{{"01.06.2024 "}, {"a"}, {"b"}, {"c"}, {"02.06.2024 "}, {"d"}}));
}

TEST_F(PrintSheetsTest, TheFirstSheetStartsAtTheFirstDaysHeader) {
    AddDay(3, {"first"});
    context.state->caret = {0, 0, 0};
    ASSERT_EQ(context.state->viewTop, EditorPosition(0, -1, 0));
    EXPECT_EQ(Print(400).front().front(), "03.06.2024 ");
}

struct NextTopCase {
    const char* name;
    EditorPosition top;
    EditorPosition lastComplete;
    std::optional<EditorPosition> next;
    friend void PrintTo(const NextTopCase& c, std::ostream* out) { *out << c.name; }
};

class NextSheetTopTest : public ::testing::TestWithParam<NextTopCase> {};

// Day 0 has three rows, day 1 one row.
TEST_P(NextSheetTopTest, GoesOnAfterTheLastCompleteThing) {
    auto model = MakeModel();
    model->pages.push_back(Page(2024, 6, 1, {Row("a\r"), Row("b\r"), Row("c\r")}));
    model->pages.push_back(Page(2024, 6, 2, {Row("d\r")}));
    EXPECT_EQ(NextSheetTop(*model, GetParam().top, GetParam().lastComplete), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, NextSheetTopTest,
    ::testing::Values(NextTopCase{"OnlyTheHeader", {0, -1, 0}, {0, -1, 0}, EditorPosition{0, 0, 0}},
                      NextTopCase{"TheNextRow", {0, -1, 0}, {0, 1, 0}, EditorPosition{0, 2, 0}},
                      NextTopCase{"TheNextDaysHeader", {0, 0, 0}, {0, 2, 0}, EditorPosition{1, -1, 0}},
                      NextTopCase{"AHeaderEndsTheSheet", {1, -1, 0}, {1, -1, 0}, EditorPosition{1, 0, 0}},
                      NextTopCase{"NeverBackBeforeTheTop", {0, 2, 0}, {0, 1, 0}, EditorPosition{1, -1, 0}},
                      NextTopCase{"TheDiaryIsDone", {1, -1, 0}, {1, 0, 0}, std::nullopt},
                      NextTopCase{"TheLastRowWasPrinted", {1, 0, 0}, {1, 0, 0}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct PageRectCase {
    const char* name;
    Rect margins;
    PrinterGeometry geometry;
    Rect page;
    friend void PrintTo(const PageRectCase& c, std::ostream* out) { *out << c.name; }
};

class PageRectTest : public ::testing::TestWithParam<PageRectCase> {};

TEST_P(PageRectTest, MarginsBecomePrinterPixelsFromThePrintersOrigin) {
    EXPECT_EQ(PageRectFor(GetParam().margins, GetParam().geometry), GetParam().page);
}

// 600 dpi Letter paper (5100 x 6600) whose origin lies 100 pixels into the sheet; 5 pt at 600 dpi = 42 px.
INSTANTIATE_TEST_SUITE_P(
    Geometries, PageRectTest,
    ::testing::Values(PageRectCase{"OriginInsideTheSheet", {1000, 500, 500, 500}, {600, 600, 5100, 6600, 100, 100},
                                   {500, 200, 4700, 6200}},
                      PageRectCase{"OriginAtTheCorner", {1000, 500, 500, 500}, {600, 600, 5100, 6600, 0, 0},
                                   {600, 300, 4800, 6300}},
                      PageRectCase{"MetricMarginsOnA4At1200Dpi", {984, 492, 492, 492},
                                   {1200, 1200, 9917, 14033, 167, 167}, {1014, 423, 9160, 13276}},
                      // Margins that leave no room: the page keeps one pixel below the top margin.
                      PageRectCase{"MarginsLeaveNoRoom", {500, 6000, 500, 6000}, {600, 600, 5100, 6600, 0, 0},
                                   {300, 3600, 4800, 3643}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veldrin::test
