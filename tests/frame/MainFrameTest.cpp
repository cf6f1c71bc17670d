// The main window as a whole: start-up defaults, settings, the close, the title, the command routing,
// the context menu and the calendars, with real widgets on the offscreen platform.
//
// Mouse events go through the window system, as a real pointer's do: a click gives the keyboard focus
// to what takes it on a click.
#define QTEST_QPA_MOUSE_HANDLING
#include "CalendarClicks.h"
#include "FakePrompts.h"
#include "TempDir.h"
#include "app/QtTranslations.h"
#include "settings/SettingsStore.h"
#include "app/TerminationSignals.h"
#include "editing/CEditCaret.h"
#include "editing/DiaryEditor.h"
#include "frame/CColorPaneContainer.h"
#include "frame/CGroupToolbox.h"
#include "frame/CMainFrame.h"
#include "frame/CRibbonBar.h"
#include "frame/CommandIds.h"
#include "frame/GroupListBoxCtrl.h"
#include "layout/ViewFormatter.h"
#include "view/CDiaryDatePicker.h"
#include "view/CDiaryScroller.h"
#include "view/CDiaryView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include <csignal>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace veldrin::test {
namespace {

// Holds a real frame with scripted prompts and a settings store in a temporary folder. SetUp()
// doesn't call Start(), so a test can store settings first and see the frame come up with them, as
// the zoom test does with SaveZoom(110).
class MainFrame : public ::testing::Test {
protected:
    void Start() {
        auto prompts = std::make_unique<FakePrompts>();
        // The raw pointer has to be taken before the move below: afterwards prompts is null and
        // the object belongs to the frame's side.
        dialogs = prompts.get();
        frame = std::make_unique<CMainFrame>(u"", settings, std::move(prompts));
        frame->resize(850, 670);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        QApplication::processEvents();  // the deferred start-up
        QApplication::processEvents();
    }

    // GoogleTest runs this even when a failed assertion ended the body early. Clearing modified
    // first lets the frame close without a save question, for which no answer would be queued. A
    // frame that never started or has already closed is left alone.
    void TearDown() override {
        if (frame && frame->isVisible()) {
            frame->Context().model->modified = false;
            frame->close();
        }
    }

    // Goes through frame, as Type() does, so both need Start() to have run.
    DiaryModel& Model() { return *frame->Context().model; }
    // The keys go straight to the view whichever widget has the focus; a test about focus must
    // send them to the focus widget instead.
    void Type(const QString& text) { QTest::keyClicks(&frame->View(), text); }

    // The order of these members matters: settings is built from config's path, and destruction in
    // reverse order removes the frame before the settings it refers to and the folder behind them.
    TempDir config;
    SettingsStore settings{QString::fromStdString(config.Path().string())};
    FakePrompts* dialogs = nullptr;
    std::unique_ptr<CMainFrame> frame;
};

// Nothing is stored in the fresh temporary folder, so these are the built-in defaults. The second
// half opens the palette by its toggle command and shuts it by the pane's own close command.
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

// 110 is a stored zoom without an entry in the list. The frame works with 110, yet the list falls
// back to index 0, and after the close the store holds 200: the zoom that was in use is not what
// gets written back.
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

// Settings are written even though the close is called off. The window stays up, but its placement
// and both splitters can already be loaded from the store.
TEST_F(MainFrame, CancellingTheSaveQuestionKeepsTheWindowButSettingsAreStored) {
    Start();
    Type("unsaved");
    EXPECT_EQ(frame->windowTitle(), "New Diary*");
    dialogs->saveAnswers.push_back(SaveChangesAnswer::Cancel);
    frame->close();
    EXPECT_TRUE(frame->isVisible());
    // One entry proves that the question came up exactly once and that no other prompt was shown.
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
        // This check must come before any raise(): without a handler in place, SIGTERM or SIGHUP
        // would by default end the whole test process.
        ASSERT_TRUE(terminationSignals.IsInstalled());
        Start();
        // The frame is the receiver, so the connection goes away with it and a late signal cannot
        // reach a destroyed window.
        QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, frame.get(),
                         &CMainFrame::CloseOnTerminationRequest);
    }

    // Sends the signal to this process and lets the event loop take it.
    void Receive(int signal) {
        // raise() returns after the signal handler has run, but the request reaches the frame
        // through the event loop, hence the wait that follows.
        ASSERT_EQ(raise(signal), 0);
        QTest::qWait(50);
        QApplication::processEvents();
    }

    TerminationSignals terminationSignals;
};

