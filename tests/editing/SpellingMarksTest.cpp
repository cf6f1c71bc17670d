// The misspelled words on screen: underlined by the formatter only on screen, the word being typed
// left alone until the caret leaves it, the words a layout had no time for checked afterwards, the
// word a correction is offered for, and the correction itself.
#include "FakeDictionaries.h"
#include "InputFixture.h"
#include "editing/KeyCodes.h"
#include "editing/KeyboardHandler.h"
#include "editing/SpellingMarks.h"
#include "spelling/SpellChecker.h"

#include <Poco/Timespan.h>

#include <set>

namespace veldrin::test {
namespace {

// Drives the marks much as the editor would: keys go in through the keyboard handler, a formatter
// with the marks attached lays out and draws the rows, and the recorded wavy lines are turned back
// into words. A layout may leave words unchecked, so a helper runs that work to its end before a
// fresh formatter draws the result. The fake dictionary counts its questions and can be slowed
// down, which shows which words were asked about and when. The last tests replace text through the
// editor instead.
constexpr int kWidth = 300;
constexpr int kHeight = 300;

class Spelling : public InputFixture {
protected:
    Spelling() {
        // Words outside this short list count as misspelled, so a row that must stay unmarked may
        // use only these.
        dictionaries.languages["en_US"].words = {u"the", u"morning", u"was", u"quiet", u"and", u"we", u"walked", u"home"};
        checker.UseLanguages({"en_US"});
        marks.SetEnabled(true);
        marks.workWaiting = [this] { ++workCalls; };
    }

    // As the view does it: a layout, then the work it left, and a layout that shows the result.
    void Paint() {
        // A formatter that a test has already set up is kept. The marks are attached before the
        // refresh, because that layout is what hands them the rows to check.
        if (!context.formatter) WithFormatter(kWidth, kHeight);
        context.formatter->SetRowUnderlines(&marks);
        Refresh();
        // Work returns true while words are left, so the loop ends only when everything is
        // checked, however many slices that takes.
        while (marks.Work(SpellingMarks::Clock::now() + std::chrono::seconds(1))) {}
    }

