// The main window for everyone: View > Page colours (kept in the settings, following the desktop's
// palette), the ways through the window without a mouse (Ctrl+Tab, Tab inside the ribbon, Enter, Esc,
// the calendars), and what the frame's own controls are called.
#include "FakePrompts.h"
#include "TempDir.h"
#include "settings/SettingsStore.h"
#include "frame/AnalysisRequest.h"
#include "frame/CExportDialog.h"
#include "frame/CFilterDialog.h"
#include "frame/CGroupToolbox.h"
#include "frame/ExportRequest.h"
#include "frame/CMainFrame.h"
#include "frame/CRibbonBar.h"
#include "frame/ColorComboBoxCtrl.h"
#include "frame/CommandIds.h"
#include "frame/GroupListBoxCtrl.h"
#include "layout/PageColours.h"
#include "view/CDiaryDatePicker.h"
#include "view/CDiaryScroller.h"
#include "view/CDiaryView.h"
#include "view/CFindBar.h"
#include "view/ViewAccessibility.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {

// Opens a real CMainFrame on a settings store in a temporary folder, drives it with commands, key
// presses and palette changes, and reads back the focus, the page colours and the accessible
// names. Each test calls Start() first, because the frame pointer is empty until then and the
// helpers use it unchecked. The settings store belongs to the fixture and outlives a single
// window, so a test can close the frame, call Start() again and see what was kept. The application
// palette is shared by the whole process, so TearDown() resets it after each test.
class FrameForEveryone : public ::testing::Test {
protected:
    // It returns void because the ASSERT macros need that; a failed wait ends Start() alone, not
    // the calling test. A second call builds the new frame before the old one is destroyed by the
    // assignment.
    void Start() {
        frame = std::make_unique<CMainFrame>(u"", settings, std::make_unique<FakePrompts>());
        frame->resize(850, 670);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks and Press() depend on this activation having gone through.
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        QApplication::processEvents();  // the deferred start-up
        QApplication::processEvents();
    }
    void TearDown() override {
        // The frame is null when a test never got as far as Start(), and hidden when the test has
        // closed it itself.
        if (frame && frame->isVisible()) {
            // The flag is cleared before close(), so that closing finds no unsaved changes in the
            // model.
            frame->Context().model->modified = false;
            frame->close();
        }
        // A default QPalette drops the colours a test has set; otherwise a dark palette would leak
        // into the next test of the same process.
        QApplication::setPalette(QPalette());
    }

    // QAction::text() keeps the mnemonic ampersand, so the comparison has to include it. Moving
    // the ampersand in the menu makes this return null.
    QMenu* ViewMenu() {
        for (QAction* action : frame->menuBar()->actions())
            if (action->text() == QStringLiteral("&View")) return action->menu();
        return nullptr;
    }
    QMenu* PageColoursMenu() {
        for (QAction* action : ViewMenu()->actions())
            if (action->menu() && action->text() == QStringLiteral("Page &colours")) return action->menu();
        return nullptr;
    }
    const PageColours& Shown() { return frame->View().PageColoursShown(); }
    QWidget* Focused() { return QApplication::focusWidget(); }
    // The key goes to whichever widget has the focus at that moment, looked up anew on each call,
    // so a row of presses follows the focus as it moves. Events are run afterwards so that what
    // the key set off is done before the test looks.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focused(), key, modifiers);
        QApplication::processEvents();
    }
    // The ribbon is searched for on each call instead of being remembered, so the button belongs
    // to the window of the latest Start().
    QToolButton* RibbonButton(int id) { return frame->RibbonPlace().findChild<CRibbonBar*>()->Button(id); }
    CGroupToolbox& Palette() { return *frame->PalettePlace().findChild<CGroupToolbox*>(); }

    // The order of these three matters. The settings path is taken from config, and members are
    // destroyed in reverse: first the frame, then the settings it refers to, then the folder
    // beneath them.
    TempDir config;
    SettingsStore settings{QString::fromStdString(config.Path().string())};
    std::unique_ptr<CMainFrame> frame;
};

// ---------------------------------------------------------------- page colours