// Two requests in a row: the first is cancelled and leaves the window, title and text as they
// were, the second is answered with No and closes it. That also shows that a cancelled request
// does not block the next one.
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
    // The list keeps growing over the test, so the second request adds a second entry to the
    // first.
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
    // The zero timer fires inside the wait further down. exec() then runs its own event loop
    // there, and 20 ms later the signal arrives while the dialog is open.
    QTimer::singleShot(0, frame.get(), [&] {
        QDialog dialog(frame.get());
        QTimer::singleShot(20, [] { raise(SIGTERM); });
        // True only if the dialog was ended by rejection. The lambda cannot get past exec() until
        // that has happened.
        dialogEnded = dialog.exec() == QDialog::Rejected;
    });
    // Polls for up to 5 seconds while handling events. dialogEnded is captured by reference and
    // outlives this wait, which the lambda runs in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame->isVisible(); }, 5000));
    EXPECT_TRUE(dialogEnded);
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{"save question"});
}

// The window system's close (the close box) reaches the frame's window as this event does.
void CloseBoxClicked(QWidget& frame) {
    QCloseEvent close;
    QCoreApplication::sendEvent(frame.windowHandle(), &close);
}

TEST_F(TerminationRequest, TheCloseBoxWhileTheSaveQuestionIsUpIsIgnored) {
    StartListening();
    Type("unsaved");
    dialogs->saveAnswers = {SaveChangesAnswer::Cancel};
    dialogs->onSaveQuestion = [&] {
        CloseBoxClicked(*frame);
        QApplication::processEvents();
        EXPECT_TRUE(frame->isVisible()) << "closed unasked while the question was up";
    };
    Receive(SIGTERM);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), "New Diary*");
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{"save question"});

    // Once the question is answered, the close box asks again.
    dialogs->onSaveQuestion = nullptr;
    dialogs->saveAnswers = {SaveChangesAnswer::No};
    CloseBoxClicked(*frame);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(dialogs->shown, (std::vector<std::string>{"save question", "save question"}));
}

