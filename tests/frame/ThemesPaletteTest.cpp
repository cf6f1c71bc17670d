// The themes palette alone: filling, choosing, renaming, recolouring, creating and deleting themes, the
// read-only refusal and the painting of its two lists.
#include "ThemeWidgetFixture.h"
#include "frame/CGroupToolbox.h"
#include "frame/ColorComboBoxCtrl.h"
#include "frame/CommandIds.h"
#include "frame/GroupListBoxCtrl.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace veldrin::test {
namespace {

// Drives a themes palette against an in-memory diary model and checks both sides after each step:
// what the list, name field and colour list show, and what the model holds. Most tests show the
// palette, send it mouse clicks or keystrokes, then compare the widgets with the model and with
// two signal spies, one for commands to the frame and one for theme changes. The spies keep
// recording through a test, so a test clears them after its set-up steps when only the later
// signals matter. The model is always reached through the shared context, so a test may swap the
// model or set the read-only flag there.
class ThemesPalette : public ThemeWidgetFixture {
protected:
    // The body runs after the palette member has been built, so the palette was filled before this
    // page existed. Each number in the row is the theme of one character: "a" has 0, "e" has 4,
    // and the closing return has 0 again.
    ThemesPalette() {
        // Every theme's characters: one day, one character per theme 0..4.
        Model().pages.push_back(Page(2024, 5, 1, {ThemedRow("abcde\r", {0, 1, 2, 3, 4, 0})}));
    }

    // A failed ASSERT leaves only this helper, not the test that called it. Clicks and pixel
    // checks need the window laid out, so it comes before them.
    void Show() {
        palette.resize(300, 560);
        palette.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    }

    GroupListBoxCtrl& List() { return palette.ThemeList(); }
    QPlainTextEdit& NameField() { return palette.NameField(); }
    ColorComboBoxCtrl& Colours() { return palette.ColourList(); }

    // The item's rectangle is in viewport coordinates, which is why the click goes to the viewport
    // and not to the list itself.
    void ClickTheme(int index) {
        const QRect item = List().visualItemRect(List().item(index));
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, item.center());
    }

    // Read from the list widget and not from the model, so a comparison shows whether the palette
    // has kept up.
    std::vector<std::string> ListedNames() {
        std::vector<std::string> names;
        for (int i = 0; i < List().count(); ++i) names.push_back(List().ItemText(i).toStdString());
        return names;
    }

    std::vector<int> ListedColours() {
        std::vector<int> colours;
        for (int i = 0; i < List().count(); ++i) colours.push_back(List().ItemColour(i));
        return colours;
    }

    // The model's side of ListedColours(); a deletion has to leave both equal.
    std::vector<int> ThemeColours() {
        std::vector<int> colours;
        for (const auto& [id, theme] : Model().keyGroups) colours.push_back(theme.colour);
        return colours;
    }

    std::vector<int> CharacterThemes() { return KeyIds(Model().GetRow(0, 0)); }

    // Declaration order matters: the spies connect to the palette, so it must be built before
    // them, and it is destroyed after them.
    CGroupToolbox palette{context};
    QSignalSpy commands{&palette, &CGroupToolbox::commandForFrame};
    QSignalSpy themesChanged{&palette, &CGroupToolbox::themesChanged};
};

// ---------------------------------------------------------------- filling