TEST_F(FrameForEveryone, PageColoursAreLightByDefaultAndTheChoiceIsKept) {
    Start();
    QMenu* colours = PageColoursMenu();
    ASSERT_NE(colours, nullptr);
    QStringList texts;
    for (QAction* item : colours->actions()) texts << item->text();
    EXPECT_EQ(texts, (QStringList{"&Light", "&Dark", "&Follow the desktop"}));
    // The temporary folder is fresh, so nothing has been stored yet and this is the default, not
    // an earlier choice.
    EXPECT_TRUE(frame->IsCommandChecked(commands::kPageColoursLight));
    EXPECT_EQ(Shown(), PageColours::Light());

    frame->Action(commands::kPageColoursDark)->trigger();
    EXPECT_EQ(Shown(), PageColours::Dark());
    EXPECT_TRUE(frame->IsCommandChecked(commands::kPageColoursDark));
    EXPECT_FALSE(frame->IsCommandChecked(commands::kPageColoursLight));
    // Starting from -1 means that a load which leaves the value untouched cannot pass for the 1
    // expected for Dark.
    int stored = -1;
    ASSERT_TRUE(settings.LoadPageColours(stored));
    EXPECT_EQ(stored, 1);

    // The next window shares only the fixture's settings with this one, so the dark colours it
    // shows must have come from there.
    frame->close();
    Start();
    EXPECT_EQ(Shown(), PageColours::Dark());
    EXPECT_TRUE(frame->IsCommandChecked(commands::kPageColoursDark));
    EXPECT_TRUE(frame->Action(commands::kPageColoursDark)->isChecked());
}

TEST_F(FrameForEveryone, FollowingTheDesktopTakesItsWindowColour) {
    Start();
    frame->OnCommand(commands::kPageColoursDesktop);
    EXPECT_EQ(Shown(), PageColours::Light());
    QPalette dark;
    // The window colour has to tip the choice: (40, 40, 48) must give the dark page and (236, 236,
    // 236) further down the light one.
    dark.setColor(QPalette::Window, QColor(40, 40, 48));
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    QApplication::processEvents();
    EXPECT_EQ(Shown(), PageColours::Dark());
    // QPalette built from one colour uses it for buttons and window alike and works out the other
    // roles from it, so Window becomes (236, 236, 236).
    QApplication::setPalette(QPalette(QColor(236, 236, 236)));
    QApplication::processEvents();
    EXPECT_EQ(Shown(), PageColours::Light());
    // "Light" and "Dark" stay what they say whatever the desktop.
    QApplication::setPalette(dark);
    // The desktop palette is dark again at this point, so light pages can only come from the
    // explicit choice.
    frame->OnCommand(commands::kPageColoursLight);
    EXPECT_EQ(Shown(), PageColours::Light());
}

// ---------------------------------------------------------------- without a mouse

TEST_F(FrameForEveryone, CtrlTabGoesThroughThePartsOfTheWindowAndEscBackToTheView) {
    Start();
    frame->OnCommand(commands::kViewGroupToolbox);  // the palette shown
    frame->OnCommand(commands::kFind);              // and the find bar open
    QApplication::processEvents();
    // Opening the palette and the find bar may have moved the focus, so the walk starts from a
    // known place. With both open the round has five stops: view, ribbon, day scroller, themes
    // palette, find bar, and then the view again.
    frame->View().setFocus();
    ASSERT_EQ(Focused(), &frame->View());
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focused(), RibbonButton(commands::kFileSave));
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focused(), frame->View().Scroller().Button(CDiaryScroller::kDayUpId));
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focused(), &Palette().ThemeList());
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focused(), &frame->FindBar().Field());
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focused(), &frame->View());
    // Backwards: into the last control of a part that cycles.
    Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Focused(), &frame->FindBar().Field());
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, so both are sent.
    Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Focused(), &Palette().ThemeList());
    // The theme list is several stops away from the view; Esc must go there at once and not one
    // part back.
    Press(Qt::Key_Escape);
    EXPECT_EQ(Focused(), &frame->View());
    // Ctrl+Tab typed nothing into the diary.
    EXPECT_FALSE(frame->Context().model->modified);
}

