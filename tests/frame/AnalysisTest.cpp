// The text analysis in the main window: the view shows one theme's text read-only, and returns to the
// diary, at its position and zoom, when the analysis is closed.
#include "FakePrompts.h"
#include "TempDir.h"
#include "../model/ModelTestUtil.h"
#include "settings/SettingsStore.h"
#include "editing/DiaryEditor.h"
#include "frame/AnalysisRequest.h"
#include "model/ThemeColours.h"
#include "frame/CMainFrame.h"
#include "frame/CRibbonBar.h"
#include "frame/CommandIds.h"
#include "storage/DiaryFileStorage.h"
#include "view/CDiaryDatePicker.h"
#include "view/CDiaryView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {

// Opens, uses and closes a text analysis in a real main window. SetUp puts a three-day diary into
// the window's model and replaces the analysis dialog by a function that answers with theme 1 and
// the date limits held in the fixture, so a test sets its limits first and then sends kFilterText.
// While the analysis is open, the frame's context leads to the analysis's own pages, which
// ShownDays turns into comparable text; kCloseView brings the diary back.
class Analysis : public ::testing::Test {
protected:
    void SetUp() override {
        auto prompts = std::make_unique<FakePrompts>();
        // The frame takes ownership of the prompts, so this plain pointer is valid only as long as
        // the frame lives.
        dialogs = prompts.get();
        frame = std::make_unique<CMainFrame>(u"", settings, std::move(prompts));
        frame->resize(850, 670);
        frame->show();
        QApplication::processEvents();
        QApplication::processEvents();
        // Theme 1 in three places on two days, and a day without it.
        DiaryModel& model = *frame->Context().model;
        model.pages.clear();
        model.pages.push_back(Page(2024, 3, 1, {ThemedRow("ab cd\r", {1, 1, 0, 1, 1, 1})}));
        model.pages.push_back(Page(2024, 3, 2, {Row("plain\r")}));
        model.pages.push_back(Page(2024, 3, 3, {ThemedRow("xy\r", {1, 1, 1})}));
        // The pages were exchanged behind the editor's back. Clearing the flag makes the diary
        // count as saved, and resetting the view makes it start afresh on the new pages.
        model.modified = false;
        frame->View().ResetView();
        frame->analysisDialog = [this](AnalysisRequest& request) {
            request = AnswerWith(request);
            return true;
        };
    }

    void TearDown() override {
        // The analysis is closed first so that the context leads to the diary again and the flag
        // cleared below is the diary's. Closing the window then has nothing unsaved to ask about.
        if (frame->IsAnalysisOpen()) frame->OnCommand(commands::kCloseView);
        frame->Context().model->modified = false;
        frame->close();
    }

    // Works on a copy of the request and fills in a date only when its limit is in use; an unused
    // date keeps the value the frame put there.
    AnalysisRequest AnswerWith(AnalysisRequest request) {
        request.keyId = 1;
        request.useFrom = useFrom;
        request.useTo = useTo;
        if (useFrom) request.from = from;
        if (useTo) request.to = to;
        return request;
    }

    // Gives one entry per page, the date and then the text of its rows with their \r kept, such as
    // "2024-03-03:xy\r".
    std::vector<std::string> ShownDays() {
        std::vector<std::string> days;
        for (const DiaryPage& page : frame->Context().model->pages) {
            std::string text;
            for (const DiaryRow& row : page.rows) text += Text(row);
            days.push_back(FormatDayDate(page.date) + ":" + text);
        }
        return days;
    }

    TempDir config;
    // Built from the folder above and handed to the frame below, so the order of these members
    // matters: the frame is destroyed before the settings, and they before their folder.
    SettingsStore settings{QString::fromStdString(config.Path().string())};
    FakePrompts* dialogs = nullptr;
    std::unique_ptr<CMainFrame> frame;
    bool useFrom = false;
    bool useTo = false;
    DayDate from;
    DayDate to;
};