// A close and the signal that arrive together while the program is busy wait for it; the first to be
// taken brings the question, the other is dropped whichever comes first.
TEST_F(TerminationRequest, ACloseAndTheSignalArrivingTogetherBringOneQuestion) {
    StartListening();
    Type("unsaved");
    for (const bool closeFirst : {true, false}) {
        SCOPED_TRACE(closeFirst ? "close box first" : "signal first");
        dialogs->shown.clear();
        dialogs->saveAnswers = {SaveChangesAnswer::Cancel};
        dialogs->onSaveQuestion = [&] { QTest::qWait(100); };  // the question's own event loop
        QCoreApplication::postEvent(frame->windowHandle(), new QCloseEvent);
        // The pending close is taken first by the event loop, unless the signal's turn came already.
        if (closeFirst) ASSERT_EQ(raise(SIGTERM), 0);
        else frame->CloseOnTerminationRequest(SIGTERM);
        QTest::qWait(150);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->windowTitle(), "New Diary*");
        EXPECT_EQ(dialogs->shown, std::vector<std::string>{"save question"});
    }
    // No takes the recovery file with it, which later tests of this process would find.
    dialogs->onSaveQuestion = nullptr;
    dialogs->saveAnswers = {SaveChangesAnswer::No};
    frame->close();
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(MainFrame, UndoChangesNothing) {
    Start();
    Type("abc");
    const std::u16string before(Model().GetRow(0, 0).Text());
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

// The rectangle of a child in the frame's coordinates.
QRect InFrame(const QWidget& child, const CMainFrame& frame) {
    return QRect(child.mapTo(&frame, QPoint(0, 0)), child.size());
}

TEST_F(MainFrame, TheMenusTheZoomListAndTheRibbonToggleShareOneRowAboveTheRibbon) {
    Start();
    QMenuBar& menus = *frame->menuBar();
    ASSERT_TRUE(menus.isAncestorOf(&frame->ZoomList()));
    auto* toggle = menus.findChild<QToolButton*>(QStringLiteral("ribbon-toggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->defaultAction(), frame->Action(commands::kViewRibbon));
    const QRect row = InFrame(menus, *frame);
    const QRect fileMenu = menus.actionGeometry(menus.actions().front()).translated(row.topLeft());
    for (const QWidget* inRow : {static_cast<const QWidget*>(&frame->ZoomList()), static_cast<const QWidget*>(toggle)}) {
        const QRect place = InFrame(*inRow, *frame);
        EXPECT_TRUE(row.contains(place)) << inRow->metaObject()->className();
        EXPECT_LT(fileMenu.right(), place.left());
    }
    EXPECT_TRUE(frame->findChildren<QToolBar*>().isEmpty());
    // The ribbon starts right below that one row.
    EXPECT_EQ(InFrame(frame->RibbonPlace(), *frame).top(), row.bottom() + 1);
    EXPECT_LE(row.height(), 40);

    // The toggle in that row hides and shows the ribbon.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(frame->IsRibbonVisible());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(frame->IsRibbonVisible());
}

TEST_F(MainFrame, ARightClickOnTheMenuBarOffersNothingToHide) {
    Start();
    EXPECT_EQ(frame->createPopupMenu(), nullptr);
    for (QWidget* target : {static_cast<QWidget*>(frame->menuBar()), static_cast<QWidget*>(frame.get())}) {
        const QPoint at(target->width() / 3, 5);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &click);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << target->metaObject()->className();
    }
}

TEST_F(MainFrame, TheRibbonKeepsItsHeightAndTheWindowMakesRoomForItAndThePalette) {
    Start();
    frame->OnCommand(commands::kViewGroupToolbox);
    frame->resize(400, 400);
    QApplication::processEvents();
    EXPECT_EQ(frame->RibbonPlace().height(), 85);
    // Every control of the palette is whole inside its pane.
    auto* palette = frame->findChild<CGroupToolbox*>();
    ASSERT_NE(palette, nullptr);
    const QRect pane = InFrame(frame->PalettePane(), *frame);
    for (QWidget* control : palette->TabStops())
        EXPECT_TRUE(pane.contains(InFrame(*control, *frame))) << control->metaObject()->className();
    EXPECT_GE(palette->ThemeList().height(), palette->ThemeList().minimumSizeHint().height());
    // The group captions lie below the buttons, not over them.
    auto* ribbon = frame->findChild<CRibbonBar*>();
    int buttonsBottom = 0;
    for (const QToolButton* button : ribbon->findChildren<QToolButton*>())
        buttonsBottom = std::max(buttonsBottom, InFrame(*button, *frame).bottom());
    for (const QLabel* caption : ribbon->findChildren<QLabel*>())
        EXPECT_GT(InFrame(*caption, *frame).top(), buttonsBottom) << caption->text().toStdString();

    // Without the palette the window may be smaller again, down to 400 x 400.
    frame->OnCommand(commands::kViewGroupToolbox);
    QApplication::processEvents();
    frame->resize(400, 400);
    EXPECT_EQ(frame->size(), QSize(400, 400));
    EXPECT_EQ(frame->RibbonPlace().height(), 85);
}

TEST_F(MainFrame, SplitterPositionsFromTheSettingsAreClampedToTheWindow) {
    struct Stored {
        int vsplit;
        int hsplit;
    };
    for (const Stored stored : {Stored{99999, 99999}, Stored{-50, -50}, Stored{0, 0}, Stored{1, 30}}) {
        settings.SaveSplitter("VSplit", stored.vsplit, -1);
        settings.SaveSplitter("HSplit", stored.hsplit, -1);
        Start();
        ASSERT_TRUE(frame->IsPaletteVisible());
        EXPECT_EQ(frame->RibbonPlace().height(), 85) << stored.hsplit;
        EXPECT_GE(frame->View().width(), 200) << stored.vsplit;
        EXPECT_GE(frame->PalettePane().width(), 200) << stored.vsplit;
        frame->close();
        int position = 0, state = 0;
        ASSERT_TRUE(settings.LoadSplitter("VSplit", position, state));
        EXPECT_GE(position, 200) << stored.vsplit;
        EXPECT_LE(position, frame->width() - 200) << stored.vsplit;
        ASSERT_TRUE(settings.LoadSplitter("HSplit", position, state));
        EXPECT_EQ(position, 85) << stored.hsplit;
        frame.reset();
    }
}

// Qt's own texts in the user's language for one test.
class QtTexts {
public:
    explicit QtTexts(Language language) : translator_(InstallQtTranslations(*QApplication::instance(), language)) {
        SetUiLanguage(language);
    }
    ~QtTexts() {
        if (translator_ != nullptr) QApplication::removeTranslator(translator_);
        delete translator_;
        SetUiLanguage(Language::English);
    }
    QtTexts(const QtTexts&) = delete;
    QtTexts& operator=(const QtTexts&) = delete;

private:
    QTranslator* translator_;
};

TEST_F(MainFrame, MenuItemsShowTheirShortcutsInTheUsersLanguage) {
    struct Case {
        Language language;
        int command;
        const char* text;
    };
    const Case cases[] = {
        {Language::English, commands::kFileNew, "&New\tCtrl+N"},
        {Language::English, commands::kEditCut, "Cu&t\tCtrl+X"},
        {Language::German, commands::kFileNew, "&Neu\tStrg+N"},
        {Language::German, commands::kEditSelectAll, "Alles &markieren\tStrg+A"},
        {Language::German, commands::kFileSaveAs, "Speichern &unter..."},
        {Language::Russian, commands::kFilePrint, "&Печать...\tCtrl+P"},
    };
    for (const Case& c : cases) {
        const QtTexts texts(c.language);
        Start();
        EXPECT_EQ(frame->Action(c.command)->text().toStdString(), c.text);
        frame->close();
        frame.reset();
    }
}

// Theme commands are numbered from kFirstTheme, so +2 picks theme 2. With a selection the text
// gets key id 2 and the selection is dropped. The following +1 finds nothing selected: markTheme
// becomes 1 while the text keeps 2.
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

// After Ctrl+X, Shift+Delete or "Mark text" the next Shift+Left selects from the caret, as after any
// other command: three presses, three characters.
TEST_F(MainFrame, ShiftArrowsSelectFromTheCaretAfterCutAndMark) {
    Start();
    Type("abcdefghij");
    CDiaryView& view = frame->View();
    const EditorState& state = *frame->Context().state;
    const int day = Model().LastDay();
    auto selectTwoAnd = [&](const std::function<void()>& command) {
        QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
        command();
        ASSERT_FALSE(state.selectionActive);
        const EditorPosition caret = state.caret;
        for (int i = 0; i < 3; ++i) QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
        EXPECT_TRUE(state.selectionActive);
        EXPECT_EQ(state.selectionStart, EditorPosition(day, 0, caret.column - 3));
        EXPECT_EQ(state.selectionEnd, caret);
        QTest::keyClick(&view, Qt::Key_End);
    };
    selectTwoAnd([&] { QTest::keyClick(&view, Qt::Key_X, Qt::ControlModifier); });
    EXPECT_EQ(Model().GetRow(day, 0).Text(), u"abcdefgh\r");
    selectTwoAnd([&] { QTest::keyClick(&view, Qt::Key_Delete, Qt::ShiftModifier); });
    EXPECT_EQ(Model().GetRow(day, 0).Text(), u"abcdef\r");
    selectTwoAnd([&] { frame->OnCommand(commands::kColourMark); });
    EXPECT_EQ(Model().GetRow(day, 0).Text(), u"abcdef\r");
}

TEST_F(MainFrame, ContextMenuOpensAtTheCaretFromTheKeyboardOnlyInTheTextArea) {
    Start();
    Type("text");
    CDiaryView& view = frame->View();
    // The event's own position is (-1, -1), so a menu that opens at the caret cannot have taken
    // its place from the event.
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(-1, -1), QPoint(-1, -1));
    QApplication::sendEvent(&view, &fromKeyboard);
    // sendEvent() has returned while the menu is still up, so the view must open it without
    // blocking.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0], frame->Action(commands::kEditCut));
    EXPECT_NEAR(menu->pos().x(), view.mapToGlobal(view.CaretPoint()).x(), 1);
    // Has to be closed here, or the last check would still find this menu as the active popup.
    menu->close();

    // Three pixels in from the right edge lies on the scroller, outside the text area, where a
    // right click must bring up nothing.
    const QPoint scroller(view.width() - 3, view.height() / 2);
    QContextMenuEvent outside(QContextMenuEvent::Mouse, scroller, view.mapToGlobal(scroller));
    QApplication::sendEvent(&view, &outside);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Shift+F10 asks for the context menu from the keyboard, like the Menu key: it opens at the caret.
TEST_F(MainFrame, ShiftF10OpensTheContextMenuAtTheCaret) {
    Start();
    Type("text");
    CDiaryView& view = frame->View();
    QTest::keyClick(&view, Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[2], frame->Action(commands::kEditPaste));
    const QPoint caret = view.mapToGlobal(view.CaretPoint());
    EXPECT_NEAR(menu->pos().x(), caret.x(), 1);
    EXPECT_NEAR(menu->pos().y(), caret.y(), 1);
    menu->close();
    // The shortcut must leave no trace in the diary: the row still holds just the typed word and
    // its carriage return.
    EXPECT_EQ(Model().GetRow(Model().LastDay(), 0).Text(), u"text\r");
}

// The ribbon's calendar button takes no focus, the calendar's grid does when a day is clicked: once the
// calendar has closed, the view has the focus with the caret on the chosen day, and what is typed
// arrives there whole.
TEST_F(MainFrame, TextTypedAfterChoosingADateInTheRibbonsCalendarArrivesInThatDay) {
    Start();
    // A widget gets the keyboard focus only in an active window, so the focus checks below would
    // mean nothing without this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    auto* ribbon = frame->findChild<CRibbonBar*>();
    ASSERT_NE(ribbon, nullptr);
    QTest::mouseClick(ribbon->Button(commands::kNewDate), Qt::LeftButton);
    QApplication::processEvents();  // the ribbon posts its commands
    CDiaryDatePicker& calendar = frame->View().Calendar();
    ASSERT_TRUE(calendar.isVisible());
    // Brings up July 2024, so that the click on day 10 lands in a known month whatever today's
    // date is.
    calendar.setCurrentPage(2024, 7);
    ClickDay(calendar, 10);
    QApplication::processEvents();
    ASSERT_FALSE(calendar.isVisible());
    const int day = Model().FindPageIndex(MakeDayDate(2024, 7, 10));
    // Comparing the date makes sure that the index belongs to the chosen day itself and not to a
    // neighbouring page.
    ASSERT_EQ(Model().GetPage(day).date, MakeDayDate(2024, 7, 10));
    EXPECT_TRUE(frame->View().hasFocus());
    EXPECT_EQ(frame->Context().state->caret, EditorPosition(day, 0, 0));
    EXPECT_TRUE(frame->View().IsCaretDrawn());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // The keys go to whatever has the focus, not to the view by name, so text lost to another
    // widget would show up here. The spaces matter as well: a focused tool button would take Space
    // as a click.
    QTest::keyClicks(focus, "a b c d");
    QApplication::processEvents();
    EXPECT_EQ(Model().GetRow(day, 0).Text(), u"a b c d\r");
    EXPECT_TRUE(frame->IsRibbonVisible());
}

// At the smallest window with the palette shown the view is narrower than a calendar: both calendars lie
// wholly inside the window, nothing of them cut or covered.
TEST_F(MainFrame, CalendarsLieWhollyInsideTheSmallestWindowWithThePaletteShown) {
    Start();
    frame->resize(400, 400);
    frame->OnCommand(commands::kViewGroupToolbox);
    QApplication::processEvents();
    ASSERT_TRUE(frame->IsPaletteVisible());
    CDiaryView& view = frame->View();
    // Guards the premise: were the view wide enough for calendar and scroll bar together, the
    // checks below would pass without testing anything.
    ASSERT_LT(view.width(), view.Calendar().sizeHint().width() + view.Scroller().ScrollBarWidget()->width());
    struct Opening {
        const char* name;
        std::function<void()> open;
        CDiaryDatePicker* calendar;
    };
    // There are two separate calendars, one owned by the scroller and one by the view, each paired
    // with the action that opens it.
    const Opening openings[] = {
        {"Go to Date", [&] { QTest::mouseClick(view.Scroller().Button(CDiaryScroller::kGoToDateId), Qt::LeftButton); },
         view.Scroller().Calendar()},
        {"the ribbon's Open", [&] { frame->OnCommand(commands::kNewDate); }, &view.Calendar()},
    };
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.name);
        // Starts each round with both calendars closed, so that the visible one was opened by this
        // round's action.
        view.HidePickers();
        opening.open();
        QApplication::processEvents();
        CDiaryDatePicker& calendar = *opening.calendar;
        ASSERT_TRUE(calendar.isVisible());
        // The calendar's rectangle in the frame's coordinates, so that it can be held against the
        // frame's own rectangle whichever widget is its parent.
        const QRect inFrame(calendar.mapTo(frame.get(), QPoint(0, 0)), calendar.size());
        EXPECT_TRUE(frame->rect().contains(inFrame)) << inFrame.x() << "," << inFrame.y();
        EXPECT_TRUE(WhollyShown(calendar));
        // Fitting in by shrinking would not do: the calendar must keep its full preferred size.
        EXPECT_EQ(calendar.size(), calendar.sizeHint());
    }
    // The scroller's calendar still opens left of the column as far as the window lets it, its bottom
    // level with the top of "One Day Down".
    const QToolButton* dayDown = view.Scroller().Button(CDiaryScroller::kDayDownId);
    CDiaryDatePicker& scrollerCalendar = *view.Scroller().Calendar();
    view.HidePickers();
    QTest::mouseClick(view.Scroller().Button(CDiaryScroller::kGoToDateId), Qt::LeftButton);
    // y = height is the first row below the calendar. A calendar 160 high at y 40 gives 200, so
    // equality means that the button begins right under it, with neither gap nor overlap.
    EXPECT_EQ(scrollerCalendar.mapTo(frame.get(), QPoint(0, scrollerCalendar.height())).y(),
              dayDown->mapTo(frame.get(), QPoint(0, 0)).y());
}