TEST_F(FrameForEveryone, InsideTheRibbonTabAndArrowsMoveEnterPressesEscLeaves) {
    Start();
    frame->View().setFocus();
    Press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(Focused(), RibbonButton(commands::kFileSave));
    Press(Qt::Key_Tab);
    // Tab goes from Save to New and Right from New to Open: both keys walk the same row of
    // buttons.
    EXPECT_EQ(Focused(), RibbonButton(commands::kFileNew));
    Press(Qt::Key_Right);
    EXPECT_EQ(Focused(), RibbonButton(commands::kFileOpen));
    // Left returns to New and Shift+Tab then to Save, so that the next step backwards starts from
    // the first control.
    Press(Qt::Key_Left);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), RibbonButton(commands::kFileSave));
    // Backwards past the first control: the ribbon toggle at the far end; the disabled "Close" is skipped.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused()->objectName(), QStringLiteral("ribbon-toggle"));
    Press(Qt::Key_Left);
    EXPECT_EQ(Focused()->objectName(), QStringLiteral("zoom"));
    // Enter presses the focused button: the palette opens.
    RibbonButton(commands::kViewGroupToolbox)->setFocus();
    Press(Qt::Key_Return);
    QTest::qWait(400);  // the button's click shows, then the command runs
    QApplication::processEvents();
    EXPECT_TRUE(frame->IsPaletteVisible());
    Press(Qt::Key_Escape);
    EXPECT_EQ(Focused(), &frame->View());
    // Down on "Mark text" opens its theme menu; Esc closes it.
    QToolButton* mark = RibbonButton(commands::kColourMark);
    mark->setFocus();
    QString opened;
    // The timer is set before the key is sent because Press() is expected to return only once the
    // menu has closed. The lambda runs while the menu is open, notes its first entry and closes it
    // with Esc. If no menu opens, the noted text stays empty and the check below fails.
    QTimer::singleShot(200, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (auto* menu = qobject_cast<QMenu*>(popup)) opened = menu->actions().value(0)->text();
        if (popup) QTest::keyClick(popup, Qt::Key_Escape);
    });
    Press(Qt::Key_Down);
    EXPECT_EQ(opened, QStringLiteral("Main text"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(FrameForEveryone, ACalendarOpenedFromTheKeyboardTakesTheKeysAndEscLeavesIt) {
    Start();
    RibbonButton(commands::kNewDate)->setFocus();
    Press(Qt::Key_Return);
    QTest::qWait(400);
    QApplication::processEvents();
    CDiaryDatePicker& calendar = frame->View().Calendar();
    ASSERT_TRUE(calendar.IsShown());
    // The focus may sit on the calendar itself or on a widget inside it; either way the calendar
    // gets the keys.
    EXPECT_TRUE(calendar.isAncestorOf(Focused()) || Focused() == &calendar);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(calendar.IsShown());
    EXPECT_EQ(Focused(), &frame->View());

    // The day scroller's calendar the same way; opened with the mouse the view keeps the keys.
    QToolButton* goToDate = frame->View().Scroller().Button(CDiaryScroller::kGoToDateId);
    goToDate->setFocus();
    Press(Qt::Key_Space);
    CDiaryDatePicker& scrollerCalendar = *frame->View().Scroller().Calendar();
    ASSERT_TRUE(scrollerCalendar.IsShown());
    EXPECT_TRUE(scrollerCalendar.isAncestorOf(Focused()) || Focused() == &scrollerCalendar);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(scrollerCalendar.IsShown());
    EXPECT_EQ(Focused(), &frame->View());
    // The Esc above left the focus on the view, so the check after this click shows that neither
    // the button nor the calendar took it.
    QTest::mouseClick(goToDate, Qt::LeftButton);
    EXPECT_TRUE(scrollerCalendar.IsShown());
    EXPECT_EQ(Focused(), &frame->View());
}

// ---------------------------------------------------------------- names

TEST_F(FrameForEveryone, ThemesColoursAndControlsHaveNamesAScreenReaderSays) {
    Start();
    GroupListBoxCtrl& themes = Palette().ThemeList();
    EXPECT_EQ(themes.accessibleName(), QStringLiteral("Themes palette"));
    // Row 1 is the second theme. What is spoken sits in a role of its own, apart from the
    // displayed text, and adds the colour that is otherwise only seen.
    EXPECT_EQ(themes.item(1)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("Urgent, colour grey"));
    ColorComboBoxCtrl& colours = Palette().ColourList();
    QStringList names;
    // itemText() with a small i is Qt's and gives the colour's name; ItemText() below is the
    // control's own and must stay empty.
    for (int i = 0; i < colours.count(); ++i) names << colours.itemText(i);
    EXPECT_EQ(names, (QStringList{"white", "grey", "light blue", "light turquoise", "light red", "light orange", "pink",
                                  "ice blue"}));
    EXPECT_EQ(colours.ItemText(1), QString());  // what the entry shows stays its colour alone
    EXPECT_EQ(colours.accessibleDescription(), QStringLiteral("Mark with Color"));

    // A theme renamed and recoloured is called by its new name and colour.
    themes.setCurrentRow(1);
    Palette().NameField().setPlainText(QStringLiteral("Work"));
    colours.setCurrentIndex(4);
    // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // test emits it itself. Index 4 is "light red" in the list above.
    emit colours.activated(4);
    EXPECT_EQ(themes.item(1)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("Work, colour light red"));
    // The offset 1 picks the theme just renamed in row 1, and the ribbon button must then speak
    // the new name and colour.
    frame->OnCommand(commands::kFirstTheme + 1);
    QApplication::processEvents();
    EXPECT_EQ(RibbonButton(commands::kColourMark)->accessibleName(), QStringLiteral("Mark text: Work, colour light red"));

    EXPECT_EQ(RibbonButton(commands::kNewDate)->accessibleDescription(), QStringLiteral("Calendar"));
    EXPECT_EQ(RibbonButton(commands::kFileOpen)->accessibleDescription(), QStringLiteral("File"));
    EXPECT_EQ(frame->View().Scroller().Button(CDiaryScroller::kDayUpId)->accessibleName(), QStringLiteral("One Day Up"));
    EXPECT_EQ(frame->View().Calendar().accessibleName(), QStringLiteral("Calendar"));
    EXPECT_EQ(frame->View().Scroller().Calendar()->accessibleName(), QStringLiteral("Go to Date"));
    EXPECT_EQ(frame->FindBar().CloseButton().accessibleName(), QStringLiteral("Close"));
    EXPECT_EQ(frame->ZoomList().accessibleDescription(), QStringLiteral("Zoom"));
}

// The dialogs' date fields are called by the texts beside them.
TEST_F(FrameForEveryone, DialogDateFieldsAreNamed) {
    Start();
    AnalysisRequest analysis;
    // The dialogs are built but never shown, so the names must be in place once the constructor is
    // done.
    CFilterDialog filter(analysis, frame->Context(), frame.get());
    EXPECT_EQ(filter.StartPicker().accessibleName(), QStringLiteral("Start Date"));
    EXPECT_EQ(filter.EndPicker().accessibleName(), QStringLiteral("End Date"));
    ExportRequest request;
    CExportDialog exporting(request, *frame->Context().model, frame.get());
    EXPECT_EQ(exporting.FromPicker().accessibleName(), QStringLiteral("Days from"));
    EXPECT_EQ(exporting.ToPicker().accessibleName(), QStringLiteral("to"));
}

// The analysis shows another text in the view: a screen reader hears that it is the analysis, read only.
TEST_F(FrameForEveryone, TheAnalysisSaysWhatItIs) {
    Start();
    EXPECT_TRUE(frame->View().Accessibility().Name().startsWith(QStringLiteral("Diary New Diary")));
    // This replaces the dialog that would wait for a user: it fills in the request and returns
    // true, as for an accepted dialog.
    frame->analysisDialog = [](AnalysisRequest& request) {
        request.keyId = 0;
        return true;
    };
    frame->OnCommand(commands::kFilterText);
    ASSERT_TRUE(frame->IsAnalysisOpen());
    const QString name = frame->View().Accessibility().Name();
    EXPECT_TRUE(name.startsWith(QStringLiteral("Analysis of diary New Diary"))) << name.toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral(", read only"))) << name.toStdString();
    // Going back to the diary must take "read only" out of the name again, or the diary would be
    // announced as locked.
    frame->OnCommand(commands::kCloseView);
    EXPECT_FALSE(frame->View().Accessibility().Name().contains(QStringLiteral("read only")));
}

}  // namespace
}  // namespace veldrin::test
