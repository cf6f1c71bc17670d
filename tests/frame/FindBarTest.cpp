// Finding text in the main window with real widgets: Ctrl+F opens the bar at the foot of the diary
// pane, typing searches, Enter, Shift+Enter, F3 and Shift+F3 go round the diary, the count follows,
// Esc hands the view the match; in the analysis view and in a read-only diary too.
#include "FakePrompts.h"
#include "TempDir.h"
#include "../model/ModelTestUtil.h"
#include "settings/SettingsStore.h"
#include "editing/DiaryEditor.h"
#include "editing/CaretPosition.h"
#include "editing/FindSession.h"
#include "frame/AnalysisRequest.h"
#include "frame/CMainFrame.h"
#include "frame/CommandIds.h"
#include "layout/ViewFormatter.h"
#include "state/TextSelection.h"
#include "view/CDiaryView.h"
#include "view/CFindBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {

// Drives a whole main frame with synthetic keys, clicks and commands, then compares the selection,
// the count text and the model with values worked out from a fixed diary. SetUp builds that diary
// afresh for each test: day 0 has two rows, day 1 has one, days 2 to 39 each read "quiet day" and
// day 40 ends it, so an expected "40:rain" is a day index and the matched text. Type and Key wait
// for the bar to finish working; a test that sends input directly calls WaitForCount itself before
// it reads the count.
class FindBar : public ::testing::Test {
protected:
    void SetUp() override {
        frame = std::make_unique<CMainFrame>(u"", settings, std::make_unique<FakePrompts>());
        frame->resize(850, 670);
        frame->show();
        QApplication::processEvents();
        QApplication::processEvents();
        // The pages are put straight into the model once the frame is up, so the view has to be
        // reset and refreshed below before it can show them.
        DiaryModel& model = Model();
        model.pages.clear();
        model.pages.push_back(Page(2024, 3, 1, {Row("Rain in the morning.\r"), ThemedRow("Grüße aus der Straße\r", Themes(20, 1, 6))}));
        model.pages.push_back(Page(2024, 3, 2, {Row("Привет! No rain today.\r")}));
        // i / 28 and i % 28 keep the dates valid and ascending: i = 0 to 27 gives 1 to 28 May, i =
        // 28 to 37 gives 1 to 10 June. These 38 days also put day 40 far enough down that reaching
        // it calls for scrolling.
        for (int i = 0; i < 38; ++i) model.pages.push_back(Page(2024, 5 + i / 28, 1 + i % 28, {Row("quiet day\r")}));
        model.pages.push_back(Page(2024, 12, 10, {Row("The rain came back. ПРИВЕТ\r")}));
        model.modified = false;
        frame->View().ResetView();
        frame->View().Refresh();
        frame->View().TakeFocus();
        QApplication::processEvents();
    }

    void TearDown() override {
        // A test may end, or fail, with the analysis still open, so it is closed before the frame
        // is.
        if (frame->IsAnalysisOpen()) frame->OnCommand(commands::kCloseView);
        frame->Context().model->modified = false;
        frame->close();
    }

    // Theme 0 with a stretch of theme id from start on, the text's length long.
    static std::vector<int> Themes(int length, int id, int start) {
        // Every entry starts as theme 0 and those from start on are overwritten. Themes(20, 1, 6)
        // leaves "Grüße " at 0 and gives "aus der Straße" theme 1. start must not be negative; a
        // start at or past length leaves all zeros.
        std::vector<int> themes(static_cast<std::size_t>(length), 0);
        for (int i = start; i < length; ++i) themes[static_cast<std::size_t>(i)] = id;
        return themes;
    }

    DiaryModel& Model() { return *frame->Context().model; }
    EditorState& State() { return *frame->Context().state; }
    CFindBar& Bar() { return frame->FindBar(); }
    CDiaryView& View() { return frame->View(); }

    // Pumps the event loop until the bar reports that it is idle. The limit of 1000 rounds turns a
    // search that never ends into a failure instead of a hang. ASSERT_FALSE returns only from this
    // helper, so the calling test still runs on to its own checks.
    void WaitForCount() {
        for (int i = 0; i < 1000 && Bar().IsWorking(); ++i) QApplication::processEvents();
        ASSERT_FALSE(Bar().IsWorking());
    }