TEST_F(Analysis, OneThemeInThreePlacesOnTwoDays) {
    frame->OnCommand(commands::kFilterText);
    ASSERT_TRUE(frame->IsAnalysisOpen());
    EXPECT_TRUE(frame->Context().readOnly);
    // The unthemed space splits 1 March into two runs, which come out as two paragraphs. 2 March
    // has nothing in theme 1 and drops out.
    EXPECT_EQ(ShownDays(), (std::vector<std::string>{"2024-03-01:ab \rcd\r", "2024-03-03:xy\r"}));
    // All on white: nothing in the picture has theme 1's colour.
    const QImage picture = frame->View().Picture();
    const QRgb urgent = qRgb(RedOf(kThemeColours[1]), GreenOf(kThemeColours[1]), BlueOf(kThemeColours[1]));
    int coloured = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) coloured += picture.pixel(x, y) == urgent;
    EXPECT_EQ(coloured, 0);
}

TEST_F(Analysis, DateLimits) {
    struct Case { bool useFrom; int from; bool useTo; int to; std::vector<std::string> days; };
    // When nothing matches, the analysis still shows one page: an empty paragraph under today's
    // date.
    const std::string today = FormatDayDate(Today()) + ":\r";
    const Case cases[] = {
        {false, 0, false, 0, {"2024-03-01:ab \rcd\r", "2024-03-03:xy\r"}},
        {false, 0, true, 2, {"2024-03-01:ab \rcd\r"}},
        {true, 2, true, 3, {"2024-03-03:xy\r"}},
        {true, 3, true, 1, {today}},
    };
    for (const Case& c : cases) {
        useFrom = c.useFrom;
        useTo = c.useTo;
        // 0 in the table means no limit. It is raised to 1 because March has no day 0, and the
        // date goes unread as its flag is off. The limits include their own day: from 2 to 3 still
        // shows 3 March.
        from = MakeDayDate(2024, 3, std::max(1, c.from));
        to = MakeDayDate(2024, 3, std::max(1, c.to));
        frame->OnCommand(commands::kFilterText);
        ASSERT_TRUE(frame->IsAnalysisOpen());
        EXPECT_EQ(ShownDays(), c.days) << c.useFrom << c.from << c.useTo << c.to;
        // Closing here lets the next round filter the whole diary and not the result of this one.
        frame->OnCommand(commands::kCloseView);
    }
}

TEST_F(Analysis, ChangesAreRefusedCopySelectAllAndSaveAsWork) {
    frame->OnCommand(commands::kFilterText);
    CDiaryView& view = frame->View();
    const auto before = ShownDays();
    QTest::keyClicks(&view, "typed");
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Delete);
    // The clipboard gets known text so that a paste that went through, by command or by Ctrl+V,
    // would show up in the comparison below.
    QApplication::clipboard()->setText("pasted");
    frame->OnCommand(commands::kEditPaste);
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    frame->OnCommand(commands::kColourMark);
    frame->OnCommand(commands::kFileSave);
    EXPECT_EQ(ShownDays(), before);
    EXPECT_FALSE(frame->IsCommandEnabled(commands::kFileSave));
    EXPECT_FALSE(frame->IsCommandEnabled(commands::kEditPaste));
    EXPECT_TRUE(frame->IsCommandEnabled(commands::kEditCopy));
    EXPECT_TRUE(dialogs->shown.empty());

    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    frame->OnCommand(commands::kEditCopy);
    // Rows end in \r inside the model, but the clipboard gets \r\n between paragraphs and nothing
    // after the last.
    EXPECT_EQ(QApplication::clipboard()->text(), "ab \r\ncd\r\nxy");

    const std::u16string path = config.File16("analysis.dry");
    // Queues the answer to the file dialog that Save As opens. Unlike Save, it stays usable in an
    // analysis.
    dialogs->savePaths.push_back(path);
    frame->OnCommand(commands::kFileSaveAs);
    int result = -1;
    auto saved = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    saved->SetFileName(path);
    result = saved->Open();
    EXPECT_NE(result, DiaryModel::kOpenFailed);
    // Two pages show that the analysis was written, not the three-day diary behind it.
    EXPECT_EQ(saved->PageCount(), 2);
}

