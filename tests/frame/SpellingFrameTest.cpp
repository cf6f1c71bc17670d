// Spelling in the main window, over the real Enchant and Hunspell dictionaries: off at first start with
// the view as without it, View > Check Spelling remembered, German, Russian and English misspellings
// underlined, the corrections of the context menu from the mouse and the keyboard, the personal word
// list across a restart, Ignore for the session, and the languages picked.
#include "FakePrompts.h"
#include "TempDir.h"
#include "../model/ModelTestUtil.h"
#include "editing/SpellingMarks.h"
#include "frame/CMainFrame.h"
#include "frame/CSpellingLanguagesDialog.h"
#include "frame/CommandIds.h"
#include "frame/FrameSpelling.h"
#include "layout/ViewFormatter.h"
#include "settings/SettingsStore.h"
#include "spelling/SpellChecker.h"
#include "storage/UserFolders.h"
#include "text/StringIds.h"
#include "view/CDiaryView.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace veldrin::test {
namespace {

// Built as an opaque colour so that it can be compared directly with QImage::pixel(). The
// comparison is exact: a pixel where the line colour is blended with the background does not
// count.
const QRgb kUnderline = qRgb(RedOf(ViewFormatter::kUnderlineColour), GreenOf(ViewFormatter::kUnderlineColour),
                             BlueOf(ViewFormatter::kUnderlineColour));

// The settings outlive the frame, so a test restarts the program by calling frame.reset() and then
// Start(), and what the first window stored is what the second one reads.
class SpellingFrame : public ::testing::Test {
protected:
    // Stored before a window exists, so that each test begins with the same three languages
    // whatever the defaults are. Nothing is stored about checking itself, which leaves it off.
    void SetUp() override { settings.SaveSpellingLanguages({"de_DE", "en_US", "ru_RU"}); }

    // The frame is null when a test has already destroyed it. Clearing the modified flag keeps
    // close() from meeting unsaved changes.
    void TearDown() override {
        if (frame) {
            frame->Context().model->modified = false;
            frame->close();
        }
    }

    // The main window over a diary of a German, a Russian and an English day, each with one misspelling;
    // the German one on theme 1.
    void Start() {
        // make_unique builds the new window before the assignment frees an old one, so a
        // restarting test resets frame first; otherwise two windows would be alive on the same
        // settings.
        frame = std::make_unique<CMainFrame>(u"", settings, std::make_unique<FakePrompts>());
        frame->resize(900, 600);
        frame->show();
        // Two passes, so that work queued while the first one runs gets its turn as well.
        QApplication::processEvents();
        QApplication::processEvents();
        DiaryModel& model = Model();
        model.pages.clear();
        // The pages are put straight into the model, in date order, so the tests address the days
        // as indexes 0, 1 and 2. The view does not hear of this by itself, hence ResetView()
        // below.
        model.pages.push_back(Page(2024, 3, 1, {ThemedRow("Heute war ein schöner Tag, das Tagebuhc liegt hier.\r", Themes())}));
        model.pages.push_back(Page(2024, 3, 2, {Row("Сегодня мы гуляли, превет всем.\r")}));
        model.pages.push_back(Page(2024, 3, 3, {Row("We walked along the river yesterdy.\r")}));
        // Cleared after the pages are in, so that a flag found set later comes from what the test
        // did.
        model.modified = false;
        View().ResetView();
        Settle();
    }

    // Theme 1 on "Tagebuhc" (columns 31..38), theme 0 elsewhere.
    static std::vector<int> Themes() {
        // One theme id for each character, the closing "\r" included: the German row has 51
        // visible characters in columns 0..50 and the "\r" in column 51, which makes 52.
        std::vector<int> themes(52, 0);
        for (int i = 31; i < 39; ++i) themes[static_cast<std::size_t>(i)] = 1;
        return themes;
    }

    // The dictionaries loaded, the view painted, the words its layouts left waiting checked and
    // painted too.
    void Settle() {
        // Waits five seconds at most, 500 turns of 10 ms, and leaves early once loading is over.
        // The assertion after it ends this helper but not the calling test.
        for (int i = 0; i < 500 && frame->Spelling().IsLoading(); ++i) QTest::qWait(10);
        ASSERT_FALSE(frame->Spelling().IsLoading());
        // Laying out again after the load is what brings the words before the loaded dictionaries.
        // With checking off, Spelling() is null and the loop below ends at once.
        View().Refresh();
        for (int i = 0; i < 200 && View().Spelling() && View().Spelling()->HasWork(); ++i) QApplication::processEvents();
        QApplication::processEvents();
    }

