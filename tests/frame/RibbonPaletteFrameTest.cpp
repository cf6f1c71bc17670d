// The ribbon bar and the themes palette in a real main window: their commands reach the frame after
// their own handling, themes chosen in either mark the diary's selection at once, and theme edits reset
// the marking theme without marking.
#include "FakePrompts.h"
#include "TempDir.h"
#include "settings/SettingsStore.h"
#include "editing/DiaryEditor.h"
#include "state/TextSelection.h"
#include "frame/CGroupToolbox.h"
#include "frame/CColorPaneContainer.h"
#include "frame/CMainFrame.h"
#include "frame/CRibbonBar.h"
#include "frame/ColorComboBoxCtrl.h"
#include "frame/ColouredControls.h"
#include "frame/CommandIds.h"
#include "frame/GroupListBoxCtrl.h"
#include "view/CDiaryView.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {

using namespace commands;

// Fixture with a real main window, its ribbon and a visible palette. Commands from these controls
// are queued, so a test acts, calls processEvents() and only then checks the diary's model and
// editor state.
class FrameThemes : public ::testing::Test {
protected:
    void SetUp() override {
        auto fake = std::make_unique<FakePrompts>();
        // The frame takes ownership of the fake prompts, so no real dialog can block a test.
        frame = std::make_unique<CMainFrame>(u"", settings, std::move(fake));
        frame->resize(900, 670);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        QApplication::processEvents();  // the deferred start-up
        // Both pointers belong to the frame's widget tree and are valid only as long as the frame
        // lives.
        ribbon = frame->findChild<CRibbonBar*>();
        palette = frame->findChild<CGroupToolbox*>();
        ASSERT_NE(ribbon, nullptr);
        ASSERT_NE(palette, nullptr);
        // The command toggles, so it shows the palette just because it is hidden at this point;
        // the assertion below catches a changed start state.
        frame->OnCommand(kViewGroupToolbox);  // the palette starts hidden
        QApplication::processEvents();
        ASSERT_TRUE(palette->isVisible());
    }

    void TearDown() override {
        // Also runs when SetUp stopped at an assertion, so the frame may be missing or not
        // visible.
        if (frame && frame->isVisible()) {
            // Cleared first so that closing finds no unsaved changes to ask about.
            Model().modified = false;
            frame->close();
        }
    }

    DiaryModel& Model() { return *frame->Context().model; }
    EditorState& State() { return *frame->Context().state; }
    int Day() { return State().caret.day; }
    // Theme ids of the first row of the caret's day: one for each character and one more for the
    // position after the text. "abc" gives four ids, the last staying 0 when the letters are
    // marked.
    std::vector<int> Themes() { return Model().GetRow(Day(), 0).KeyIds(); }

    void TypeAndSelectAll(const QString& text) {
        QTest::keyClicks(&frame->View(), text);
        frame->OnCommand(kEditSelectAll);
        // A fatal assertion in a helper leaves only the helper; the test itself goes on.
        ASSERT_TRUE(TextSelection::HasSelectedText(State()));
    }

    void Select(int from, int to) {
        // Selects from from up to, but not including, to in the first row: Select(0, 1) covers the
        // first letter alone. The positions are written straight into the state, so the active
        // flag has to be set by hand too.
        TextSelection::SetStart(State(), EditorPosition{Day(), 0, from});
        TextSelection::SetEnd(State(), EditorPosition{Day(), 0, to});
        State().selectionActive = true;
    }

    void ClickTheme(int index) {
        GroupListBoxCtrl& list = palette->ThemeList();
        // Item views receive mouse events through their viewport, and visualItemRect() is given in
        // the viewport's coordinates.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(index)).center());
    }

    QAction* MenuItem(int id) {
        // Rebuilds the menu so that its items match the current themes. Items from an earlier
        // build should not be kept. The result is null when no item carries the id.
        ribbon->BuildThemeMenu();
        for (QAction* item : ribbon->ThemeMenu().actions())
            if (!item->isSeparator() && item->data().toInt() == id) return item;
        return nullptr;
    }

