// The main window as a whole: start-up defaults, settings, the close, the title, the command routing
// and the context menu, with real widgets on the offscreen platform.
#include "FakePrompts.h"
#include "TempDir.h"
#include "app/SettingsStore.h"
#include "app/TerminationSignals.h"
#include "editing/DiaryEditor.h"
#include "frame/CColorPaneContainer.h"
#include "frame/CMainFrame.h"
#include "frame/CommandIds.h"
#include "view/CDiaryView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <csignal>

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {

class MainFrame : public ::testing::Test {
protected:
    void Start() {
        auto prompts = std::make_unique<FakePrompts>();
        dialogs = prompts.get();
        frame = std::make_unique<CMainFrame>(u"", settings, std::move(prompts));
        frame->resize(850, 670);
        frame->show();
        QApplication::processEvents();  // the deferred start-up
        QApplication::processEvents();
    }

    void TearDown() override {
        if (frame && frame->isVisible()) {
            frame->Context().model->modified = false;
            frame->close();
        }
    }

    DiaryModel& Model() { return *frame->Context().model; }
    void Type(const QString& text) { QTest::keyClicks(&frame->View(), text); }

    TempDir config;
    SettingsStore settings{QString::fromStdString(config.Path().string())};
    FakePrompts* dialogs = nullptr;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrame, FirstStartShowsRibbonHidesPaletteAndZoomsTo100) {
    Start();
    EXPECT_TRUE(frame->IsRibbonVisible());
    EXPECT_FALSE(frame->IsPaletteVisible());
    EXPECT_FALSE(frame->IsCommandChecked(commands::kViewGroupToolbox));
    EXPECT_TRUE(frame->IsCommandChecked(commands::kViewRibbon));
    EXPECT_EQ(frame->ZoomList().currentText(), "100%");
    EXPECT_EQ(frame->Context().state->zoom, 100);
    EXPECT_EQ(frame->windowTitle(), "New Diary");
    EXPECT_EQ(frame->RibbonPlace().height(), 85);

    frame->OnCommand(commands::kViewGroupToolbox);
    QApplication::processEvents();
    EXPECT_TRUE(frame->IsPaletteVisible());
    EXPECT_TRUE(frame->IsCommandChecked(commands::kViewGroupToolbox));
    EXPECT_NEAR(frame->PalettePane().width(), 230, 8);
    frame->OnCommand(commands::kPaneClose);
    EXPECT_FALSE(frame->IsPaletteVisible());
}

TEST_F(MainFrame, AZoomOutsideTheListIsUsedButTheListShowsItsFirstEntry) {
    settings.SaveZoom(110);
    Start();
    EXPECT_EQ(frame->Context().state->zoom, 110);
    EXPECT_EQ(frame->ZoomList().currentIndex(), 0);
    frame->close();
    int zoom = 0;
    ASSERT_TRUE(settings.LoadZoom(zoom));
    EXPECT_EQ(zoom, 200);
}

TEST_F(MainFrame, CancellingTheSaveQuestionKeepsTheWindowButSettingsAreStored) {
    Start();
    Type("unsaved");
    EXPECT_EQ(frame->windowTitle(), "New Diary*");
    dialogs->saveAnswers.push_back(SaveChangesAnswer::Cancel);
    frame->close();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{"save question"});
    WindowPlacement placement;
    EXPECT_TRUE(settings.LoadWindowPlacement(placement));
    int position = 0, state = 0;
    EXPECT_TRUE(settings.LoadSplitter("VSplit", position, state));
    EXPECT_TRUE(settings.LoadSplitter("HSplit", position, state));
}

// SIGTERM at logout or shutdown and SIGHUP close the window as the user would: the save question decides.
class TerminationRequest : public MainFrame {
protected:
    // Starts the frame with the termination signals routed to it, as the program's entry point does.
    void StartListening() {
        ASSERT_TRUE(terminationSignals.IsInstalled());
        Start();
        QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, frame.get(),
                         &CMainFrame::CloseOnTerminationRequest);
    }

    // Sends the signal to this process and lets the event loop take it.
    void Receive(int signal) {
        ASSERT_EQ(raise(signal), 0);
        QTest::qWait(50);
        QApplication::processEvents();
    }

    TerminationSignals terminationSignals;
};