    // The command flips the setting, so a second call in a test turns checking off again. The wait
    // belongs here because turning it on starts a load.
    void Toggle() {
        frame->OnCommand(commands::kCheckSpelling);
        Settle();
    }

    // Underline pixels in the strip of a day's first row.
    int UnderlinePixelsOfDay(int day) {
        // The picture is taken before the row is measured, and the strip runs from the row's top
        // for one line step, so the underlines of neighbouring days stay out of the count.
        const QImage picture = View().Picture();
        const int top = Model().GetRow(day, 0).top;
        const int bottom = top + frame->Context().formatter->GetLineStep();
        int count = 0;
        // Clamped to the picture at both ends: a row partly outside counts with its visible part,
        // and one wholly outside gives 0 instead of reading pixels that do not exist.
        for (int y = std::max(0, top); y < std::min(bottom, picture.height()); ++y)
            for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) == kUnderline;
        return count;
    }

    // Where a character of a day's first row is drawn, in view coordinates (the offscreen scale is 1).
    QPoint PointOf(int day, int column) {
        const DiaryRow& row = Model().GetRow(day, 0);
        // The 2 and 4 pixels move the point off the character's left edge and the row's top, so
        // that it hits this character and not its neighbour. A test that needs the edge itself
        // subtracts the 2 again.
        return {frame->Context().formatter->CalculateTextRect().left + row.ExtentAt(column) + 2, row.top + 4};
    }

    // Separators become "-", so that a test can look for the end of the suggestions as it would
    // for any other text.
    std::vector<std::string> Texts(const QMenu& menu) {
        std::vector<std::string> texts;
        for (const QAction* action : menu.actions()) texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return texts;
    }

    // The text has to match with its "&" included. The failure is added by ADD_FAILURE because the
    // fatal ASSERT macros work only in functions returning void.
    QAction* ActionTitled(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions())
            if (action->text() == text) return action;
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }

    // Looked up through frame at each call, because a restart replaces the frame and its model; a
    // reference kept from before would dangle.
    DiaryModel& Model() { return *frame->Context().model; }
    CDiaryView& View() { return frame->View(); }

    // The order matters: settings takes its path from config, and members are destroyed in
    // reverse, so the frame goes first while its settings and their folder still exist.
    TempDir config;
    SettingsStore settings{QString::fromStdString(config.Path().string())};
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(SpellingFrame, IsOffAtFirstStartAndTheViewIsThenAsWithoutIt) {
    Start();
    EXPECT_FALSE(frame->IsCommandChecked(commands::kCheckSpelling));
    EXPECT_EQ(View().Spelling(), nullptr) << "no dictionary is even loaded";
    const QImage before = View().Picture();
    for (int day = 0; day < 3; ++day) EXPECT_EQ(UnderlinePixelsOfDay(day), 0);

    Toggle();
    const QImage checked = View().Picture();
    // Without this the loop below would also pass on two equal pictures, having checked nothing.
    ASSERT_NE(checked, before);
    // What checking adds is the underlines, nothing else.
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (checked.pixel(x, y) != before.pixel(x, y)) {
                // Stops at the first wrong pixel; if the text had moved, thousands of them would
                // be reported.
                ASSERT_EQ(checked.pixel(x, y), kUnderline) << x << "," << y;
            }

    Toggle();
    EXPECT_EQ(View().Picture(), before) << "pixel for pixel as before";
}

