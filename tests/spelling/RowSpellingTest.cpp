/*
 * Exercises the spelling results that RowSpelling keeps per row, over a real SpellChecker and
 * WordFinder and a fake dictionary that counts and records what it is asked. The tests go through
 * Misspelled, which allows every question, or call Check with a refusing callback. Counting
 * questions and kept rows from outside shows whether a result was reused or made again.
 */
#include "FakeDictionaries.h"
#include "spelling/RowSpelling.h"

#include <gtest/gtest.h>

namespace veldrin {
namespace {

class RowSpellingTest : public ::testing::Test {
protected:
    RowSpellingTest() {
        dictionaries.languages["en_US"].words = {u"the", u"morning", u"was", u"quiet", u"and", u"we", u"walked"};
        checker.UseLanguages({"en_US"});
    }

    // The misspelled words of a row as "start-end" columns, asking whatever is needed.
    std::vector<std::pair<int, int>> Misspelled(int day, int row, std::u16string_view text, bool before = false,
                                                bool after = false) {
        std::vector<std::pair<int, int>> found;
        for (const TextWord& word : rows.Check(day, row, text, before, after, askAlways).misspelled)
            found.emplace_back(word.start, word.end);
        return found;
    }

    // Members are built in the order of declaration: checker takes dictionaries, and rows takes
    // checker and finder, so this order has to stay.
    test::FakeDictionaries dictionaries;
    SpellChecker checker{dictionaries};
    WordFinder finder;
    RowSpelling rows{checker, finder};
    const RowSpelling::MayAsk askAlways = [](std::u16string_view, const TextWord&) { return true; };
};

TEST_F(RowSpellingTest, FindsTheMisspelledWordsOfARow) {
    // Columns are half-open: "mornin" fills 4 to 9 and is given as {4, 10}, "walkd" as {28, 33}.
    EXPECT_EQ(Misspelled(0, 0, u"the mornin was quiet and we walkd"), (std::vector<std::pair<int, int>>{{4, 10}, {28, 33}}));
}

TEST_F(RowSpellingTest, ARowIsLookedAtAgainOnlyWhenItsTextChanges) {
    Misspelled(0, 0, u"the mornin was quiet");
    Misspelled(0, 1, u"and we walkd");
    const int asked = dictionaries.accepts;
    // Scrolling back: nothing is asked, and the kept result is the same.
    EXPECT_EQ(Misspelled(0, 0, u"the mornin was quiet"), (std::vector<std::pair<int, int>>{{4, 10}}));
    EXPECT_EQ(dictionaries.accepts, asked);
    // An edit of one row: only its new word is asked.
    EXPECT_EQ(Misspelled(0, 1, u"and we walkd hom"), (std::vector<std::pair<int, int>>{{7, 12}, {13, 16}}));
    // "walkd" got its verdict with the first text of this row, so the edit costs one question, not
    // two.
    EXPECT_EQ(dictionaries.accepts, asked + 1);
    EXPECT_EQ(dictionaries.asked.back(), u"hom");
}

TEST_F(RowSpellingTest, NewVerdictsRenewTheRowsKept) {
    EXPECT_EQ(Misspelled(2, 0, u"we walkd").size(), 1u);
    // Day, row and text stay the same here; only the checker's verdicts change, and the kept row
    // must not outlive them.
    checker.Ignore(u"walkd");
    EXPECT_TRUE(Misspelled(2, 0, u"we walkd").empty());
}

TEST_F(RowSpellingTest, PiecesOfAWordCutAcrossRowsAreLeftAlone) {
    // "mornin" touches the end of a row whose last word goes on, so it is skipped, while "xqz" at
    // the start is judged because before is false.
    EXPECT_EQ(Misspelled(0, 0, u"xqz the mornin", false, true), (std::vector<std::pair<int, int>>{{0, 3}}));
    EXPECT_EQ(Misspelled(0, 1, u"g was xqz", true, false), (std::vector<std::pair<int, int>>{{6, 9}}));
    // With both flags set, a word that fills the row is a piece at either end.
    EXPECT_EQ(Misspelled(0, 1, u"mornin", true, true), (std::vector<std::pair<int, int>>{}));
}

TEST_F(RowSpellingTest, WordsNotAskedLeaveTheResultIncompleteUntilTheirVerdictIsKnown) {
    std::vector<std::u16string> refused;
    // Notes each word whose verdict would need a dictionary and refuses it; known words do not get
    // here.
    const RowSpelling::MayAsk askNone = [&](std::u16string_view word, const TextWord&) {
        refused.emplace_back(word);
        return false;
    };
    Misspelled(1, 0, u"the quiet");  // known from here on
    const RowSpelling::Result& first = rows.Check(1, 1, u"the mornin quiet", false, false, askNone);
    EXPECT_FALSE(first.complete);
    EXPECT_TRUE(first.misspelled.empty());
    EXPECT_EQ(refused, std::vector<std::u16string>{u"mornin"});
    // The last argument lets the checker ask, which leaves a verdict that the next row check can
    // use without asking.
    checker.Check(u"mornin", false, true);  // asked afterwards
    const RowSpelling::Result& second = rows.Check(1, 1, u"the mornin quiet", false, false, askNone);
    EXPECT_TRUE(second.complete);
    ASSERT_EQ(second.misspelled.size(), 1u);
    EXPECT_EQ(second.misspelled[0].start, 4);
}

// Lays out 10 times 500 different rows, 5000 in all. The test needs kKeptRows to be well below
// that, or row 0 would still be kept at the end.
TEST_F(RowSpellingTest, KeepsABoundedNumberOfRowsTheLatestPaintedFirst) {
    constexpr int kLayouts = 10;
    constexpr int kRowsEach = 500;
    for (int layout = 0; layout < kLayouts; ++layout) {
        rows.BeginLayout();
        for (int row = 0; row < kRowsEach; ++row) Misspelled(0, layout * kRowsEach + row, u"the xqz");
    }
    rows.BeginLayout();
    EXPECT_LE(rows.KeptRows(), RowSpelling::kKeptRows);
    // The last layout's rows are still kept: their text is not even looked at again.
    const std::size_t kept = rows.KeptRows();
    // Row 4500 is the first of the last layout; an unchanged count means that it was found, not
    // added.
    Misspelled(0, (kLayouts - 1) * kRowsEach, u"the xqz");
    EXPECT_EQ(rows.KeptRows(), kept);
    Misspelled(0, 0, u"the xqz");
    EXPECT_EQ(rows.KeptRows(), kept + 1) << "the first layout's rows went first";
}

}  // namespace
}  // namespace veldrin