TEST_F(TerminationRequest, TheSaveQuestionDecidesWhetherTheWindowCloses) {
    StartListening();
    Type("unsaved");
    dialogs->saveAnswers = {SaveChangesAnswer::Cancel};
    Receive(SIGTERM);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), "New Diary*");
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{"save question"});

    dialogs->saveAnswers = {SaveChangesAnswer::No};
    Receive(SIGHUP);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(dialogs->shown, (std::vector<std::string>{"save question", "save question"}));
}

TEST_F(TerminationRequest, AnUnmodifiedDiaryClosesWithoutAQuestion) {
    StartListening();
    Receive(SIGTERM);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(dialogs->shown.empty());
    int position = 0, state = 0;
    EXPECT_TRUE(settings.LoadSplitter("VSplit", position, state)) << "closed the orderly way: settings stored";
}

TEST_F(TerminationRequest, AnOpenDialogIsCancelledFirst) {
    StartListening();
    Type("unsaved");
    dialogs->saveAnswers = {SaveChangesAnswer::No};
    bool dialogEnded = false;
    QTimer::singleShot(0, frame.get(), [&] {
        QDialog dialog(frame.get());
        QTimer::singleShot(20, [] { raise(SIGTERM); });
        dialogEnded = dialog.exec() == QDialog::Rejected;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame->isVisible(); }, 5000));
    EXPECT_TRUE(dialogEnded);
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{"save question"});
}

TEST_F(MainFrame, UndoChangesNothing) {
    Start();
    Type("abc");
    const std::u16string before = Model().GetRow(0, 0).Text();
    QTest::keyClick(&frame->View(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&frame->View(), Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(Model().GetRow(0, 0).Text(), before);
    EXPECT_EQ(before, u"abc\r");
}

TEST_F(MainFrame, TheWindowCannotShrinkBelow400By400) {
    Start();
    frame->resize(100, 100);
    EXPECT_GE(frame->width(), 400);
    EXPECT_GE(frame->height(), 400);
}

TEST_F(MainFrame, ChoosingAThemeMarksTheSelectionAtOnce) {
    Start();
    Type("mark me");
    frame->View().SelectAll();
    frame->OnCommand(commands::kFirstTheme + 2);
    EXPECT_EQ(frame->Context().state->markTheme, 2);
    EXPECT_EQ(Model().GetRow(0, 0).KeyIds()[0], 2);
    EXPECT_FALSE(frame->Context().state->selectionActive);
    frame->OnCommand(commands::kFirstTheme + 1);  // nothing selected: only the marking theme changes
    EXPECT_EQ(frame->Context().state->markTheme, 1);
    EXPECT_EQ(Model().GetRow(0, 0).KeyIds()[0], 2);
}

TEST_F(MainFrame, ContextMenuOpensAtTheCaretFromTheKeyboardOnlyInTheTextArea) {
    Start();
    Type("text");
    CDiaryView& view = frame->View();
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(-1, -1), QPoint(-1, -1));
    QApplication::sendEvent(&view, &fromKeyboard);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0], frame->Action(commands::kEditCut));
    EXPECT_NEAR(menu->pos().x(), view.mapToGlobal(view.CaretPoint()).x(), 1);
    menu->close();

    const QPoint scroller(view.width() - 3, view.height() / 2);
    QContextMenuEvent outside(QContextMenuEvent::Mouse, scroller, view.mapToGlobal(scroller));
    QApplication::sendEvent(&view, &outside);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MainFrame, ReadOnlyTitleAndRefusals) {
    Start();
    frame->Context().readOnly = true;
    frame->View().Editor().UpdateTitle();
    EXPECT_EQ(frame->windowTitle(), "New Diary - Read only");
    Type("x");
    EXPECT_EQ(Model().GetRow(0, 0).Text(), u"\r");
    frame->OnCommand(commands::kFileSave);
    EXPECT_TRUE(dialogs->shown.empty());
}

}  // namespace
}  // namespace veldrin::test