    // How many pixels of the view's picture show the theme colour.
    int PixelsOf(int colourIndex) {
        // In this format each pixel is one 32-bit value, which is what allows the cast of the scan
        // line to QRgb below.
        const QImage picture = frame->View().Picture().convertToFormat(QImage::Format_RGB32);
        // The argument is an index into the colours, not a theme number. The two agree for the
        // themes used here until a test recolours one.
        const QRgb wanted = QColorFromColorRef(ThemeColour(colourIndex)).rgb();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            // Adds 1 for each match; the mask leaves out the top byte, so only red, green and blue
            // are compared.
            for (int x = 0; x < picture.width(); ++x) count += (line[x] & 0xFFFFFF) == (wanted & 0xFFFFFF);
        }
        return count;
    }

    TempDir config;
    // Placed after the folder it writes to and before the frame that uses it. Destruction runs in
    // reverse, so the frame goes first and the folder last.
    SettingsStore settings{QString::fromStdString(config.Path().string())};
    std::unique_ptr<CMainFrame> frame;
    CRibbonBar* ribbon = nullptr;
    CGroupToolbox* palette = nullptr;
};

TEST_F(FrameThemes, MarkTextKeepsItsCaptionAndPictureUntilAThemeIsFirstChosen) {
    QToolButton& mark = *ribbon->Button(kColourMark);
    const QImage ownPicture = QIcon(QStringLiteral(":/icons/mark-text.svg")).pixmap(24, 24).toImage();
    // Renders the button's current icon at each call, at the same size as the reference, so it can
    // be asked before and after a change.
    auto showsItsOwnPicture = [&] { return mark.icon().pixmap(24, 24).toImage() == ownPicture; };
    EXPECT_EQ(mark.text(), "Mark text");
    EXPECT_TRUE(showsItsOwnPicture());
    // Theme 0 is already the marking theme, yet the button keeps its own caption: it shows a theme
    // only after one has been chosen.
    EXPECT_EQ(State().markTheme, 0);
    Model().modified = false;
    frame->OnCommand(kFileNew);
    // A new diary resets the marking theme, but as none has been chosen so far the button must not
    // switch to "Main text".
    EXPECT_EQ(mark.text(), "Mark text");
    EXPECT_TRUE(showsItsOwnPicture());

    ClickTheme(1);
    QApplication::processEvents();
    EXPECT_EQ(mark.text(), "Urgent");
    EXPECT_FALSE(showsItsOwnPicture());
    // From now on a reset of the marking theme shows theme 0.
    frame->OnCommand(kFileNew);
    EXPECT_EQ(mark.text(), "Main text");
}

TEST_F(FrameThemes, RibbonButtonsRunTheirCommandOnceTheRibbonHasReturned) {
    QToolButton* toggle = ribbon->Button(kViewGroupToolbox);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(4, toggle->height() / 2));
    // The palette is still visible directly after the click, because the command is only queued;
    // it is hidden once the events have been processed.
    EXPECT_TRUE(frame->IsPaletteVisible());
    QApplication::processEvents();
    EXPECT_FALSE(frame->IsPaletteVisible());
}

TEST_F(FrameThemes, ChoosingAThemeInTheRibbonMenuMarksTheSelectionAtOnce) {
    TypeAndSelectAll("abc");
    // The colour may already appear in the picture, for instance at its edges of other content, so
    // the later count is compared with this one.
    const int before = PixelsOf(2);
    QAction* special = MenuItem(602);
    ASSERT_NE(special, nullptr);
    special->trigger();
    EXPECT_EQ(Themes()[0], 0);  // the frame runs the command after the menu's handling
    QApplication::processEvents();
    EXPECT_EQ(Themes(), (std::vector<int>{2, 2, 2, 0}));
    EXPECT_EQ(State().markTheme, 2);
    EXPECT_EQ(ribbon->Button(kColourMark)->text(), "Special");
    // The margin of 100 pixels makes sure that the letters themselves were drawn in the colour and
    // not just a few stray pixels.
    EXPECT_GT(PixelsOf(2), before + 100);
    EXPECT_TRUE(frame->windowTitle().endsWith("*"));
}