TEST_F(ThemesPalette, ANewDiaryListsItsThreeThemesAndShowsTheFirstWithoutTellingTheFrame) {
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Main text", "Urgent", "Special"}));
    EXPECT_EQ(ListedColours(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(List().currentRow(), 0);
    EXPECT_EQ(palette.Selected(), 0);
    EXPECT_EQ(NameField().toPlainText(), "Main text");
    EXPECT_EQ(Colours().currentIndex(), 0);
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_TRUE(themesChanged.isEmpty());
    // Filling puts text into the name field, which signals a change just as typing does; it must
    // not count as an edit.
    EXPECT_FALSE(Model().modified);
}

TEST_F(ThemesPalette, TheColourListHoldsTheEightThemeColoursWithoutText) {
    ASSERT_EQ(Colours().count(), kThemeColourCount);
    for (int i = 0; i < kThemeColourCount; ++i) {
        EXPECT_EQ(Colours().ItemColour(i), ThemeColour(i)) << i;
        EXPECT_TRUE(Colours().ItemText(i).isEmpty()) << i;
    }
}

TEST_F(ThemesPalette, ARefillFollowsTheModelAndChangesNoTheme) {
    Show();
    // Brings the palette out of step with the model that follows: a fourth theme is listed and
    // theme 1 is selected.
    palette.OnCreateTheme();
    ClickTheme(1);
    context.model = MakeModel();
    Model().keyGroups[1].name = u"Other";
    // Drops what the set-up steps emitted, so that the checks below see only the signals of
    // Refill().
    themesChanged.clear();
    commands.clear();
    palette.Refill();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Main text", "Other", "Special"}));
    EXPECT_EQ(palette.Selected(), 0);
    EXPECT_EQ(NameField().toPlainText(), "Main text");
    EXPECT_TRUE(themesChanged.isEmpty());
    EXPECT_TRUE(commands.isEmpty());
    // This is the new model; writing the old name or colour into it during the refill would set
    // the flag.
    EXPECT_FALSE(Model().modified);
}

// ---------------------------------------------------------------- painting

TEST_F(ThemesPalette, ThemesArePaintedInTheirColourWithTheSelectedOneFramedByDots) {
    Show();
    ClickTheme(2);
    for (int i = 0; i < List().count(); ++i) EXPECT_EQ(List().visualItemRect(List().item(i)).height(), 30) << i;
    const QImage picture = List().viewport()->grab().toImage();
    for (int i = 0; i < 3; ++i) {
        const QRect item = List().visualItemRect(List().item(i));
        // Sampled two pixels inside the item's last column at half height, so the dots on the
        // selected item's edge are not hit.
        EXPECT_EQ(Rgb(picture.pixelColor(item.right() - 2, item.center().y())), Rgb(ThemeColour(i))) << i;
    }
    // The frame's dots alternate with the item's colour along its top edge; unselected items have none.
    auto blackOnTopEdge = [&picture](const QRect& item) {
        int black = 0;
        // Each comparison adds 0 or 1, so the sum is the number of black pixels in the item's top
        // row.
        for (int x = item.left(); x <= item.right(); ++x) black += picture.pixelColor(x, item.top()) == Qt::black;
        return black;
    };
    const QRect selected = List().visualItemRect(List().item(2));
    // Alternating dots blacken about half the row. For an item 270 pixels wide the count must lie
    // from 91 to 180: 135 passes, while a solid line with 270 or no frame with 0 fails.
    EXPECT_GT(blackOnTopEdge(selected), selected.width() / 3);
    EXPECT_LT(blackOnTopEdge(selected), selected.width() * 2 / 3 + 1);
    EXPECT_EQ(blackOnTopEdge(List().visualItemRect(List().item(1))), 0);
}

TEST_F(ThemesPalette, TheClosedColourListShowsTheSelectedColour) {
    Show();
    ClickTheme(2);
    const QImage picture = Colours().grab().toImage();
    // A third of the way across, so well clear of the right end, where a combo box usually has its
    // arrow.
    const QPoint middle(Colours().width() / 3, Colours().height() / 2);
    EXPECT_EQ(Rgb(picture.pixelColor(middle)), Rgb(ThemeColour(2)));
    EXPECT_EQ(Colours().view()->sizeHintForRow(0), ColorComboBoxCtrl::kItemHeight);
}

TEST_F(ThemesPalette, LabelsLieOnBandsOfThePanelColour) {
    Show();
    const QImage picture = palette.grab().toImage();
    for (const char* text : {"Name theme", "Mark with Color"}) {
        QLabel* label = nullptr;
        for (QLabel* candidate : palette.findChildren<QLabel*>())
            if (candidate->text() == text) label = candidate;
        // Stops the test here when no label has this text, since the next line uses the pointer.
        ASSERT_NE(label, nullptr) << text;
        // The label's top right corner, moved into palette coordinates because the picture is of
        // the whole palette.
        const QPoint corner = label->mapTo(&palette, QPoint(label->width() - 2, 1));
        EXPECT_EQ(Rgb(picture.pixelColor(corner)), Rgb(kPanelColour)) << text;
    }
    EXPECT_EQ(Rgb(picture.pixelColor(1, 1)), Rgb(kPanelColour));
}

// ---------------------------------------------------------------- choosing

TEST_F(ThemesPalette, ClickingAThemeShowsItAndHandsItToTheFrame) {
    Show();
    ClickTheme(2);
    EXPECT_EQ(palette.Selected(), 2);
    EXPECT_EQ(NameField().toPlainText(), "Special");
    EXPECT_EQ(Colours().currentIndex(), 2);
    ClickTheme(2);  // again: the frame marks the selection with it again
    ClickTheme(1);
    // Three entries of 30 pixels end 90 pixels down, so a point just above the viewport's lower
    // edge hits no entry.
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, QPoint(10, List().viewport()->height() - 5));
    // A command is 600 plus the theme's id: the clicks on 2, 2 and 1 give 602, 602 and 601, and
    // the click on blank space adds none.
    EXPECT_EQ(Ids(commands), (std::vector<int>{602, 602, 601}));
    EXPECT_EQ(List().selectedItems().size(), 1);  // a click below the entries keeps the selection
    EXPECT_TRUE(themesChanged.isEmpty());
    EXPECT_FALSE(Model().modified);
}

TEST_F(ThemesPalette, SelectingAnotherThemeNeverChangesTheOneShownBefore) {
    Show();
    ClickTheme(1);
    ClickTheme(2);
    ClickTheme(0);
    // Each selection loads another name and colour into the fields. Were that loading taken for an
    // edit, a theme would end up with its neighbour's values.
    EXPECT_EQ(Model().keyGroups[1], (KeyGroup{1, u"Urgent", 1}));
    EXPECT_EQ(Model().keyGroups[2], (KeyGroup{2, u"Special", 2}));
    EXPECT_TRUE(themesChanged.isEmpty());
}

// ---------------------------------------------------------------- editing

TEST_F(ThemesPalette, TypingRenamesTheThemeWithEveryKeystrokeAndMarksTheDiaryModified) {
    Show();
    ClickTheme(1);
    commands.clear();
    NameField().setFocus();
    NameField().moveCursor(QTextCursor::End);
    QTest::keyClicks(&NameField(), "!?");
    EXPECT_EQ(Model().keyGroups[1].name, u"Urgent!?");
    EXPECT_EQ(List().ItemText(1), "Urgent!?");
    // One signal for each of the two keystrokes, not one for the finished name.
    EXPECT_EQ(themesChanged.size(), 2);
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_TRUE(Model().modified);
    // A rename marks the page as modified as well as the diary.
    EXPECT_TRUE(Model().GetPage(0).modified);
    EXPECT_EQ(title.Current(), u"New Diary*");
}

TEST_F(ThemesPalette, ReturnInTheNameFieldPutsNoLineBreakIntoTheName) {
    Show();
    ClickTheme(1);
    NameField().setFocus();
    QTest::keyClick(&NameField(), Qt::Key_Return);
    EXPECT_EQ(Model().keyGroups[1].name, u"Urgent");
    EXPECT_TRUE(themesChanged.isEmpty());
}

TEST_F(ThemesPalette, ChoosingAColourRecoloursTheTheme) {
    Show();
    ClickTheme(2);
    Colours().setFocus();
    // A key press stands for the user's choice: the colour list moves from row 2 to row 3, and the
    // row number is the colour stored in the theme.
    QTest::keyClick(&Colours(), Qt::Key_Down);  // the user picks the next colour
    EXPECT_EQ(Model().keyGroups[2].colour, 3);
    EXPECT_EQ(List().ItemColour(2), 3);
    EXPECT_EQ(Model().keyGroups[2].name, u"Special");
    EXPECT_EQ(themesChanged.size(), 1);
    EXPECT_TRUE(Model().modified);
}

TEST_F(ThemesPalette, ANameOf256CharactersOrMoreIsStoredAllTheSame) {
    Show();
    ClickTheme(1);
    const QString longName(300, QChar('x'));
    NameField().selectAll();
    NameField().insertPlainText(longName);  // as a paste would
    EXPECT_EQ(Model().keyGroups[1].name.size(), 300u);
    EXPECT_EQ(List().ItemText(1), longName);
}

TEST_F(ThemesPalette, EditsBeforeAnyThemeIsSelectedApplyNothing) {
    context.model->Reset(false, false);
    context.model->keyGroups.clear();
    // The fixture's own palette was already filled with three themes, so a second one is built on
    // the emptied model, with spies of its own.
    CGroupToolbox empty(context);
    QSignalSpy emptyChanges(&empty, &CGroupToolbox::themesChanged);
    QSignalSpy emptyCommands(&empty, &CGroupToolbox::commandForFrame);
    EXPECT_EQ(empty.Selected(), -1);
    empty.NameField().setPlainText("Typed");
    empty.OnDeleteTheme();
    // Assigning to keyGroups under a new id adds an entry, as AddTheme() does, so an edit applied
    // to the selection -1 would show up here.
    EXPECT_TRUE(Model().keyGroups.empty());
    EXPECT_TRUE(emptyChanges.isEmpty());
    EXPECT_TRUE(emptyCommands.isEmpty());
    EXPECT_FALSE(Model().modified);
}

// ---------------------------------------------------------------- creating

TEST_F(ThemesPalette, NewThemesCycleThroughColoursOneToSevenAndAreSelected) {
    // The new themes get ids 3 to 10. Colours follow the id up to 7, then start again at 1, so id
    // 8 has colour 1 and id 10 has colour 3; colour 0 is never given.
    for (const int expected : {3, 4, 5, 6, 7, 1, 2, 3}) {
        palette.OnCreateTheme();
        const int id = Model().ThemeCount() - 1;
        EXPECT_EQ(Model().keyGroups[id], (KeyGroup{id, u"Please specify", expected}));
        EXPECT_EQ(List().ItemColour(id), expected);
        EXPECT_EQ(palette.Selected(), id);
        EXPECT_EQ(NameField().toPlainText(), "Please specify");
        EXPECT_EQ(Colours().currentIndex(), expected);
    }
    EXPECT_EQ(List().count(), 11);
    // Creating selects the new theme without a command, whereas a click on a theme sends one.
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_TRUE(Model().modified);
    EXPECT_EQ(title.Current(), u"New Diary*");
}

// ---------------------------------------------------------------- deleting

TEST_F(ThemesPalette, DeletingTheThirdOfFiveRenumbersTextAndSelectsTheSecond) {
    palette.OnCreateTheme();
    palette.OnCreateTheme();
    Model().keyGroups[3].name = u"Fourth";
    Model().keyGroups[4].name = u"Fifth";
    // The names were written straight into the model, so the list learns of them only through a
    // refill.
    palette.Refill();
    Show();
    ClickTheme(2);
    commands.clear();
    QTest::mouseClick(&palette.DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Main text", "Urgent", "Fourth", "Fifth"}));
    EXPECT_EQ(ListedColours(), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(ThemeColours(), (std::vector<int>{0, 1, 3, 4}));
    // The former theme 3 has moved to key 2, and its own id field must move with it.
    EXPECT_EQ(Model().keyGroups[2].id, 2);
    // The deleted theme's character falls back to theme 0; the later ones follow their theme.
    EXPECT_EQ(CharacterThemes(), (std::vector<int>{0, 1, 0, 2, 3, 0}));
    EXPECT_EQ(List().currentRow(), 1);
    EXPECT_EQ(palette.Selected(), 1);
    EXPECT_EQ(NameField().toPlainText(), "Urgent");
    // After the deletion the palette hands the newly selected theme to the frame, here 600 plus 1.
    EXPECT_EQ(Ids(commands), std::vector<int>{601});
    EXPECT_TRUE(Model().modified);
}

// Theme 0 is what characters of a deleted theme fall back to, so it has to stay.
TEST_F(ThemesPalette, DeleteWithMainTextSelectedDoesNothing) {
    Show();
    ClickTheme(0);
    commands.clear();
    QTest::mouseClick(&palette.DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Main text", "Urgent", "Special"}));
    EXPECT_EQ(Model().ThemeCount(), 3);
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_FALSE(Model().modified);
}

// ---------------------------------------------------------------- read-only

TEST_F(ThemesPalette, WhileTheContextIsReadOnlyTheControlsAreDisabledAndNothingChanges) {
    context.readOnly = true;
    // The flag is a plain field that signals nothing; the palette takes it up on a refill, or
    // through UpdateEnabledState() as further below.
    palette.Refill();
    Show();
    for (QWidget* control : palette.TabStops()) EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    // These calls go round the disabled controls, so each handler has to refuse the change by
    // itself.
    palette.OnCreateTheme();
    palette.ThemeList().SelectEntry(2);
    palette.OnSelThemeChanged(false);
    palette.OnDeleteTheme();
    NameField().setPlainText("Renamed");  // even a change that got through is refused
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Main text", "Urgent", "Special"}));
    EXPECT_EQ(Model().keyGroups[2].name, u"Special");
    EXPECT_EQ(Model().ThemeCount(), 3);
    EXPECT_FALSE(Model().modified);
    EXPECT_TRUE(themesChanged.isEmpty());
    EXPECT_TRUE(commands.isEmpty());

    context.readOnly = false;
    palette.UpdateEnabledState();
    for (QWidget* control : palette.TabStops()) EXPECT_TRUE(control->isEnabled());
}

// ---------------------------------------------------------------- keyboard

TEST_F(ThemesPalette, TabMovesAmongTheControlsInDialogOrder) {
    Show();
    const QList<QWidget*> stops = palette.TabStops();
    ASSERT_EQ(stops.size(), 5);
    EXPECT_EQ(stops[0], &List());
    EXPECT_EQ(stops[1], &palette.CreateButton());
    EXPECT_EQ(stops[2], &palette.DeleteButton());
    EXPECT_EQ(stops[3], &NameField());
    EXPECT_EQ(stops[4], &Colours());
    // The next widget Tab stops at after each one.
    auto nextStop = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        // Walks the circular focus chain past widgets that Tab would skip. Coming back to the
        // start ends the loop, so it cannot run for ever. Hidden widgets are skipped too, which is
        // why the palette must be shown first.
        while (next != from && !((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()))
            next = next->nextInFocusChain();
        return next;
    };
    for (int i = 1; i < stops.size(); ++i) EXPECT_EQ(nextStop(stops[i - 1]), stops[i]) << i;
    EXPECT_EQ(palette.focusProxy(), &List());
    // Without this setting a plain text field would take Tab as a character and hold the focus.
    EXPECT_TRUE(NameField().tabChangesFocus());
}

TEST_F(ThemesPalette, TheButtonsCarryTheirTooltips) {
    EXPECT_EQ(palette.CreateButton().toolTip(), "Add category");
    EXPECT_EQ(palette.DeleteButton().toolTip(), "Delete category");
    EXPECT_EQ(palette.CreateButton().text(), "Create theme");
    EXPECT_EQ(palette.DeleteButton().text(), "Delete theme");
}

TEST_F(ThemesPalette, TheListTakesEveryChangeOfHeightAndTheFieldsFollowTheBottom) {
    Show();
    const int listHeight = List().height();
    const int nameTop = NameField().y();
    const int buttonWidth = palette.CreateButton().width();
    const int fieldWidth = NameField().width();
    palette.resize(palette.width() + 40, palette.height() + 50);
    // Lets the layout act on the new size before anything is measured.
    QApplication::processEvents();
    // The list takes all 50 extra pixels of height, which pushes the name field down by the same
    // 50; the 40 extra pixels of width go to the field and not to the button.
    EXPECT_EQ(List().height(), listHeight + 50);
    EXPECT_EQ(NameField().y(), nameTop + 50);
    EXPECT_EQ(NameField().width(), fieldWidth + 40);
    EXPECT_EQ(palette.CreateButton().width(), buttonWidth);
}

}  // namespace
}  // namespace veldrin::test
