// The frame's printing commands on a real main window: Ctrl+P's command 57607 and the page setup's
// 57606 run their flows on the frame's printer state and give the focus back to the view.
#include "../frame/FakePrompts.h"
#include "LogRecorder.h"
#include "PrintFixture.h"
#include "settings/SettingsStore.h"
#include "frame/CMainFrame.h"
#include "frame/CommandIds.h"
#include "layout/PageColours.h"
#include "printing/CDiaryPrintDialogEx.h"
#include "printing/FramePrinting.h"
#include "printing/PrinterState.h"
#include "view/CDiaryDatePicker.h"
#include "view/CDiaryView.h"

#include <QComboBox>

#include <map>
#include <QPageSetupDialog>
#include <QTest>

namespace veldrin::test {
namespace {

// Sends print and page setup commands through CMainFrame::OnCommand to a shown window, with each
// dialog replaced by a callback on the frame's FramePrinting whose return value stands for OK or
// Cancel. The fixture points the frame's own printer at a PDF in a temporary folder, so a test can
// read back what was printed or ask the printer state for its margins. A callback has to be set
// before the command is sent, because the flow runs inside OnCommand.
class FramePrintTest : public ::testing::Test {
protected:
    FramePrintTest()
        : settings(QString::fromStdString(dir.File("config"))),
          frame(std::make_unique<CMainFrame>(u"", settings, std::make_unique<FakePrompts>())) {
        frame->show();
        // A widget has the keyboard focus only while its window is active, so the focus tests
        // depend on this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        PrinterState& state = frame->Printing().State();
        state.SetPrintDefaults();
        // Redirected after the defaults are set, so that this PDF output is the setting that
        // stands when a command prints.
        ToPdf(state.Printer(), Pdf());
    }

    // The window closes the orderly way before it goes, as it does in the program.
    void TearDown() override {
        // With the flag cleared, close() finds no unsaved changes to deal with.
        frame->Context().model->modified = false;
        frame->close();
    }

    QString Pdf() const { return QString::fromStdString(dir.File("frame.pdf")); }

    // Declared first because the settings path is made from it; being destroyed last, the folder
    // also outlives the settings and the frame.
    TempDir dir;
    SettingsStore settings;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FramePrintTest, PrintCommandPrintsTheCaretsDayOfTheCurrentContext) {
    frame->Context().model->GetPage(0).rows = {Row("Printed from the frame\r")};
    frame->Context().state->caret = {0, 0, 0};
    // Shown on purpose, so that the callback can prove that the command hides the calendar before
    // the dialog runs.
    frame->View().ShowCalendar();
    ASSERT_TRUE(frame->View().Calendar().IsShown());
    int shown = 0;
    frame->Printing().runPrintDialog = [&](CDiaryPrintDialogEx& dialog) {
        ++shown;
        EXPECT_FALSE(frame->View().Calendar().IsShown());
        EXPECT_EQ(dialog.parentWidget(), frame.get());
        dialog.SetRange(PrintRange::CurrentPage);
        return true;
    };
    LogRecorder log;
    frame->OnCommand(commands::kFilePrint);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(log.Has("CMainFrame::OnFilePrint"));
    EXPECT_TRUE(log.Has("CMainFrame::OnFilePrint #7"));
    const auto sheets = PdfSheetLines(Pdf());
    ASSERT_EQ(sheets.size(), 1u);
    // One day with one row gives two lines: the day's header, then the text.
    ASSERT_EQ(sheets[0].size(), 2u);
    EXPECT_EQ(sheets[0][1], "Printed from the frame");
}

// Paper is always the light page: the dark page is only for the screen.
TEST_F(FramePrintTest, TheDarkPageIsPrintedLight) {
    frame->OnCommand(commands::kPageColoursDark);
    ASSERT_EQ(frame->View().PageColoursShown(), PageColours::Dark());
    frame->Context().model->GetPage(0).rows = {Row("plain MARKED plain\r")};
    // The theme covers columns 6 up to 12: "plain " takes 0 to 5, so exactly "MARKED" gets theme
    // colour 2.
    frame->Context().model->SetTheme({0, 0, 6}, {0, 0, 12}, 2);
    frame->Printing().runPrintDialog = [](CDiaryPrintDialogEx& dialog) {
        dialog.SetRange(PrintRange::CurrentPage);
        return true;
    };
    frame->OnCommand(commands::kFilePrint);
    const std::vector<QImage> sheets = PdfSheets(Pdf());
    ASSERT_EQ(sheets.size(), 1u);
    std::map<QRgb, int> colours;
    for (int y = 0; y < sheets[0].height(); ++y)
        for (int x = 0; x < sheets[0].width(); ++x) ++colours[sheets[0].pixel(x, y)];
    const PageColours& dark = PageColours::Dark();
    auto rgb = [](ColorRef c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); };
    EXPECT_GT(colours[qRgb(255, 255, 255)], sheets[0].width() * sheets[0].height() / 2);
    EXPECT_GT(colours[rgb(kThemeColours[2])], 20);
    EXPECT_GT(colours[qRgb(0, 0, 0)], 20);
    // Looking up a colour that was never counted adds it with 0, so an absent colour compares
    // equal to 0.
    for (const ColorRef colour : {dark.page, dark.text, dark.Theme(2)}) EXPECT_EQ(colours[rgb(colour)], 0) << std::hex << colour;
    EXPECT_EQ(frame->View().PageColoursShown(), PageColours::Dark());
}

TEST_F(FramePrintTest, PageSetupCommandKeepsTheConfirmedMarginsInTheFrame) {
    int shown = 0;
    frame->Printing().runPageSetupDialog = [&](QPageSetupDialog& dialog) {
        ++shown;
        EXPECT_EQ(dialog.parentWidget(), frame.get());
        dialog.printer()->setPageMargins(QMarginsF(1.5, 1, 1, 1), QPageLayout::Inch);
        return true;
    };
    frame->OnCommand(commands::kFilePageSetup);
    EXPECT_EQ(shown, 1);
    // The state gives job margins in thousandths of an inch, so 1.5 inches come back as 1500.
    EXPECT_EQ(frame->Printing().State().JobMargins(), (Rect{1500, 1000, 1000, 1000}));
}


class FramePrintFocus : public FramePrintTest, public ::testing::WithParamInterface<int> {};

TEST_P(FramePrintFocus, TheViewHasTheFocusAfterACancelledDialog) {
    frame->Printing().runPrintDialog = [](CDiaryPrintDialogEx&) { return false; };
    frame->Printing().runPageSetupDialog = [](QPageSetupDialog&) { return false; };
    // The focus is first moved off the view; otherwise the last check would pass even if the
    // command never gave it back.
    frame->ZoomList().setFocus();
    QTRY_VERIFY(frame->ZoomList().hasFocus());
    frame->OnCommand(GetParam());
    EXPECT_TRUE(frame->View().hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Commands, FramePrintFocus, ::testing::Values(commands::kFilePrint, commands::kFilePageSetup));

}  // namespace
}  // namespace veldrin::test