    // The words underlined once all is checked, as "row:word" (day 0 alone); a fresh formatter draws
    // everything.
    std::vector<std::string> Underlined() {
        Paint();
        WithFormatter(kWidth, kHeight);
        context.formatter->SetRowUnderlines(&marks);
        // Lines recorded by Paint are dropped here; otherwise a word could be listed once for each
        // drawing.
        surface.wavyLines.clear();
        Refresh();
        std::vector<std::string> words;
        for (const FakeSurface::FillRectCall& line : surface.wavyLines) {
            const DiaryPage& page = Model().GetPage(0);
            for (int r = 0; r < page.RowCount(); ++r) {
                const DiaryRow& row = page.rows[static_cast<std::size_t>(r)];
                // A line belongs to the row whose text line ends where the wavy line starts. Lines
                // that match no row of day 0 are left out.
                if (row.top + kLineHeight - 1 != line.rect.top) continue;
                // Characters are ten pixels wide: a line from kTextLeft + 40 to kTextLeft + 100
                // gives columns 4 to 10, and so the six characters of "mornin".
                const int start = (line.rect.left - kTextLeft) / 10;
                const int end = (line.rect.right - kTextLeft) / 10;
                words.push_back(std::to_string(r) + ":" + Text(row).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
            }
        }
        return words;
    }

    void Type(const std::string& ascii) {
        for (const char c : ascii) keys.OnCharPressed(static_cast<char16_t>(c));
    }
    void Press(int vk) { keys.DoKeyDown(vk, false); }

    // The order of these members matters: the checker refers to the dictionaries and the marks
    // refer to the checker, so each must be built after, and destroyed before, what it uses.
    FakeDictionaries dictionaries;
    SpellChecker checker{dictionaries};
    SpellingMarks marks{context, checker};
    KeyboardHandler keys{window, context};
    int workCalls = 0;
};

TEST_F(Spelling, MisspelledWordsGetAWavyRedLineUnderTheirCharacters) {
    AddDay(1, {Row("the mornin was quiet\r")});
    Paint();
    surface.wavyLines.clear();
    WithFormatter(kWidth, kHeight);
    context.formatter->SetRowUnderlines(&marks);
    Refresh();
    ASSERT_EQ(surface.wavyLines.size(), 1u);
    const int top = Model().GetRow(0, 0).top;
    // Under columns 4..10, just below the text's line.
    EXPECT_EQ(surface.wavyLines[0].rect, (Rect{kTextLeft + 40, top + kLineHeight - 1, kTextLeft + 100, top + kLineHeight + 2}));
    EXPECT_EQ(surface.wavyLines[0].colour, ViewFormatter::kUnderlineColour);
}

TEST_F(Spelling, OffOrOnPaperNothingIsUnderlinedAndTheDrawingIsAsWithoutSpelling) {
    AddDay(1, {Row("the mornin was quiet\r"), Row("xqz\r")});
    WithFormatter(kWidth, kHeight);
    Refresh();
    // The drawing without any marks attached is the yardstick for the one made with checking
    // switched off.
    const auto plainTexts = surface.textOuts;
    const auto plainFills = surface.fillRects;

    marks.SetEnabled(false);
    surface.textOuts.clear();
    surface.fillRects.clear();
    // Underlined refreshes twice, and both drawings land in the lists just cleared. Together they
    // must equal the single plain drawing.
    EXPECT_TRUE(Underlined().empty());
    EXPECT_EQ(surface.textOuts, plainTexts);
    EXPECT_EQ(surface.fillRects, plainFills);
    EXPECT_EQ(dictionaries.accepts, 0) << "no row is looked at while checking is off";

    marks.SetEnabled(true);
    EXPECT_EQ(Underlined(), (std::vector<std::string>{"0:mornin", "1:xqz"}));
    const int asked = dictionaries.accepts;
    // This formatter draws for paper. The dictionary count must stay the same as well, so a print
    // neither shows marks nor causes checking.
    context.formatter = std::make_unique<ViewFormatter>(Rect{0, 0, 400, kHeight}, surface, false, context, true);
    context.formatter->SetRowUnderlines(&marks);
    surface.wavyLines.clear();
    context.formatter->DoRecalcView();
    EXPECT_TRUE(surface.wavyLines.empty()) << "the words are known misspelled, but paper shows no marks";
    EXPECT_EQ(dictionaries.accepts, asked);
}

// A word counts as being typed from the key that changes it until the caret leaves it, and a caret
// at either edge is still in it. That is why "n" stays unmarked after the split: the caret stands
// right before it.
TEST_F(Spelling, TheWordBeingTypedIsNotMarkedUntilTheCaretLeavesIt) {
    AddDay(1, {Row("xqz and \r")});
    Show(kWidth, kHeight);
    Press(keys::kEnd);
    Type("mornin");
    EXPECT_EQ(Underlined(), (std::vector<std::string>{"0:xqz"}));
    Press(keys::kLeft);  // still in it
    EXPECT_EQ(Underlined(), (std::vector<std::string>{"0:xqz"}));
    Type(" ");  // typed into the middle: being typed again, now "morni" and "n"
    EXPECT_EQ(Underlined(), (std::vector<std::string>{"0:xqz", "0:morni"}));
    // Removing the blank joins "morni" and "n" again, so the mark under "morni" has to go too.
    Press(keys::kBack);
    Press(keys::kEnd);
    EXPECT_EQ(Underlined(), (std::vector<std::string>{"0:xqz"})) << "the caret is at the word's end";
    Type(" ");
    EXPECT_EQ(Underlined(), (std::vector<std::string>{"0:xqz", "0:mornin"}));
}

TEST_F(Spelling, MovingIntoAMarkedWordLeavesItMarked) {
    AddDay(1, {Row("we walkd home\r")});
    Show(kWidth, kHeight);
    EXPECT_EQ(Underlined(), (std::vector<std::string>{"0:walkd"}));
    // Four steps from column 0 put the caret at column 4, inside "walkd", which starts at column
    // 3. Only typing holds a mark back; moving there does not.
    Press(keys::kRight);
    Press(keys::kRight);
    Press(keys::kRight);
    Press(keys::kRight);
    EXPECT_EQ(Underlined(), (std::vector<std::string>{"0:walkd"}));
}

TEST_F(Spelling, OnlyTheRowsBeingPaintedAreChecked) {
    // Gives each day a word of its own that the dictionary lacks: day 200 becomes "qhs", from 200
    // / 26 = 7 and 200 % 26 = 18. Two letters are enough for 676 days.
    auto wordOfDay = [](int day) { return std::string{'q', static_cast<char>('a' + day / 26), static_cast<char>('a' + day % 26)}; };
    for (int day = 0; day < 400; ++day) {
        Model().pages.push_back(Page(2020, 1, 1, {Row("the " + wordOfDay(day) + "\r")}));
        Model().pages.back().date += Poco::Timespan(day, 0, 0, 0, 0);
    }
    // Starting in the middle leaves unseen days on both sides, so checking too far up or down
    // would show.
    State().viewTop = {200, -1, 0};
    Underlined();
    std::set<std::u16string> onScreen = {u"the"};
    for (int day = State().firstVisible.day; day <= State().lastVisible.day; ++day) onScreen.insert(Utf8ToUtf16(wordOfDay(day)));
    // The comparison means something only if the screen holds a small part of the 400 days.
    ASSERT_LT(onScreen.size(), 20u);
    for (const std::u16string& word : dictionaries.asked) EXPECT_TRUE(onScreen.count(word)) << Utf16ToUtf8(word);
    // The last day on screen may show its header alone.
    EXPECT_GE(std::set<std::u16string>(dictionaries.asked.begin(), dictionaries.asked.end()).size(), onScreen.size() - 1);
}

TEST_F(Spelling, ARowScrolledToCostsItsPaintingNothingAndIsCheckedAfterwards) {
    dictionaries.delayPerWord = std::chrono::microseconds(150);
    AddDay(1, {Row("aa bb cc dd ee ff gg hh ii jj kk ll\r")});
    WithFormatter(kWidth, kHeight);
    context.formatter->SetRowUnderlines(&marks);
    Refresh();
    EXPECT_TRUE(surface.wavyLines.empty());
    EXPECT_EQ(dictionaries.accepts, 0);
    EXPECT_TRUE(marks.HasWork());
    EXPECT_EQ(workCalls, 1);
    // Twelve words at 150 microseconds each need at least 1800, so a slice of 500 can finish some
    // but not all of them.
    EXPECT_TRUE(marks.Work(SpellingMarks::Clock::now() + std::chrono::microseconds(500))) << "a slice has its end";
    EXPECT_GT(dictionaries.accepts, 0);
    EXPECT_LT(dictionaries.accepts, 12);
    while (marks.Work(SpellingMarks::Clock::now() + std::chrono::milliseconds(1))) {}
    EXPECT_EQ(dictionaries.accepts, 12);
    // The twelve words fill 35 characters and wrap at 30, so the marks are gathered from two rows.
    EXPECT_EQ(Underlined().size(), 12u);
    EXPECT_EQ(dictionaries.accepts, 12) << "each word is asked once";
}

TEST_F(Spelling, AnEditedRowIsCheckedAtOnceForAMomentAtMost) {
    AddDay(1, {Row("the\r")});
    Show(kWidth, kHeight);
    EXPECT_TRUE(Underlined().empty());
    dictionaries.delayPerWord = std::chrono::microseconds(150);
    Press(keys::kEnd);
    Type(" aa bb cc dd ee ff gg hh ");
    // Each key's layout looked at the row and asked about the word just finished.
    EXPECT_EQ(dictionaries.accepts, 8);
    Paint();  // after the key: the caret stepped past the blank, out of the last word
    EXPECT_EQ(dictionaries.accepts, 9);
    Model().GetRow(0, 0).SetText(u"mm nn oo pp qq rr ss tt\r");
    // A width of zero makes the page count as not laid out, so the refresh has to go through the
    // changed row again.
    Model().GetPage(0).formattedWidth = 0;
    const int before = dictionaries.accepts;
    Refresh();
    EXPECT_GT(dictionaries.accepts, before);
    // Eight new words would take at least 1200 microseconds. The layout asks about some at once
    // and leaves the rest to the work that Underlined runs.
    EXPECT_LT(dictionaries.accepts - before, 8) << "the layout's moment was up";
    EXPECT_EQ(Underlined().size(), 8u);
}

TEST_F(Spelling, ACorrectionIsOfferedForTheMisspelledWordAtAPosition) {
    AddDay(1, {Row("the mornin was quiet\r")});
    Show(kWidth, kHeight);
    // The word covers columns 4 to 9. Column 10, just behind its last letter, still belongs to it,
    // since a caret stands there after typing.
    for (const int column : {4, 7, 10}) {
        const std::optional<MisspelledWord> word = marks.MisspelledAt({0, 0, column});
        ASSERT_TRUE(word) << column;
        EXPECT_EQ(word->start, (EditorPosition{0, 0, 4}));
        EXPECT_EQ(word->length, 6);
        EXPECT_EQ(word->text, u"mornin");
    }
    EXPECT_FALSE(marks.MisspelledAt({0, 0, 1}));
    EXPECT_FALSE(marks.MisspelledAt({0, 0, 3})) << "a right word";
    EXPECT_FALSE(marks.MisspelledAt({5, 0, 1})) << "no such day";
}

TEST_F(Spelling, TheWordBeingTypedIsOfferedACorrectionToo) {
    AddDay(1, {Row("\r")});
    Show(kWidth, kHeight);
    Type("mornin");
    EXPECT_TRUE(Underlined().empty());
    EXPECT_TRUE(marks.MisspelledAt(State().caret));
}

TEST_F(Spelling, AWordTooLongForItsLineIsLeftAlone) {
    AddDay(1, {Row("the xqzxqzxqzxqzxqzxqzxqzxqzxqzxqzxqzxqz\r")});  // 3 + 1 + 36 characters in 30 a line
    EXPECT_TRUE(Underlined().empty());
    // Column 2 of the second row lies within the long word. No single row holds the whole word, so
    // its pieces must not be offered as words.
    EXPECT_FALSE(marks.MisspelledAt({0, 1, 2}));
}

// ---------------------------------------------------------------- the correction

TEST_F(Spelling, AReplacementKeepsTheThemesOfTheWordAndMarksTheDiaryModified) {
    AddDay(1, {ThemedRow("a mornin b\r", {0, 0, 1, 1, 2, 2, 2, 2, 0, 0})});
    Show(kWidth, kHeight);
    editor.ReplaceText({0, 0, 2}, 6, u"morning");
    EXPECT_EQ(Text(Model().GetRow(0, 0)), "a morning b\r");
    // The first six letters keep the themes of the letters they replace, and the seventh takes the
    // theme of the last one replaced. The closing \r has an id too, which makes twelve.
    EXPECT_EQ(Model().GetRow(0, 0).KeyIds(), (std::vector<int>{0, 0, 1, 1, 2, 2, 2, 2, 2, 0, 0, 0}));
    EXPECT_EQ(State().caret, (EditorPosition{0, 0, 9}));
    EXPECT_TRUE(Model().modified);
    EXPECT_TRUE(Model().GetPage(0).modified);
    EXPECT_EQ(frameTitle.Current(), u"New Diary*");

    editor.ReplaceText({0, 0, 2}, 7, u"day");
    EXPECT_EQ(Text(Model().GetRow(0, 0)), "a day b\r");
    // A shorter word keeps only the first themes: the three letters of "day" get 1, 1 and 2.
    EXPECT_EQ(Model().GetRow(0, 0).KeyIds(), (std::vector<int>{0, 0, 1, 1, 2, 0, 0, 0}));
}

TEST_F(Spelling, AReplacementOutsideTheRowChangesNothing) {
    AddDay(1, {Row("a mornin\r")});
    Show(kWidth, kHeight);
    // The row has nine characters, so nine from column 2 would run past its end. The other calls
    // try an empty length, a missing row and a missing day; each must leave text and modified flag
    // untouched.
    editor.ReplaceText({0, 0, 2}, 9, u"morning");
    editor.ReplaceText({0, 0, 2}, 0, u"morning");
    editor.ReplaceText({0, 1, 2}, 6, u"morning");
    editor.ReplaceText({3, 0, 2}, 6, u"morning");
    EXPECT_EQ(Text(Model().GetRow(0, 0)), "a mornin\r");
    EXPECT_FALSE(Model().modified);
}

}  // namespace
}  // namespace veldrin::test