TEST_F(SpellingFrame, UnderlinesAGermanARussianAndAnEnglishMisspelling) {
    Start();
    Toggle();
    for (int day = 0; day < 3; ++day) EXPECT_GT(UnderlinePixelsOfDay(day), 0) << "day " << day;
    // Only under the misspelled word: "Tagebuhc" is columns 31..38.
    const QImage picture = View().Picture();
    // PointOf() adds 2 pixels, taken off here to get the exact edges: the left of column 31 and
    // the left of column 39, which is where the word's last character ends.
    const int left = PointOf(0, 31).x() - 2;
    const int right = PointOf(0, 39).x() - 2;
    const int top = Model().GetRow(0, 0).top;
    for (int y = top; y < top + frame->Context().formatter->GetLineStep(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == kUnderline) {
                EXPECT_TRUE(x >= left && x <= right) << x;
            }
}

TEST_F(SpellingFrame, AWordTypedIsUnderlinedOnceTheCaretLeavesIt) {
    Start();
    Toggle();
    // The row already has the underline of "yesterdy", so the test compares with this count and
    // not with 0.
    const int before = UnderlinePixelsOfDay(2);
    frame->Context().state->caret = {2, 0, Model().GetRow(2, 0).GetLength()};
    View().Refresh();
    View().TakeFocus();
    // What the event loop does after each key, and nothing else: no other layout is asked for.
    auto events = [this] {
        // Settle() would not do here: its Refresh() lays the view out once more and would hide it
        // if typing alone did not lead to the check.
        QApplication::processEvents();
        for (int i = 0; i < 200 && View().Spelling()->HasWork(); ++i) QApplication::processEvents();
    };
    // The leading space separates "wrng" from the full stop before it, and the caret is left
    // touching the word.
    QTest::keyClicks(&View(), " wrng");
    events();
    EXPECT_EQ(UnderlinePixelsOfDay(2), before) << "the word being typed";
    // The space moves the caret off "wrng", which from now on counts as finished.
    QTest::keyClicks(&View(), " ");
    events();
    EXPECT_GT(UnderlinePixelsOfDay(2), before) << "no other key needed";
}

TEST_F(SpellingFrame, CheckSpellingIsRememberedAndTheDictionariesLoadWhileTheWindowShows) {
    Start();
    Toggle();
    EXPECT_TRUE(frame->IsCommandChecked(commands::kCheckSpelling));
    frame.reset();
    // Built without Start(), whose Settle() would wait until the dictionaries are loaded and so
    // leave nothing to see of the loading.
    frame = std::make_unique<CMainFrame>(u"", settings, std::make_unique<FakePrompts>());
    EXPECT_TRUE(frame->Spelling().IsOn());
    EXPECT_TRUE(frame->Spelling().IsLoading()) << "the window does not wait for the dictionaries";
    frame.reset();
    Start();
    EXPECT_TRUE(frame->IsCommandChecked(commands::kCheckSpelling));
    EXPECT_FALSE(frame->Spelling().IsLoading());
    EXPECT_GT(UnderlinePixelsOfDay(2), 0);
    // The other direction: switching off has to be remembered too, and not just fall back to the
    // stored "on".
    Toggle();
    frame.reset();
    Start();
    EXPECT_FALSE(frame->IsCommandChecked(commands::kCheckSpelling));
}

TEST_F(SpellingFrame, TheViewMenuHasTheTwoItems) {
    Start();
    const QAction* check = frame->Action(commands::kCheckSpelling);
    const QAction* languages = frame->Action(commands::kSpellingLanguages);
    ASSERT_NE(check, nullptr);
    ASSERT_NE(languages, nullptr);
    EXPECT_TRUE(check->isCheckable());
    EXPECT_EQ(check->text(), "Chec&k Spelling");
    EXPECT_EQ(languages->text(), "Spelling &Languages…");
    // An action can exist without being placed anywhere; the objects associated with it are the
    // widgets it was added to.
    EXPECT_FALSE(check->associatedObjects().isEmpty());
}

TEST_F(SpellingFrame, ASuggestionReplacesTheWordKeepingItsThemeAndMarksTheDiaryModified) {
    Start();
    Toggle();
    // Column 34 lies inside "Tagebuhc", columns 31..38.
    QMenu* menu = frame->ContextMenuAt(PointOf(0, 34), false);
    const std::vector<std::string> texts = Texts(*menu);
    // Eight items also keep the look-ups below in range: with the separator at index 5 at most,
    // separator + 2 is index 7.
    ASSERT_GE(texts.size(), 8u);
    EXPECT_EQ(texts[0], "Tagebuch");
    const auto separator = std::find(texts.begin(), texts.end(), "-");
    EXPECT_LE(separator - texts.begin(), 5) << "five suggestions at most";
    EXPECT_EQ(*(separator + 1), "&Add to Dictionary");
    EXPECT_EQ(*(separator + 2), "&Ignore");
    EXPECT_EQ(menu->actions().back(), frame->Action(commands::kEditPaste));

    menu->actions()[0]->trigger();
    Settle();
    EXPECT_EQ(Utf16ToUtf8(Model().GetRow(0, 0).Text()), "Heute war ein schöner Tag, das Tagebuch liegt hier.\r");
    std::vector<int> themes = Model().GetRow(0, 0).KeyIds();
    // The same list fits before and after because "Tagebuhc" and "Tagebuch" both have eight
    // characters, so no column moves.
    EXPECT_EQ(themes, Themes());
    EXPECT_TRUE(Model().modified);
    EXPECT_TRUE(frame->windowTitle().endsWith('*'));
    EXPECT_EQ(UnderlinePixelsOfDay(0), 0);
    EXPECT_GT(UnderlinePixelsOfDay(1), 0);
}

TEST_F(SpellingFrame, AWordThatIsRightGetsThePlainContextMenu) {
    Start();
    Toggle();
    EXPECT_EQ(Texts(*frame->ContextMenuAt(PointOf(0, 2), false)).size(), 3u) << "Heute";
    // Column 51 is the closing "\r", and 200 pixels further right there is no character, though
    // the height is still that of the row.
    EXPECT_EQ(Texts(*frame->ContextMenuAt(QPoint(PointOf(0, 51).x() + 200, PointOf(0, 0).y()), false)).size(), 3u)
        << "beyond the row's end";
    Toggle();
    EXPECT_EQ(Texts(*frame->ContextMenuAt(PointOf(0, 34), false)).size(), 3u) << "checking off";
}

// The Menu key's request comes from the window system: the end-to-end test presses it.
TEST_F(SpellingFrame, ShiftF10OffersTheCorrectionsOfTheWordAtTheCaret) {
    Start();
    Toggle();
    // Column 28 is the "s" of "yesterdy", which fills columns 26..33.
    frame->Context().state->caret = {2, 0, 28};  // in "yesterdy"
    View().Refresh();
    View().TakeFocus();
    QTest::keyClick(&View(), Qt::Key_F10, Qt::ShiftModifier);
    // The key click returns while the menu is still open, so it is found as the active popup.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Texts(*menu)[0], "yesterday");
    const QPoint caret = View().mapToGlobal(View().CaretPoint());
    EXPECT_NEAR(menu->pos().x(), caret.x(), 1);
    // Closed here so that the open popup does not take the input of a later test.
    menu->close();
    QApplication::processEvents();
}

TEST_F(SpellingFrame, AnAddedWordStaysRightAfterARestart) {
    Start();
    Toggle();
    // Column 20 is the second letter of the word, which fills columns 19..24.
    QMenu* menu = frame->ContextMenuAt(PointOf(1, 20), false);  // "превет"
    ActionTitled(*menu, "&Add to Dictionary")->trigger();
    Settle();
    EXPECT_EQ(UnderlinePixelsOfDay(1), 0);
    std::ifstream list(FrameSpelling::PersonalListPath());
    const std::string words((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    EXPECT_NE(words.find("превет"), std::string::npos);

    frame.reset();
    Start();
    EXPECT_EQ(UnderlinePixelsOfDay(1), 0);
    // Shows that checking is on after the restart; otherwise the missing underline on day 1 would
    // prove nothing.
    EXPECT_GT(UnderlinePixelsOfDay(2), 0);
}

TEST_F(SpellingFrame, AWordThatCannotBeKeptIsReported) {
    // A file where the folder of the personal word list belongs.
    const std::filesystem::path folder = SpellingFolder();
    const std::filesystem::path aside = folder.string() + ".aside";
    // A leftover from an interrupted run would make the rename below fail.
    std::filesystem::remove_all(aside);
    if (std::filesystem::exists(folder)) std::filesystem::rename(folder, aside);
    std::filesystem::create_directories(folder.parent_path());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the window starts.
    std::ofstream(folder.string()) << "not a folder";
    Start();
    Toggle();
    ActionTitled(*frame->ContextMenuAt(PointOf(2, 28), false), "&Add to Dictionary")->trigger();
    Settle();
    const auto& shown = dynamic_cast<FakePrompts&>(frame->Dialogs()).shown;
    // The whole list is compared: exactly one message, and it is the error.
    EXPECT_EQ(shown, std::vector<std::string>{"error " + std::to_string(strings::kSpellingAddFailed)});
    EXPECT_GT(UnderlinePixelsOfDay(2), 0);
    // The frame goes before the file does, and then the real folder is put back for the tests that
    // follow.
    frame.reset();
    std::filesystem::remove(folder);
    if (std::filesystem::exists(aside)) std::filesystem::rename(aside, folder);
}

TEST_F(SpellingFrame, AnIgnoredWordIsRightUntilTheProgramCloses) {
    Start();
    Toggle();
    ActionTitled(*frame->ContextMenuAt(PointOf(2, 28), false), "&Ignore")->trigger();
    Settle();
    EXPECT_EQ(UnderlinePixelsOfDay(2), 0);
    EXPECT_GT(UnderlinePixelsOfDay(0), 0);
    // The ignored word is not stored anywhere a new window reads, unlike an added one, so the
    // underline returns.
    frame.reset();
    Start();
    EXPECT_GT(UnderlinePixelsOfDay(2), 0);
}

TEST_F(SpellingFrame, AReadOnlyDiaryShowsSuggestionsWithoutTakingThem) {
    Start();
    Toggle();
    frame->Context().readOnly = true;
    QMenu* menu = frame->ContextMenuAt(PointOf(0, 34), false);
    ASSERT_EQ(menu->actions()[0]->text(), "Tagebuch");
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    // Qt does nothing when a disabled action is triggered, so the row has to keep its misspelling.
    menu->actions()[0]->trigger();
    EXPECT_NE(Utf16ToUtf8(Model().GetRow(0, 0).Text()).find("Tagebuhc"), std::string::npos);
    frame->Context().readOnly = false;
}

TEST_F(SpellingFrame, TheLanguagesPickedDecideAndAreRemembered) {
    Start();
    Toggle();
    const int russianMarks = UnderlinePixelsOfDay(1);
    std::vector<std::string> offered;
    // Stands in for the dialog: the vector brings the current languages in and takes the picked
    // ones out, and the result tells whether the dialog was accepted.
    frame->spellingLanguagesDialog = [&](std::vector<std::string>& languages) {
        offered = languages;
        // Deliberately not in alphabetical order, so that the stored list shows that the order is
        // kept.
        languages = {"en_US", "de_DE"};
        return true;
    };
    frame->OnCommand(commands::kSpellingLanguages);
    Settle();
    EXPECT_EQ(offered, (std::vector<std::string>{"de_DE", "en_US", "ru_RU"}));
    EXPECT_GT(UnderlinePixelsOfDay(1), russianMarks) << "every Russian word is wrong now";
    std::vector<std::string> stored;
    ASSERT_TRUE(settings.LoadSpellingLanguages(stored));
    EXPECT_EQ(stored, (std::vector<std::string>{"en_US", "de_DE"}));

    frame->spellingLanguagesDialog = [](std::vector<std::string>& languages) {
        // Changed although the dialog is cancelled: the result false has to be enough for the
        // change to be dropped.
        languages = {"ru_RU"};
        return false;  // cancelled
    };
    frame->OnCommand(commands::kSpellingLanguages);
    ASSERT_TRUE(settings.LoadSpellingLanguages(stored));
    EXPECT_EQ(stored, (std::vector<std::string>{"en_US", "de_DE"}));
}

TEST(SpellingLanguagesDialog, TicksThePickedLanguagesAndNeedsOne) {
    CSpellingLanguagesDialog dialog({"de_DE", "en_US", "ru_RU"}, {"ru_RU", "de_DE"});
    QListWidget& list = dialog.List();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), "Deutsch (Deutschland)");
    EXPECT_EQ(list.item(2)->text(), "русский (Россия)");
    // The picked languages come back in the order of the list, not in the order they were passed
    // in: ru_RU, de_DE becomes de_DE, ru_RU.
    EXPECT_EQ(dialog.Picked(), (std::vector<std::string>{"de_DE", "ru_RU"}));
    QPushButton* ok = dialog.Buttons().button(QDialogButtonBox::Ok);
    list.item(0)->setCheckState(Qt::Unchecked);
    list.item(2)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(ok->isEnabled());
    list.item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.Picked(), std::vector<std::string>{"en_US"});
    // A code without a known name is shown as it is.
    EXPECT_EQ(CSpellingLanguagesDialog::LanguageName("xx_YY"), "xx_YY");
}

TEST(SpellingLanguagesDialog, SaysSoWhenNoDictionaryIsInstalled) {
    CSpellingLanguagesDialog dialog({}, {});
    // The dialog is never shown, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the list would appear with it.
    EXPECT_FALSE(dialog.List().isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.Buttons().button(QDialogButtonBox::Ok)->isEnabled());
}

}  // namespace
}  // namespace veldrin::test