TEST_F(Analysis, TheRibbonsCalendarMovesTheAnalysisViewWhileTheMenusStateIsDisabled) {
    frame->OnCommand(commands::kFilterText);
    ASSERT_TRUE(frame->IsAnalysisOpen());
    auto* ribbon = frame->findChild<CRibbonBar*>();
    ASSERT_NE(ribbon, nullptr);
    CDiaryDatePicker& calendar = frame->View().Calendar();

    // The menu's state of the command is disabled: from there it does nothing.
    EXPECT_FALSE(frame->IsCommandEnabled(commands::kNewDate));
    frame->OnCommand(commands::kNewDate);
    EXPECT_FALSE(calendar.IsShown());

    QToolButton* open = ribbon->Button(commands::kNewDate);
    ASSERT_TRUE(open->isEnabled());
    QTest::mouseClick(open, Qt::LeftButton, {}, QPoint(4, open->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(calendar.IsShown());
    // Setting the date only selects it. The Return key sent to the calendar's table is what
    // confirms the choice, moves the view and hides the calendar.
    calendar.setSelectedDate(QDate(2024, 3, 3));
    QTest::keyClick(calendar.findChild<QTableView*>(), Qt::Key_Return);
    EXPECT_FALSE(calendar.IsShown());
    // The analysis shows 1 and 3 March; the view now starts at the second.
    EXPECT_EQ(frame->Context().state->viewTop.day, 1);
    EXPECT_EQ(ShownDays(), (std::vector<std::string>{"2024-03-01:ab \rcd\r", "2024-03-03:xy\r"}));

    // The ribbon's own disabled buttons stay refused, even when their command arrives.
    frame->OnRibbonCommand(commands::kFileSave);
    frame->OnRibbonCommand(commands::kFirstTheme + 1);
    EXPECT_TRUE(dialogs->shown.empty());
    // The second command would have made theme 1 the marking theme; 0 shows it was refused.
    EXPECT_EQ(frame->Context().state->markTheme, 0);
}

TEST_F(Analysis, ClosingReturnsToTheDiaryAtItsPositionAndZoom) {
    CDiaryView& view = frame->View();
    frame->Context().state->caret = {0, 0, 3};
    view.SetZoom(150);
    view.Refresh();
    // Taken after the zoom and the refresh, so it is the position that holds at 150 percent, the
    // state the diary must come back to.
    const EditorPosition top = frame->Context().state->viewTop;
    frame->OnCommand(commands::kViewGroupToolbox);
    ASSERT_TRUE(frame->IsPaletteVisible());
    ASSERT_EQ(frame->Context().state->caret, EditorPosition(0, 0, 3));

    frame->OnCommand(commands::kFilterText);
    EXPECT_FALSE(frame->IsPaletteVisible());
    EXPECT_EQ(frame->Context().state->zoom, 150);
    // A zoom changed inside the analysis belongs to the analysis: the diary must return to 150, in
    // its state as well as in the zoom list.
    view.SetZoom(50);
    frame->OnCommand(commands::kCloseView);

    EXPECT_FALSE(frame->IsAnalysisOpen());
    EXPECT_FALSE(frame->Context().readOnly);
    EXPECT_EQ(frame->Context().state->zoom, 150);
    EXPECT_EQ(frame->ZoomList().currentText(), "150%");
    EXPECT_EQ(frame->Context().state->viewTop, top);
    EXPECT_EQ(frame->Context().state->caret, EditorPosition(0, 0, 3));
    EXPECT_TRUE(frame->IsPaletteVisible());
    EXPECT_EQ(frame->Context().model->PageCount(), 3);
    EXPECT_TRUE(frame->IsCommandEnabled(commands::kFileSave));
}

}  // namespace
}  // namespace veldrin::test