// Showing and hiding the palette changes the view's width and re-wraps the text: the caret is drawn
// where its character now is.
TEST_F(MainFrame, TheCaretFollowsItsCharacterWhenThePaletteShowsOrHides) {
    Start();
    std::string words;
    // Makes 850 characters (10 words of 6 with their space, 90 of 7, 20 of 8), enough to wrap over
    // several rows.
    for (int i = 0; i < 120; ++i) words += "word" + std::to_string(i) + " ";
    Type(QString::fromStdString(words));
    CDiaryView& view = frame->View();
    EditorState& state = *frame->Context().state;
    // Moves the caret back from the end into the middle of the text, where a new wrapping changes
    // its row and column.
    for (int i = 0; i < 200; ++i) QTest::keyClick(&view, Qt::Key_Left);
    // Counts the caret's place from the start of the day: the lengths of the rows above plus the
    // column. Rows of 80 and 75 characters and column 12 give 167. This number does not depend on
    // the wrapping, while row and column do.
    auto caretOffset = [&] {
        int offset = state.caret.column;
        for (int row = 0; row < state.caret.row; ++row) offset += Model().GetRow(state.caret.day, row).TextLength();
        return offset;
    };
    const int offsetInDay = caretOffset();
    // The palette is hidden at first, so even rounds show it and odd ones hide it. Four rounds go
    // through each direction twice.
    for (int toggle = 0; toggle < 4; ++toggle) {
        SCOPED_TRACE(::testing::Message() << "palette " << (toggle % 2 == 0 ? "shown" : "hidden"));
        const int rowsBefore = Model().GetPage(state.caret.day).RowCount();
        frame->OnCommand(commands::kViewGroupToolbox);
        QApplication::processEvents();
        // Without a changed row count the text was not wrapped anew, and the round would prove
        // nothing.
        ASSERT_NE(Model().GetPage(state.caret.day).RowCount(), rowsBefore);
        const EditorPosition caret = state.caret;
        EXPECT_EQ(caretOffset(), offsetInDay);
        const DiaryRow& row = Model().GetRow(caret.day, caret.row);
        const int left = frame->Context().formatter->CalculateTextRect().left;
        // Extents are measured from the left edge of the text area, so the entry at the caret's
        // column plus left gives the x of its character in the view.
        EXPECT_EQ(view.CaretRect().topLeft(), QPoint(left + row.Extents()[static_cast<std::size_t>(caret.column)], row.top));
        EXPECT_TRUE(view.IsCaretDrawn());
    }
}

TEST_F(MainFrame, ReadOnlyTitleAndRefusals) {
    Start();
    frame->Context().readOnly = true;
    // The flag is set directly on the context, so the title is brought up to date by hand.
    frame->View().Editor().UpdateTitle();
    EXPECT_EQ(frame->windowTitle(), "New Diary - Read only");
    Type("x");
    // A bare carriage return is an empty row: the typed character was refused. The save command
    // after it is dropped without any prompt.
    EXPECT_EQ(Model().GetRow(0, 0).Text(), u"\r");
    frame->OnCommand(commands::kFileSave);
    EXPECT_TRUE(dialogs->shown.empty());
}

}  // namespace
}  // namespace veldrin::test