TEST_F(FrameThemes, ChoosingAThemeInThePaletteMarksTheSelectionAtOnce) {
    TypeAndSelectAll("abc");
    const int before = PixelsOf(1);
    ClickTheme(1);
    QApplication::processEvents();
    EXPECT_EQ(Themes(), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(State().markTheme, 1);
    EXPECT_EQ(ribbon->Button(kColourMark)->text(), "Urgent");
    EXPECT_GT(PixelsOf(1), before + 100);
}

TEST_F(FrameThemes, WithoutASelectionOnlyTheMarkingThemeChanges) {
    QTest::keyClicks(&frame->View(), "abc");
    // Typing has set the flag; clearing it here means that only the choice of a theme could set it
    // again.
    Model().modified = false;
    ClickTheme(2);
    QApplication::processEvents();
    EXPECT_EQ(State().markTheme, 2);
    EXPECT_EQ(Themes(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(Model().modified);
}

TEST_F(FrameThemes, TypingANameRenamesMarksModifiedAndResetsTheMarkingThemeWithoutMarking) {
    TypeAndSelectAll("abc");
    ClickTheme(1);
    QApplication::processEvents();
    ASSERT_EQ(Themes(), (std::vector<int>{1, 1, 1, 0}));
    // Marking has changed the diary, so the flag is reset; the star in the title must then come
    // from the renaming.
    frame->View().Editor().ResetModified();
    // Selects the text again so that a wrong marking would have letters to change and would show
    // in the ids.
    frame->OnCommand(kEditSelectAll);
    QPlainTextEdit& name = palette->NameField();
    name.setFocus();
    // Puts the cursor behind the existing name, so that the key appends and "Urgent" becomes
    // "Urgent!".
    name.moveCursor(QTextCursor::End);
    QTest::keyClicks(&name, "!");
    QApplication::processEvents();
    EXPECT_EQ(Model().keyGroups[1].name, u"Urgent!");
    EXPECT_TRUE(frame->windowTitle().endsWith("*"));
    EXPECT_EQ(State().markTheme, 0);
    EXPECT_EQ(ribbon->Button(kColourMark)->text(), "Main text");
    EXPECT_EQ(Themes(), (std::vector<int>{1, 1, 1, 0}));  // not marked with theme 0
    EXPECT_TRUE(TextSelection::HasSelectedText(State()));
}

TEST_F(FrameThemes, RecolouringAThemeShowsTheNewColourInTheView) {
    TypeAndSelectAll("abc");
    const int before = PixelsOf(1);
    ClickTheme(1);
    QApplication::processEvents();
    ASSERT_GT(PixelsOf(1), before + 100);
    ColorComboBoxCtrl& colours = palette->ColourList();
    colours.setFocus();
    // One step down moves theme 1 from colour 1 to colour 2.
    QTest::keyClick(&colours, Qt::Key_Down);
    ASSERT_EQ(Model().keyGroups[1].colour, 2);
    QApplication::processEvents();
    frame->View().repaint();
    // The old colour is back to its count from before the marking, so no letter kept it; the text
    // is now drawn in colour 2.
    EXPECT_LE(PixelsOf(1), before);
    EXPECT_GT(PixelsOf(2), 100);
}

TEST_F(FrameThemes, DeletingTheThirdOfFiveRenumbersTextAndMarksTheSelectionWithTheSecond) {
    // Two new themes on top of the three a diary starts with make the five that the test needs.
    QTest::mouseClick(&palette->CreateButton(), Qt::LeftButton);
    QTest::mouseClick(&palette->CreateButton(), Qt::LeftButton);
    ASSERT_EQ(Model().ThemeCount(), 5);
    QTest::keyClicks(&frame->View(), "abcde");
    // Gives each letter its own theme, "a" theme 0 up to "e" theme 4, so the renumbering can be
    // read off letter by letter.
    for (int i = 0; i < 5; ++i) Model().GetRow(Day(), 0).SetKeyId(i, i);
    ClickTheme(2);
    QApplication::processEvents();
    // Selected only after the click on the theme, which would otherwise have marked "a" with theme
    // 2.
    Select(0, 1);
    // The ids 0, 1, 2, 3, 4 first become 0, 1, 0, 2, 3: the deleted theme falls back to 0 and
    // higher ones move down by one. The palette then chooses theme 1, which marks the selected "a"
    // and gives 1, 1, 0, 2, 3.
    QTest::mouseClick(&palette->DeleteButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Model().ThemeCount(), 4);
    EXPECT_EQ(palette->ThemeList().count(), 4);
    EXPECT_EQ(palette->Selected(), 1);
    EXPECT_EQ(State().markTheme, 1);
    // "a" marked with the second theme; "c" of the deleted theme on theme 0; "d" and "e" follow theirs.
    EXPECT_EQ(Themes(), (std::vector<int>{1, 1, 0, 2, 3, 0}));
}

TEST_F(FrameThemes, DeleteWithMainTextSelectedDoesNothing) {
    ClickTheme(0);
    QApplication::processEvents();
    // Reset after choosing the theme, so the flag checked at the end can only come from the delete
    // button.
    frame->View().Editor().ResetModified();
    QTest::mouseClick(&palette->DeleteButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Model().ThemeCount(), 3);
    EXPECT_FALSE(Model().modified);
}

TEST_F(FrameThemes, AReadOnlyContextDisablesThePaletteAndNoThemeChanges) {
    frame->Context().readOnly = true;
    // Setting the flag alone does not reach the controls; they follow this signal, so the test
    // emits it by hand.
    emit frame->analysisModeChanged(true);
    QApplication::processEvents();
    for (QWidget* control : palette->TabStops()) EXPECT_FALSE(control->isEnabled());
    EXPECT_FALSE(ribbon->Button(kColourMark)->isEnabled());
    QTest::keyClicks(&palette->NameField(), "xyz");
    QTest::mouseClick(&palette->CreateButton(), Qt::LeftButton);
    // Calls the handler directly, past the disabled button, because it has to refuse by itself in
    // a read-only diary.
    palette->OnCreateTheme();
    ClickTheme(2);
    QApplication::processEvents();
    EXPECT_EQ(Model().ThemeCount(), 3);
    EXPECT_EQ(Model().keyGroups[0].name, u"Main text");
    EXPECT_FALSE(Model().modified);

    frame->Context().readOnly = false;
    emit frame->analysisModeChanged(false);
    QApplication::processEvents();
    for (QWidget* control : palette->TabStops()) EXPECT_TRUE(control->isEnabled());
    EXPECT_TRUE(ribbon->Button(kColourMark)->isEnabled());
    // Leaving the read-only state does not simply enable the whole ribbon: this button has to stay
    // disabled.
    EXPECT_FALSE(ribbon->Button(kCloseView)->isEnabled());
}

TEST_F(FrameThemes, ANewDiaryRefillsThePaletteAndShowsMainTextOnTheRibbon) {
    // Adds a fourth theme, so that the count of three after the new diary proves that the list was
    // refilled.
    QTest::mouseClick(&palette->CreateButton(), Qt::LeftButton);
    ClickTheme(2);
    QApplication::processEvents();
    ASSERT_EQ(ribbon->Button(kColourMark)->text(), "Special");
    Model().modified = false;
    frame->OnCommand(kFileNew);
    EXPECT_EQ(palette->ThemeList().count(), 3);
    EXPECT_EQ(palette->Selected(), 0);
    EXPECT_EQ(ribbon->Button(kColourMark)->text(), "Main text");
}

TEST_F(FrameThemes, FocusOnThePaletteGoesToTheThemeListAndTabCyclesThroughThePalette) {
    frame->activateWindow();
    // Qt gives keyboard focus only within the active window, so the focus checks have to wait for
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    frame->PalettePane().setFocus();
    ASSERT_TRUE(palette->ThemeList().hasFocus());
    const QList<QWidget*> stops = palette->TabStops();
    // Runs one step past the last control: the modulo turns the final i into 0, so the last Tab
    // must return to the first stop, the theme list.
    for (int i = 1; i <= stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), stops[i % stops.size()]) << i;
    }
    // The focus is on the first stop again, so one step back has to wrap round to the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), stops.back());
}

}  // namespace
}  // namespace veldrin::test
