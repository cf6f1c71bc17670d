// The overview in a real main window: View > "Statistics..." shows the diary's figures and follows
// edits; a click on a heat-map square, on a past-years entry and on a listed match each lands on its
// day; the past-years pane is a View toggle kept in the settings; "List all" lists the find bar's
// matches with its options and follows edits.
#include "FakePrompts.h"
#include "TempDir.h"
#include "../model/ModelTestUtil.h"
#include "editing/DiaryEditor.h"
#include "editing/FindSession.h"
#include "frame/AnalysisRequest.h"
#include "frame/CColorPaneContainer.h"
#include "frame/CMainFrame.h"
#include "frame/CommandIds.h"
#include "frame/FrameOverview.h"
#include "overview/CMatchList.h"
#include "overview/CPastYearsList.h"
#include "overview/CStatisticsWindow.h"
#include "overview/CYearHeatMap.h"
#include "settings/SettingsStore.h"
#include "state/TextSelection.h"
#include "view/CDiaryView.h"
#include "view/CFindBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {

// Drives the statistics window, the past-years pane and the match list through a real main window,
// using commands, key presses and mouse clicks. Every test starts from five pages put straight
// into the model, dated 2021 to 2024, and a settings folder of its own. Figures and matches are
// worked out after the action that asks for them, so tests call Settle before they read them.
// Landing places are compared as dates, because a click can add a page and shift the indexes. The
// settings object must outlive the window, so it is declared before it.
class OverviewInFrame : public ::testing::Test {
protected:
    void SetUp() override { MakeFrame(); }

    // Kept apart from SetUp so that a test can close the window and build a second one on the same
    // settings, as a restart would.
    void MakeFrame() {
        frame = std::make_unique<CMainFrame>(u"", settings, std::make_unique<FakePrompts>());
        frame->resize(1000, 700);
        frame->show();
        QApplication::processEvents();
        QApplication::processEvents();
        DiaryModel& model = Model();
        // The pages go in by date, oldest first, and tests rely on the indexes: 3 is 15 June 2024
        // and 4 is 16 June 2024. The view knows nothing of this direct change, hence ResetView and
        // Refresh below.
        model.pages.clear();
        model.pages.push_back(Page(2021, 6, 15, {Row("Rain on my birthday.\r"), Row("Cake later\r")}));
        model.pages.push_back(Page(2022, 6, 14, {Row("The day before\r")}));
        model.pages.push_back(Page(2023, 6, 15, {Row("Sunny birthday, no rain\r")}));
        model.pages.push_back(Page(2024, 6, 15, {Row("rain again\r")}));
        model.pages.push_back(Page(2024, 6, 16, {Row("quiet\r")}));
        model.modified = false;
        frame->View().ResetView();
        frame->View().Refresh();
        frame->View().TakeFocus();
        QApplication::processEvents();
    }

    void TearDown() override {
        if (frame->IsAnalysisOpen()) frame->OnCommand(commands::kCloseView);
        // Cleared so that a test's edits do not count as unsaved when the window closes.
        frame->Context().model->modified = false;
        frame->close();
    }

    DiaryModel& Model() { return *frame->Context().model; }
    EditorState& State() { return *frame->Context().state; }
    FrameOverview& Overview() { return frame->Overview(); }
    CDiaryView& View() { return frame->View(); }

    // Lets events run in steps of 5 ms until both the overview and the find bar are idle, for at
    // most 2000 steps, about ten seconds. An idle window costs no wait at all.
    void Settle() {
        for (int i = 0; i < 2000 && (Overview().IsWorking() || frame->FindBar().IsWorking()); ++i) {
            QTest::qWait(5);
        }
        ASSERT_FALSE(Overview().IsWorking());
    }

    // Reads the date through the caret's page index, so it stays right after a page is inserted
    // before the caret's day.
    std::string CaretDate() { return FormatDayDate(Model().GetPage(State().caret.day).date); }

    void PutCaretOn(int day) {
        frame->View().GoToDate(Model().GetPage(day).date);
        QApplication::processEvents();
    }

    // Returns only after the count has settled, so callers can read the totals at once.
    CStatisticsWindow& ShowStatistics() {
        frame->OnCommand(commands::kViewStatistics);
        Settle();
        EXPECT_NE(Overview().StatisticsWindow(), nullptr);
        return *Overview().StatisticsWindow();
    }

