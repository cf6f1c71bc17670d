// The ribbon bar alone: its buttons and groups, the commands it hands to the frame, its enable sets, the
// theme menu and the "Mark text" picture.
#include "ThemeWidgetFixture.h"
#include "frame/CRibbonBar.h"
#include "frame/CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace veldrin::test {
namespace {

using namespace commands;

// One command per button, fourteen in all, for the checks that must go over the whole bar.
constexpr int kAllButtons[] = {kFileSave,    kFileNew,       kFileOpen,  kFileSaveAs,   kEditPaste,
                               kEditCut,     kEditCopy,      kNewDate,   kFilePageSetup, kFilePrint,
                               kFilterText,  kCloseView,     kViewGroupToolbox, kColourMark};

// The ribbon stands alone here, without a frame: a spy on commandForFrame takes the frame's place
// and records the ids handed over.
class RibbonBar : public ThemeWidgetFixture {
protected:
    // Needed where a test clicks, grabs or measures the bar as laid out. Tests of texts, states or
    // menu entries do without it.
    void Show() {
        ribbon.resize(ribbon.sizeHint());
        ribbon.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ribbon));
    }

    // The defaulted comparison lets whole menus be compared as vectors, so order and separators
    // are checked along with the texts.
    struct MenuEntry {
        std::string text;
        int id;  // 0 for a separator
        bool operator==(const MenuEntry&) const = default;
    };

    // Reads the menu as it stands and does not build it: call BuildThemeMenu() or pop the menu up
    // first.
    std::vector<MenuEntry> MenuEntries() {
        std::vector<MenuEntry> entries;
        for (QAction* item : ribbon.ThemeMenu().actions())
            entries.push_back(item->isSeparator() ? MenuEntry{"-", 0}
                                                  : MenuEntry{item->text().toStdString(), item->data().toInt()});
        return entries;
    }

    QAction* MenuItem(int id) {
        // Separators are skipped because their empty data also converts to a number, 0. An id that
        // isn't in the menu gives null.
        for (QAction* item : ribbon.ThemeMenu().actions())
            if (!item->isSeparator() && item->data().toInt() == id) return item;
        return nullptr;
    }

    // Dereferences without a check, so the id must belong to a button of the bar.
    QToolButton& Button(int id) { return *ribbon.Button(id); }

    CRibbonBar ribbon{context};
    // Declared after ribbon because it connects to it on construction. A test that counts commands
    // from a certain point clears it first.
    QSignalSpy commands{&ribbon, &CRibbonBar::commandForFrame};
};

// ---------------------------------------------------------------- buttons

TEST_F(RibbonBar, HasTheFourteenButtonsWithTheirCaptions) {
    // "Open" stands twice, for the file and for the calendar, so buttons are told apart by command
    // id and never by caption.
    const std::map<int, std::string> captions = {
        {kFileSave, "Save"},       {kFileNew, "New"},          {kFileOpen, "Open"},      {kFileSaveAs, "Save as"},
        {kEditPaste, "Paste"},     {kEditCut, "Cut"},          {kEditCopy, "Copy"},      {kNewDate, "Open"},
        {kFilePageSetup, "Margins"}, {kFilePrint, "Print"},    {kFilterText, "Analyze"}, {kCloseView, "Close"},
        {kViewGroupToolbox, "Themes palette"}, {kColourMark, "Mark text"}};
    // Together with the fourteen ids looked up below, the count rules out a further button that no
    // command here stands for.
    EXPECT_EQ(ribbon.findChildren<QToolButton*>().size(), 14);
    for (const auto& [id, caption] : captions) {
        ASSERT_NE(ribbon.Button(id), nullptr) << id;
        EXPECT_EQ(Button(id).text().toStdString(), caption) << id;
        EXPECT_FALSE(Button(id).icon().isNull()) << id;
    }
}

