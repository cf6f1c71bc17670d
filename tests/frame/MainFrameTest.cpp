// The main window as a whole: start-up defaults, settings, the close, the title, the command routing
// and the context menu, with real widgets on the offscreen platform.
#include "FakePrompts.h"
#include "TempDir.h"
#include "app/SettingsStore.h"
#include "editing/DiaryEditor.h"
#include "app/QtTranslations.h"
#include "frame/CColorPaneContainer.h"
#include "frame/CGroupToolbox.h"
#include "frame/CMainFrame.h"
#include "frame/CRibbonBar.h"
#include "frame/CommandIds.h"
#include "frame/GroupListBoxCtrl.h"
#include "view/CDiaryView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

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