    // The value column of one totals row, as the text shown: row 0 counts the days, row 1 the
    // words.
    std::string Total(int row) { return Overview().StatisticsWindow()->Totals()[static_cast<std::size_t>(row)].second.toStdString(); }

    TempDir config;
    SettingsStore settings{QString::fromStdString(config.Path().string())};
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(OverviewInFrame, TheViewMenuHasStatisticsAndThePastYearsToggle) {
    QMenu* view = nullptr;
    // The menu and its entries are found by their full text, ampersands included, so moving a
    // shortcut letter fails this test.
    for (QAction* menu : frame->menuBar()->actions())
        if (menu->text() == "&View") view = menu->menu();
    ASSERT_NE(view, nullptr);
    QStringList texts;
    for (QAction* item : view->actions()) texts << item->text();
    EXPECT_TRUE(texts.contains("This &Day in Past Years")) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains("&Statistics...")) << texts.join("|").toStdString();
    EXPECT_TRUE(frame->Action(commands::kViewPastYears)->isCheckable());
}

TEST_F(OverviewInFrame, StatisticsShowTheDiarysFiguresAndFollowEdits) {
    ShowStatistics();
    EXPECT_TRUE(Overview().StatisticsWindow()->isVisible());
    EXPECT_EQ(Total(0), "5");
    // By page: 4 + 2 words in 2021, 3 in 2022, 4 in 2023, then 2 and 1 in 2024, which makes 16.
    EXPECT_EQ(Total(1), "16");
    EXPECT_FALSE(Overview().StatisticsWindow()->IsCounting());
    PutCaretOn(4);
    // End puts the caret behind "quiet", so the typed text adds two whole words and 16 becomes 18.
    QTest::keyClick(&View(), Qt::Key_End);
    QTest::keyClicks(&View(), " and calm");
    // Has to be checked before Settle, which waits until the count has caught up.
    EXPECT_TRUE(Overview().StatisticsWindow()->IsCounting()) << "the figures shown are behind the diary";
    Settle();
    EXPECT_EQ(Total(1), "18");
    EXPECT_FALSE(Overview().StatisticsWindow()->IsCounting());
    // Newest year first, and 2024 once although it has two pages.
    EXPECT_EQ(Overview().StatisticsWindow()->HeatMap().Years(), (std::vector<int>{2024, 2023, 2022, 2021}));
}

TEST_F(OverviewInFrame, AClickOnAHeatMapSquareGoesToThatDay) {
    CYearHeatMap& map = ShowStatistics().HeatMap();
    for (const DayDate& date : {MakeDayDate(2022, 6, 14), MakeDayDate(2021, 6, 15)}) {
        QTest::mouseClick(&map, Qt::LeftButton, {}, map.SquareOf(date).center());
        QApplication::processEvents();
        EXPECT_EQ(CaretDate(), FormatDayDate(date));
        // The keyboard must be back in the diary after the click, so that typing goes on there.
        EXPECT_TRUE(View().hasFocus() || QApplication::focusWidget() == &View());
    }
    // A day without a page gets one, as the calendar gives it.
    QTest::mouseClick(&map, Qt::LeftButton, {}, map.SquareOf(MakeDayDate(2023, 1, 2)).center());
    EXPECT_EQ(CaretDate(), "2023-01-02");
}