TEST_F(RibbonBar, LargeButtonsShowTheirPictureAboveTheCaptionSmallOnesBesideIt) {
    for (const int id : {kFileSave, kEditPaste, kNewDate, kFilePageSetup, kFilePrint, kFilterText, kCloseView}) {
        EXPECT_EQ(Button(id).toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << id;
        EXPECT_EQ(Button(id).iconSize(), QSize(40, 40)) << id;
    }
    for (const int id : {kFileNew, kFileOpen, kFileSaveAs, kEditCut, kEditCopy, kViewGroupToolbox, kColourMark}) {
        EXPECT_EQ(Button(id).toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << id;
        EXPECT_LE(Button(id).iconSize().height(), 24) << id;
        // The picture must leave room inside the button, whose height follows from its layout and
        // not from the icon.
        EXPECT_LT(Button(id).iconSize().height(), Button(id).height()) << id;
    }
}

TEST_F(RibbonBar, ButtonsSitWhereTheDialogUnitsPutThemSideBySideAndStacked) {
    // Save (4, 1) left of New (46, 1); New, Open and Save as stacked at 1, 14 and 27; Cut above Copy.
    EXPECT_LT(Button(kFileSave).geometry().right(), Button(kFileNew).x());
    // The same x puts New and Open in one column; the checks on y that follow make sure the
    // stacked buttons don't overlap.
    EXPECT_EQ(Button(kFileNew).x(), Button(kFileOpen).x());
    EXPECT_LT(Button(kFileNew).geometry().bottom(), Button(kFileOpen).y());
    EXPECT_LT(Button(kFileOpen).geometry().bottom(), Button(kFileSaveAs).y());
    EXPECT_LT(Button(kEditCut).geometry().bottom(), Button(kEditCopy).y());
    EXPECT_LT(Button(kFilterText).geometry().right(), Button(kCloseView).x());
    // A large button stands beside a stack of three small ones, so it has to be more than twice as
    // high as one of them.
    EXPECT_GT(Button(kFileSave).height(), 2 * Button(kFileNew).height());
    EXPECT_EQ(ribbon.sizeHint().height(), 85);  // at 96 dpi
}

TEST_F(RibbonBar, EveryButtonHandsItsCommandToTheFrame) {
    Show();
    for (const int id : kAllButtons) {
        // Emptied for each button, so the comparison below shows exactly one command per click and
        // not a sum of earlier ones.
        commands.clear();
        // The left part: the buttons with a drop-down part have it on their right.
        QTest::mouseClick(&Button(id), Qt::LeftButton, {}, QPoint(4, Button(id).height() / 2));
        EXPECT_EQ(Ids(commands), std::vector<int>{id}) << id;
    }
}

// Mark text and the calendar share the split look, but the calendar has no menu behind its arrow.
// A change that ties the two together would break one of these checks.
TEST_F(RibbonBar, OnlyMarkTextAndTheCalendarHaveADropDownPartAndOnlyMarkTextAMenu) {
    for (const int id : kAllButtons) {
        const bool dropDown = id == kColourMark || id == kNewDate;
        EXPECT_EQ(Button(id).popupMode() == QToolButton::MenuButtonPopup, dropDown) << id;
        EXPECT_EQ(Button(id).menu() != nullptr, id == kColourMark) << id;
    }
    EXPECT_EQ(Button(kColourMark).menu(), &ribbon.ThemeMenu());
}

TEST_F(RibbonBar, TheCalendarsDropDownPartShowsNothingAndRunsNoCommand) {
    Show();
    QToolButton& calendar = Button(kNewDate);
    // Three pixels in from the right edge hits the arrow, whereas the click at x = 4 in the test
    // of all buttons hits the main part.
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, QPoint(calendar.width() - 3, calendar.height() / 2));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(commands.isEmpty());
}

// ---------------------------------------------------------------- enable sets

TEST_F(RibbonBar, AnalysisModeDisablesExactlyTheEightDiaryChangingButtonsAndEnablesClose) {
    const std::vector<int> diaryChanging = {kColourMark, kViewGroupToolbox, kFilterText, kEditCut,
                                            kEditPaste,  kFileSave,         kFileOpen,   kFileNew};
    // With the eight above and Close, which is checked on its own, these five make up all fourteen
    // buttons, so no button's state goes unchecked.
    const std::vector<int> neverDisabled = {kFileSaveAs, kEditCopy, kNewDate, kFilePageSetup, kFilePrint};
    struct Mode {
        void (CRibbonBar::*set)();
        bool diaryButtons;
    };
    // Analysis, normal, then analysis again: the later rounds start from the opposite state, so a
    // setter that only worked from the initial state would fail.
    for (const Mode mode : {Mode{&CRibbonBar::SetAnalysisMode, false}, Mode{&CRibbonBar::SetNormalMode, true},
                            Mode{&CRibbonBar::SetAnalysisMode, false}}) {
        (ribbon.*mode.set)();
        for (const int id : diaryChanging) EXPECT_EQ(Button(id).isEnabled(), mode.diaryButtons) << id;
        // Close runs opposite to the others: it is enabled just while the analysis is on.
        EXPECT_EQ(Button(kCloseView).isEnabled(), !mode.diaryButtons);
        for (const int id : neverDisabled) EXPECT_TRUE(Button(id).isEnabled()) << id;
    }
}

TEST_F(RibbonBar, ADisabledButtonHandsNoCommandToTheFrame) {
    Show();
    ribbon.SetAnalysisMode();
    QTest::mouseClick(&Button(kFileSave), Qt::LeftButton);
    // Copy stays enabled in analysis mode. Its command in the spy shows that clicks are recorded
    // at all, so the missing Save is a real result.
    QTest::mouseClick(&Button(kEditCopy), Qt::LeftButton);
    EXPECT_EQ(Ids(commands), std::vector<int>{kEditCopy});
}

// ---------------------------------------------------------------- theme menu

TEST_F(RibbonBar, ThemeMenuLeavesOutThemesRecolouredToWhiteAfterTheFirst) {
    // Colour 0 is white, and a theme recoloured to it drops out of the menu. "Main text" has
    // colour 0 too but stays, being the first.
    Model().keyGroups[2].colour = 0;  // "Special" becomes white
    AddTheme(u"Later", 2);
    ribbon.BuildThemeMenu();
    // Ids are 600 plus the theme's index, not its place in the menu. With theme 2 left out the ids
    // go from 601 to 603, so "Later" still picks theme 3.
    const std::vector<MenuEntry> expected = {{"Main text", 600}, {"-", 0}, {"Urgent", 601}, {"Later", 603}};
    EXPECT_EQ(MenuEntries(), expected);
}

TEST_F(RibbonBar, ThemeMenuItemsCarryTheirThemesSwatch) {
    ribbon.BuildThemeMenu();
    // Pairs menu ids with colour indexes, so theme 0 is expected to show colour 0 and so on.
    for (const auto& [id, colour] : std::map<int, int>{{600, 0}, {601, 1}, {602, 2}}) {
        QAction* item = MenuItem(id);
        ASSERT_NE(item, nullptr) << id;
        const QImage swatch = item->icon().pixmap(16, 16).toImage();
        // (8, 8) lies in the middle of the 16 by 16 picture, away from any border.
        EXPECT_EQ(Rgb(swatch.pixelColor(8, 8)), Rgb(ThemeColour(colour))) << id;
    }
}

TEST_F(RibbonBar, ThemeMenuCutsNamesTo40CharactersAndTakesThemAsTheyAre) {
    // The "&" is the 23rd character and survives the cut. The name is cut to 40 first and the "&"
    // doubled afterwards, so the item's text is 41 characters long while 40 are shown.
    const std::u16string fifty = u"Fifty characters long & more than forty, truly!!!!";
    ASSERT_EQ(fifty.size(), 50u);
    AddTheme(fifty, 3);
    ribbon.BuildThemeMenu();
    QAction* item = MenuItem(603);
    ASSERT_NE(item, nullptr);
    // "&" is shown as itself, not as a shortcut mark.
    EXPECT_EQ(item->text(), QString::fromStdU16String(fifty.substr(0, 40)).replace("&", "&&"));
    EXPECT_EQ(QString::fromStdU16String(fifty.substr(0, 40)).size(), 40);
}

TEST_F(RibbonBar, ThemeMenuNeverCutsASurrogatePairInTwo) {
    // With 39 letters in front, a plain cut at 40 units would keep the first half of the pair. The
    // name has to end before it, at 39 units.
    std::u16string name(39, u'a');
    name += u"\U0001F600rest";  // a pair at units 39 and 40
    AddTheme(name, 3);
    ribbon.BuildThemeMenu();
    ASSERT_NE(MenuItem(603), nullptr);
    EXPECT_EQ(MenuItem(603)->text(), QString(39, QChar('a')));
}

TEST_F(RibbonBar, ThemeMenuIsRebuiltFromTheModelEachTimeItDropsDown) {
    Show();
    // No BuildThemeMenu() here: dropping down must fill the menu by itself. popup() returns at
    // once, unlike exec(), so the entries can be read while it is open.
    ribbon.ThemeMenu().popup(ribbon.mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(MenuEntries().size(), 4u);
    ribbon.ThemeMenu().hide();
    AddTheme(u"Fourth", 4);
    ribbon.ThemeMenu().popup(ribbon.mapToGlobal(QPoint(0, 0)));
    // One more than before: the three themes and the separator made 4, and the new theme at index
    // 3 comes last with id 603.
    ASSERT_EQ(MenuEntries().size(), 5u);
    EXPECT_EQ(MenuEntries().back(), (MenuEntry{"Fourth", 603}));
    ribbon.ThemeMenu().hide();
}

TEST_F(RibbonBar, ChoosingAThemeInTheMenuHandsItsCommandToTheFrame) {
    ribbon.BuildThemeMenu();
    // trigger() does what a click on the item would. The second choice goes back to an earlier
    // theme, and the order of the ids shows that each choice is passed on when made.
    MenuItem(602)->trigger();
    MenuItem(600)->trigger();
    EXPECT_EQ(Ids(commands), (std::vector<int>{602, 600}));
}

// ---------------------------------------------------------------- "Mark text"

TEST_F(RibbonBar, MarkTextShowsTheThemesColourInABlackFrameAndItsWholeName) {
    // Ten characters over the menu's limit of 40, so a caption cut like a menu item would be
    // noticed.
    const std::u16string fifty = u"A theme whose name runs to exactly fifty character";
    ASSERT_EQ(fifty.size(), 50u);
    AddTheme(fifty, 5);
    // The fixture starts with themes 0 to 2, so the one just added has index 3.
    ribbon.ShowMarkTheme(3);
    EXPECT_EQ(Button(kColourMark).text(), QString::fromStdU16String(fifty));
    const QImage picture = Button(kColourMark).icon().pixmap(24, 24).toImage();
    ASSERT_EQ(picture.size(), QSize(24, 24));
    // The frame is 4 pixels wide: 0 to 3 and 20 to 23 are black, which leaves 4 to 19 for the
    // colour. (3, 3) and (4, 4) lie on either side of the inner edge, as do (20, 20) and (19, 19).
    for (const QPoint black : {QPoint(0, 0), QPoint(3, 3), QPoint(20, 20), QPoint(23, 12), QPoint(12, 3)})
        EXPECT_EQ(Rgb(picture.pixelColor(black)), "0,0,0") << black.x() << "," << black.y();
    for (const QPoint inner : {QPoint(4, 4), QPoint(19, 19), QPoint(12, 12)})
        EXPECT_EQ(Rgb(picture.pixelColor(inner)), Rgb(ThemeColour(5))) << inner.x() << "," << inner.y();
}

TEST_F(RibbonBar, MarkTextKeepsItsPictureAndCaptionUntilShownAnotherTheme) {
    EXPECT_EQ(Button(kColourMark).text(), "Mark text");
    ribbon.ShowMarkTheme(2);
    // Hiding, showing and changing the mode must not reset the button to its starting caption.
    ribbon.hide();
    ribbon.SetAnalysisMode();
    ribbon.SetNormalMode();
    ribbon.show();
    EXPECT_EQ(Button(kColourMark).text(), "Special");
    ribbon.ShowMarkTheme(7);  // no such theme: nothing changes
    EXPECT_EQ(Button(kColourMark).text(), "Special");
}

// ---------------------------------------------------------------- groups

TEST_F(RibbonBar, CaptionBandsFollowTheBottomEdgeAndTheButtonsStay) {
    Show();
    // Finds a label by its caption among all descendants and gives null if there is none. The cast
    // gives both returns the same type, which a lambda without a declared return type needs.
    auto captionOf = [this](const char* text) {
        for (QLabel* label : ribbon.findChildren<QLabel*>())
            if (label->text() == text) return label;
        return static_cast<QLabel*>(nullptr);
    };
    const std::vector<const char*> captions = {"File", "Clipboard", "Calendar", "Printing", "Diary analysis",
                                               "Themes palette"};
    for (const char* caption : captions) ASSERT_NE(captionOf(caption), nullptr) << caption;
    const QPoint save = Button(kFileSave).pos();
    std::vector<int> bottoms;
    // Keeps the top edge of each caption in the ribbon's coordinates, since a label's own y counts
    // from its parent.
    for (const char* caption : captions) bottoms.push_back(captionOf(caption)->mapTo(&ribbon, QPoint(0, 0)).y());
    ribbon.resize(ribbon.width(), ribbon.height() + 30);
    // Growing the bar by 30 must move each band down by exactly 30, which keeps its distance to
    // the bottom edge. The Save button's position was taken before the resize and must not change.
    for (std::size_t i = 0; i < captions.size(); ++i)
        EXPECT_EQ(captionOf(captions[i])->mapTo(&ribbon, QPoint(0, 0)).y(), bottoms[i] + 30) << captions[i];
    EXPECT_EQ(Button(kFileSave).pos(), save);
}

TEST_F(RibbonBar, GroupsAreWhiteWithAGradientCaptionBandEdgedInThePanelColour) {
    Show();
    // Draws the bar into a picture, so the colours checked are those really painted and not those
    // set in a palette or style.
    const QImage picture = ribbon.grab().toImage();
    // QRect's right() is the last column inside, so right() + 1 below is the first pixel beside
    // the button.
    const QRect paste = Button(kEditPaste).geometry();
    // White beside the buttons, above the caption bands.
    EXPECT_EQ(Rgb(picture.pixelColor(paste.right() + 1, paste.top() + 1)), Rgb(kWhiteColour));
    // The last group's caption band: nothing lies over its edges.
    QLabel* caption = nullptr;
    for (QLabel* label : ribbon.findChildren<QLabel*>())
        if (label->text() == "Themes palette") caption = label;
    ASSERT_NE(caption, nullptr);
    // The band in the ribbon's coordinates, which are also those of the grabbed picture.
    const QRect band(caption->mapTo(&ribbon, QPoint(0, 0)), caption->size());
    EXPECT_EQ(Rgb(picture.pixelColor(band.left(), band.center().y())), Rgb(kPanelColour));
    EXPECT_EQ(Rgb(picture.pixelColor(band.right(), band.center().y())), Rgb(kPanelColour));
    // Two pixels in, to stay clear of the edge line in the panel colour. The gradient starts in
    // white at the top of the band.
    EXPECT_EQ(Rgb(picture.pixelColor(band.left() + 2, band.top())), Rgb(kWhiteColour));
    const QColor bottom = picture.pixelColor(band.left() + 2, band.bottom());
    // Adds up the distances of the three channels and allows 6, as the last row of a gradient need
    // not reach its end colour exactly: 244, 246, 248 is off by 3 and passes.
    EXPECT_LE(std::abs(bottom.red() - 245) + std::abs(bottom.green() - 247) + std::abs(bottom.blue() - 249), 6)
        << Rgb(bottom);
}

}  // namespace
}  // namespace veldrin::test