    // Key by key, as typed; QTest's own key clicks know ASCII only.
    void Type(const QString& text) {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            // The events go to the field itself, whatever has the focus, and each is handled
            // before sendEvent returns. The characters are added to what the field already holds,
            // so a test that wants a new search clears it first. The wait comes once, after the
            // last character.
            QApplication::sendEvent(&Bar().Field(), &press);
            QApplication::sendEvent(&Bar().Field(), &release);
        }
        WaitForCount();
    }

    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(target, key, modifiers);
        WaitForCount();
    }

    // The selected text and the day it starts on, "none" without a selection.
    std::string Selected() {
        // The day is the index into the pages, counted from 0, and not the day of the month.
        if (!TextSelection::HasSelectedText(State())) return "none";
        return std::to_string(State().selectionStart.day) + ":" + Utf16ToUtf8(View().Editor().GetSelectedText());
    }

    std::string Count() { return Bar().CountText().toStdString(); }

    int PixelsOf(ColorRef colour) {
        const QImage picture = View().Picture();
        const QRgb rgb = qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
        int count = 0;
        // Counts exact matches only; a pixel blended with its neighbours is not counted. Each
        // comparison adds 1 or 0.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) == rgb;
        return count;
    }

    // The order of these three members matters: settings is built from the path of config, and
    // destruction runs backwards, so the frame goes first, then the store, then the directory.
    TempDir config;
    SettingsStore settings{QString::fromStdString(config.Path().string())};
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FindBar, CtrlFOpensTheBarAtTheFootOfTheDiaryPane) {
    EXPECT_FALSE(Bar().isVisible());
    Key(&View(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Bar().isVisible());
    EXPECT_TRUE(Bar().Field().hasFocus());
    // Geometry is relative to the parent widget, so the comparison of top and bottom below means
    // something only because both share one parent.
    EXPECT_EQ(Bar().parentWidget(), View().parentWidget());
    EXPECT_GE(Bar().geometry().top(), View().geometry().bottom());
    EXPECT_EQ(Bar().width(), View().width());
    EXPECT_EQ(Bar().Field().placeholderText(), "Find in diary");
    // The ampersand marks the mnemonic letter and is part of what text() returns.
    EXPECT_EQ(Bar().MatchCaseBox().text(), "Match &case");
    EXPECT_EQ(Bar().PreviousButton().text(), "Previous");
    EXPECT_EQ(Bar().NextButton().text(), "Next");
}

TEST_F(FindBar, TypingSearchesAndEnterShiftEnterF3GoRoundTheDiary) {
    Key(&View(), Qt::Key_F, Qt::ControlModifier);
    Type("rai");
    EXPECT_EQ(Selected(), "0:Rai");
    EXPECT_EQ(Count(), "1 of 3");
    // The longer word must stay on day 0: typing on extends the match already shown and does not
    // step to the next one.
    Type("n");
    EXPECT_EQ(Selected(), "0:Rain");

    QWidget* field = &Bar().Field();
    // Each step starts from the match the one before it left, so the order is part of the test.
    // Key_Return and Key_Enter are separate key codes, the second being the keypad's, and both
    // have to search forwards.
    const std::vector<std::pair<std::function<void()>, std::string>> steps = {
        {[&] { Key(field, Qt::Key_Return); }, "1:rain 2 of 3"},
        {[&] { Key(field, Qt::Key_Enter); }, "40:rain 3 of 3"},
        {[&] { Key(field, Qt::Key_Return); }, "0:Rain 1 of 3"},   // round the end
        {[&] { Key(field, Qt::Key_Return, Qt::ShiftModifier); }, "40:rain 3 of 3"},  // round the start
        {[&] { Key(field, Qt::Key_F3, Qt::ShiftModifier); }, "1:rain 2 of 3"},
        {[&] { Key(field, Qt::Key_F3); }, "40:rain 3 of 3"},
        {[&] { QTest::mouseClick(&Bar().NextButton(), Qt::LeftButton); WaitForCount(); }, "0:Rain 1 of 3"},
        {[&] { QTest::mouseClick(&Bar().PreviousButton(), Qt::LeftButton); WaitForCount(); }, "40:rain 3 of 3"},
    };
    for (const auto& [step, expected] : steps) {
        step();
        EXPECT_EQ(Selected() + " " + Count(), expected);
        // The match is scrolled into view.
        EXPECT_TRUE(IsRowOnScreen(frame->Context(), State().selectionStart.day, State().selectionStart.row));
    }
    // Still true after the clicks on Next and Previous, so those buttons must not take the focus
    // from the field.
    EXPECT_TRUE(Bar().Field().hasFocus());
}

TEST_F(FindBar, EscClosesTheBarAndTheViewTakesTheCaretAtTheMatch) {
    Key(&View(), Qt::Key_F, Qt::ControlModifier);
    Type("came");
    EXPECT_EQ(Selected(), "40:came");
    Key(&Bar().Field(), Qt::Key_Escape);
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_TRUE(View().hasFocus());
    EXPECT_EQ(Selected(), "40:came");
    // "came" takes up columns 9 to 12 of "The rain came back.", so the caret stands at 13, just
    // behind the match.
    EXPECT_EQ(State().caret, EditorPosition(40, 0, 13));
    frame->OnCommand(commands::kEditCopy);
    EXPECT_EQ(QApplication::clipboard()->text(), "came");
    // Typing replaces the match, as it replaces any selection.
    QTest::keyClicks(&View(), "went");
    EXPECT_EQ(Utf16ToUtf8(Model().GetRow(40, 0).Text()), "The rain went back. ПРИВЕТ\r");
}

TEST_F(FindBar, MarkTextMarksTheMatch) {
    Key(&View(), Qt::Key_F, Qt::ControlModifier);
    Type("in the");
    EXPECT_EQ(Selected(), "0:in the");
    frame->OnCommand(commands::kFirstTheme + 2);  // choose theme 2 in the ribbon's menu: it marks at once
    const std::vector<int>& themes = Model().GetRow(0, 0).KeyIds();
    // "in the" starts at column 5 and is six characters long, so entries 5 to 10 turn to 2. The
    // comparison takes in 13 entries to show that the theme stops at the match on both sides.
    EXPECT_EQ(std::vector<int>(themes.begin(), themes.begin() + 13),
              (std::vector<int>{0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 0, 0}));
}

TEST_F(FindBar, CaseFoldingFindsGermanAndRussianWritingEitherWay) {
    Key(&View(), Qt::Key_F, Qt::ControlModifier);
    // Folding turns ß into ss, so seven typed letters match the six of "Straße", and the selection
    // has to cover the length in the diary, not the length typed.
    Type("STRASSE");
    EXPECT_EQ(Selected(), "0:Straße");
    EXPECT_EQ(Count(), "1 of 1");
    Bar().Field().clear();
    Type("привет");
    EXPECT_EQ(Selected(), "1:Привет");
    EXPECT_EQ(Count(), "1 of 2");
    Key(&Bar().Field(), Qt::Key_Return);
    EXPECT_EQ(Selected(), "40:ПРИВЕТ");
    // With "Match case" only the spelling typed is found.
    QTest::mouseClick(&Bar().MatchCaseBox(), Qt::LeftButton);
    WaitForCount();
    EXPECT_EQ(Count(), "No matches");
    EXPECT_EQ(Selected(), "none");
}

// Accents and dots count for nothing by default; "Match diacritics" makes them count, and the choice
// is kept in the settings for the next start.
TEST_F(FindBar, DiacriticsCountOnlyWithMatchDiacriticsTicked) {
    // The new page becomes day 41, behind the 41 pages of SetUp.
    Model().pages.push_back(Page(2025, 1, 1, {Row("Café in İstanbul, eine Ёлка.\r")}));
    View().Refresh();
    Key(&View(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(Bar().MatchDiacriticsBox().text(), "Match &diacritics");
    EXPECT_FALSE(Bar().MatchDiacriticsBox().isChecked());
    const std::vector<std::pair<QString, std::string>> ignored = {
        {"cafe", "41:Café 1 of 1"}, {"istanbul", "41:İstanbul 1 of 1"}, {QString::fromUtf8("елка"), "41:Ёлка 1 of 1"}};
    for (const auto& [typed, found] : ignored) {
        Bar().Field().clear();
        Type(typed);
        EXPECT_EQ(Selected() + " " + Count(), found) << typed.toStdString();
    }
    // The field still holds "елка" from the last round, which no longer matches "Ёлка" once the
    // dots count. The search for "ёлка" below succeeds because case is still ignored.
    QTest::mouseClick(&Bar().MatchDiacriticsBox(), Qt::LeftButton);
    WaitForCount();
    EXPECT_EQ(Count(), "No matches");
    EXPECT_EQ(Selected(), "none");
    Bar().Field().clear();
    Type(QString::fromUtf8("ёлка"));
    EXPECT_EQ(Selected() + " " + Count(), "41:Ёлка 1 of 1");

    // Starts out as false so that the true expected below can only have come from the store.
    bool stored = false;
    ASSERT_TRUE(settings.LoadFindMatchDiacritics(stored));
    EXPECT_TRUE(stored);
    // A second frame on the same settings store stands in for the next start of the program.
    CMainFrame next(u"", settings, std::make_unique<FakePrompts>());
    EXPECT_TRUE(next.FindBar().MatchDiacriticsBox().isChecked());
    next.Context().model->modified = false;
    next.close();
    // Unticking has to be stored too; stored holds true at this point, so false must be freshly
    // read.
    QTest::mouseClick(&Bar().MatchDiacriticsBox(), Qt::LeftButton);
    ASSERT_TRUE(settings.LoadFindMatchDiacritics(stored));
    EXPECT_FALSE(stored);
}

// Typing a word towards "Straße" keeps its match all the way: "stras" already finds "Straß".
TEST_F(FindBar, TypingTowardsASharpSKeepsTheMatch) {
    Key(&View(), Qt::Key_F, Qt::ControlModifier);
    Type("stra");
    // The first "s" matches half of the folded ß and the second completes it. Either way the whole
    // character is selected, since half of it cannot be.
    const std::vector<std::pair<QString, std::string>> steps = {
        {"s", "0:Straß 1 of 1"}, {"s", "0:Straß 1 of 1"}, {"e", "0:Straße 1 of 1"}};
    for (const auto& [typed, found] : steps) {
        Type(typed);
        EXPECT_EQ(Selected() + " " + Count(), found) << Bar().Field().text().toStdString();
    }
}

TEST_F(FindBar, NoMatchesLeavesNothingSelectedAndTheCaretWhereItWas) {
    // A caret away from the start of the row shows that a failed search leaves it alone and does
    // not send it back to 0.
    State().caret = {0, 0, 5};
    Key(&View(), Qt::Key_F, Qt::ControlModifier);
    Type("zebra");
    EXPECT_EQ(Count(), "No matches");
    EXPECT_EQ(Selected(), "none");
    EXPECT_EQ(State().caret, EditorPosition(0, 0, 5));
    // Emptying the field by keyboard must clear the count altogether: an empty search is not the
    // same as one with no matches.
    Bar().Field().selectAll();
    QTest::keyClick(&Bar().Field(), Qt::Key_Backspace);
    WaitForCount();
    EXPECT_EQ(Count(), "");
}

TEST_F(FindBar, FindNextWithTheBarClosedUsesTheLastSearch) {
    Key(&View(), Qt::Key_F3);  // no search yet: the bar opens
    EXPECT_TRUE(Bar().isVisible());
    Type("rain");
    Key(&Bar().Field(), Qt::Key_Escape);
    ASSERT_FALSE(Bar().isVisible());
    // The search goes on from the match that Esc left selected on day 0, so the next one is on day
    // 1.
    Key(&View(), Qt::Key_F3);
    EXPECT_EQ(Selected(), "1:rain");
    Key(&View(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "0:Rain");
    EXPECT_FALSE(Bar().isVisible());
    // Sent as a command this time, not as a key; from the first match it goes round the start to
    // the last.
    frame->OnCommand(commands::kFindPrevious);
    WaitForCount();
    EXPECT_EQ(Selected(), "40:rain");
}

TEST_F(FindBar, TheOtherMatchesOnScreenAreMarkedWhileTheBarIsOpen) {
    Key(&View(), Qt::Key_F, Qt::ControlModifier);
    Type("rain");
    QApplication::processEvents();
    EXPECT_GT(PixelsOf(ViewFormatter::kHighlightColour), 0);  // day 2's "rain" on screen
    Key(&Bar().Field(), Qt::Key_Escape);
    QApplication::processEvents();
    // The current match on day 0 stays selected after Esc, so a count of zero also shows that the
    // selection is not drawn in the highlight colour.
    EXPECT_EQ(PixelsOf(ViewFormatter::kHighlightColour), 0);
}

TEST_F(FindBar, TheCountFollowsTypingInTheView) {
    Key(&View(), Qt::Key_F, Qt::ControlModifier);
    Type("quiet");
    EXPECT_EQ(Count(), "1 of 38");
    View().TakeFocus();
    // The caret goes to the end of the row first, so the text becomes "quiet day quiet" and the 38
    // matches become 39.
    QTest::keyClick(&View(), Qt::Key_End);
    QTest::keyClicks(&View(), " quiet");
    WaitForCount();
    EXPECT_EQ(Count(), "Matches: 39");  // the view shows no match now
}

TEST_F(FindBar, ASelectionInTheViewBecomesTheSearch) {
    State().caret = {0, 0, 12};
    View().Refresh();
    // Seven steps from column 12 select up to column 19, which is exactly "morning".
    for (int i = 0; i < 7; ++i) QTest::keyClick(&View(), Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(Selected(), "0:morning");
    Key(&View(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(Bar().Field().text(), "morning");
    // With the whole text selected, the next character typed replaces the search taken from the
    // view.
    EXPECT_EQ(Bar().Field().selectedText(), "morning");
    EXPECT_EQ(Count(), "1 of 1");
}

TEST_F(FindBar, SearchesWhatTheAnalysisViewShows) {
    // Takes the place of the dialog: it fills in theme 1, the one SetUp gave to "aus der Straße",
    // and returns true so that the analysis opens.
    frame->analysisDialog = [](AnalysisRequest& request) {
        request.keyId = 1;
        return true;
    };
    Key(&View(), Qt::Key_F, Qt::ControlModifier);
    Type("e");
    // Four on day 0 ("the", "Grüße", "der", "Straße"), one on each of the 38 quiet days and two on
    // day 40 ("The", "came") make 44. The "е" in "Привет" is a Cyrillic letter and does not count.
    EXPECT_EQ(Count(), "1 of 44");
    frame->OnCommand(commands::kFilterText);
    ASSERT_TRUE(frame->IsAnalysisOpen());
    WaitForCount();
    EXPECT_EQ(Count(), "Matches: 2");  // the analysis shows "aus der Straße" alone
    Key(&View(), Qt::Key_F3);
    EXPECT_EQ(Selected(), "0:e");
    // Columns count within the text the analysis shows: in "aus der Straße" the first "e" is at 5,
    // whereas in the full row it is at 11.
    EXPECT_EQ(State().selectionStart, EditorPosition(0, 0, 5));
    EXPECT_EQ(Count(), "1 of 2");
    frame->OnCommand(commands::kCloseView);
    WaitForCount();
    // Back in the diary the full count returns, but without a position, because no match is
    // selected.
    EXPECT_EQ(Count(), "Matches: 44");
}

TEST_F(FindBar, WorksInAReadOnlyDiary) {
    frame->Context().readOnly = true;
    Key(&View(), Qt::Key_F, Qt::ControlModifier);
    Type("Rain");
    EXPECT_EQ(Selected(), "0:Rain");
    Key(&Bar().Field(), Qt::Key_Return);
    EXPECT_EQ(Selected(), "1:rain");
    // Enter in the field only moves the search on; the row it lands in keeps its text.
    EXPECT_EQ(Utf16ToUtf8(Model().GetRow(1, 0).Text()), "Привет! No rain today.\r");
}

TEST_F(FindBar, TheEditMenuOffersFindWithItsShortcuts) {
    EXPECT_EQ(frame->Action(commands::kFind)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(frame->Action(commands::kFindNext)->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(frame->Action(commands::kFindPrevious)->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    // Index 1 is the second menu in the bar, so putting another menu before it breaks this lookup.
    // The assertion below ends the test before a null menu could be used.
    QMenu* edit = frame->menuBar()->actions().at(1)->menu();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->actions().contains(frame->Action(commands::kFind)));
    EXPECT_TRUE(edit->actions().contains(frame->Action(commands::kFindNext)));
    EXPECT_TRUE(edit->actions().contains(frame->Action(commands::kFindPrevious)));
}

}  // namespace
}  // namespace veldrin::test