TEST_F(OverviewInFrame, APastYearsEntryGoesToItsDayAndThePaneIsRemembered) {
    EXPECT_FALSE(Overview().IsPastYearsShown());
    frame->OnCommand(commands::kViewPastYears);
    ASSERT_TRUE(Overview().PastYearsPane().isVisible());
    EXPECT_TRUE(frame->IsCommandChecked(commands::kViewPastYears));
    EXPECT_GE(Overview().PastYearsPane().geometry().left(), View().geometry().right());
    PutCaretOn(3);  // 15 June 2024
    // The list follows the caret after a short delay, which a fixed wait covers here instead of
    // Settle.
    QTest::qWait(300);
    QListWidget& list = Overview().PastYears().List();
    // 15 June also has pages in 2023 and 2021, listed newest first; the 2022 page is of 14 June
    // and stays out.
    ASSERT_EQ(list.count(), 2);
    EXPECT_TRUE(list.item(0)->text().endsWith("Sunny birthday, no rain")) << list.item(0)->text().toStdString();
    EXPECT_TRUE(list.item(1)->text().endsWith("Rain on my birthday.")) << list.item(1)->text().toStdString();
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    QApplication::processEvents();
    EXPECT_EQ(CaretDate(), "2021-06-15");
    QTest::qWait(300);
    EXPECT_EQ(list.count(), 0) << "the caret's new day has no earlier year";

    frame->close();
    MakeFrame();
    EXPECT_TRUE(Overview().IsPastYearsShown()) << "shown again at the next start";
    // The pane's own button must do all that the menu toggle does: hide the pane, uncheck the
    // command and store the choice.
    Overview().PastYearsPane().CloseButton().click();
    EXPECT_FALSE(Overview().IsPastYearsShown());
    EXPECT_FALSE(frame->IsCommandChecked(commands::kViewPastYears));
    // Starts as true, so the false expected below can only have come from the settings.
    bool shown = true;
    ASSERT_TRUE(settings.LoadPaneShown("PastYearsPane", shown));
    EXPECT_FALSE(shown);
}

TEST_F(OverviewInFrame, ListAllListsEveryMatchAndAClickSelectsIt) {
    frame->OnCommand(commands::kFind);
    QTest::keyClicks(&frame->FindBar().Field(), "rain");
    Settle();
    frame->FindBar().ListAllButton().click();
    Settle();
    ASSERT_TRUE(Overview().MatchPane().isVisible());
    CMatchList& list = Overview().Matches();
    // Without match case, "Rain" of 2021 counts along with "rain" of 2023 and 2024. The list runs
    // oldest first, so index 1 is the 2023 match.
    ASSERT_EQ(list.Matches().size(), 3u);
    EXPECT_EQ(Overview().MatchPane().Title().toStdString(), "Matches: 3");
    EXPECT_TRUE(list.LineText(1).endsWith("\tSunny birthday, no rain")) << list.LineText(1).toStdString();
    QListView& view = list.List();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(1, 0)).center());
    QApplication::processEvents();
    EXPECT_EQ(CaretDate(), "2023-06-15");
    EXPECT_EQ(Utf16ToUtf8(View().Editor().GetSelectedText()), "rain");
    Settle();
    // Selecting the second listed match also moves the find bar's position to it.
    EXPECT_EQ(frame->FindBar().CountText().toStdString(), "2 of 3");

    // Match case counts, and so do edits.
    frame->FindBar().MatchCaseBox().click();
    Settle();
    // "Rain" of 2021 drops out, which leaves two; typing "rain" on 16 June brings the list back to
    // three.
    EXPECT_EQ(list.Matches().size(), 2u);
    PutCaretOn(4);
    QTest::keyClicks(&View(), "rain");
    Settle();
    EXPECT_EQ(list.Matches().size(), 3u);
    Overview().MatchPane().CloseButton().click();
    EXPECT_FALSE(Overview().MatchPane().isVisible());
}

TEST_F(OverviewInFrame, InTheAnalysisAPastYearsClickGoesBackToTheDiary) {
    // Stands in for the analysis dialog and accepts at once; it must be set before the filter
    // command runs.
    frame->analysisDialog = [](AnalysisRequest& request) {
        request.keyId = 0;
        return true;
    };
    frame->OnCommand(commands::kViewPastYears);
    frame->OnCommand(commands::kFilterText);
    ASSERT_TRUE(frame->IsAnalysisOpen());
    CStatisticsWindow& window = ShowStatistics();
    EXPECT_EQ(Total(0), "5") << "the figures are the diary's, not the analysis'";
    // The heat map shows the diary's days even now, so a click on it has to leave the analysis
    // before the caret can land.
    QTest::mouseClick(&window.HeatMap(), Qt::LeftButton, {}, window.HeatMap().SquareOf(MakeDayDate(2022, 6, 14)).center());
    QApplication::processEvents();
    EXPECT_FALSE(frame->IsAnalysisOpen());
    EXPECT_EQ(CaretDate(), "2022-06-14");
}

}  // namespace
}  // namespace veldrin::test
