/*
 * Covers SpellChecker's verdicts and suggestions with two fake languages, and EditDistance on its
 * own. Check takes the word, whether a full stop follows it, and whether the dictionaries may be
 * asked; without that permission a word not judged yet is Unknown. Verdicts are remembered until
 * the languages change or a word is added, and Generation changes on Ignore and on a successful
 * add so that holders of old results can notice.
 */
#include "FakeDictionaries.h"
#include "spelling/SpellChecker.h"

#include <gtest/gtest.h>

namespace veldrin {
namespace {

using Verdict = SpellChecker::Verdict;

class SpellCheckerTest : public ::testing::Test {
protected:
    // The suggestions for "Tagebuhc" contain a word that both languages offer and, for German, the
    // misspelling itself, so that merging has something to drop.
    SpellCheckerTest() {
        dictionaries.languages["en_US"].words = {u"diary", u"garden", u"Cabotage"};
        dictionaries.languages["de_DE"].words = {u"Tagebuch", u"Garten", u"usw."};
        dictionaries.languages["en_US"].suggestions[u"Tagebuhc"] = {u"Cabotage", u"Tagebuch"};
        dictionaries.languages["de_DE"].suggestions[u"Tagebuhc"] = {u"Tagebuch", u"Tagebücher", u"Tagebuhc"};
        checker.UseLanguages({"en_US", "de_DE"});
    }

    test::FakeDictionaries dictionaries;
    SpellChecker checker{dictionaries};
};

TEST_F(SpellCheckerTest, AsksTheDictionariesOncePerWord) {
    EXPECT_EQ(checker.Check(u"Garten", false, false), Verdict::Unknown);
    EXPECT_EQ(dictionaries.accepts, 0);
    EXPECT_EQ(checker.Check(u"Garten", false, true), Verdict::Right);
    EXPECT_EQ(checker.Check(u"Gartn", false, true), Verdict::Wrong);
    // The fake counts a question once per word, not once per language: "Garten" and "Gartn" make 2
    // with two languages in use.
    EXPECT_EQ(dictionaries.accepts, 2);
    EXPECT_EQ(checker.Check(u"Garten", false, false), Verdict::Right);
    EXPECT_EQ(checker.Check(u"Gartn", false, true), Verdict::Wrong);
    EXPECT_EQ(dictionaries.accepts, 2);
}

TEST_F(SpellCheckerTest, AWordIsRightWhenAnyLanguageInUseKnowsIt) {
    EXPECT_EQ(checker.Check(u"diary", false, true), Verdict::Right);
    EXPECT_EQ(checker.Check(u"Tagebuch", false, true), Verdict::Right);
    // The return value lists the languages really taken into use, so the unknown "xx_XX" is left
    // out.
    EXPECT_EQ(checker.UseLanguages({"en_US", "xx_XX"}), std::vector<std::string>{"en_US"});
    EXPECT_EQ(checker.Check(u"Tagebuch", false, true), Verdict::Wrong) << "verdicts are made again for other languages";
    EXPECT_EQ(checker.Languages(), std::vector<std::string>{"en_US"});
}

TEST_F(SpellCheckerTest, AWrongWordBeforeAFullStopMayBeAnAbbreviation) {
    // "usw" alone is refused, then "usw." is tried and found.
    EXPECT_EQ(checker.Check(u"usw", true, true), Verdict::Right);
    EXPECT_EQ(checker.Check(u"usw", false, true), Verdict::Wrong);
    EXPECT_EQ(checker.Check(u"Gartn", true, true), Verdict::Wrong);
    EXPECT_EQ(checker.Check(u"Garten", true, true), Verdict::Right);
    // The dotted form is asked only after the bare word failed, hence no "Garten." here. The
    // second check of "usw" adds nothing, yet it is Wrong: the verdict with a stop must not leak
    // into the one without.
    EXPECT_EQ(dictionaries.asked, (std::vector<std::u16string>{u"usw", u"usw.", u"Gartn", u"Gartn.", u"Garten"}));
}

TEST_F(SpellCheckerTest, ASoftHyphenIsNoPartOfTheWordLookedUp) {
    EXPECT_EQ(checker.Check(u"Tage\u00ADbuch", false, true), Verdict::Right);
    EXPECT_EQ(dictionaries.asked, std::vector<std::u16string>{u"Tagebuch"});
}

TEST_F(SpellCheckerTest, IgnoredWordsAreRightUntilTheProgramCloses) {
    EXPECT_EQ(checker.Check(u"Veldrin", false, true), Verdict::Wrong);
    const auto before = checker.Generation();
    checker.Ignore(u"Veldrin");
    EXPECT_NE(checker.Generation(), before);
    // Right although asking is forbidden, so the ignored word needs no dictionary.
    EXPECT_EQ(checker.Check(u"Veldrin", false, false), Verdict::Right);
    EXPECT_EQ(checker.Check(u"veldrin", false, true), Verdict::Wrong) << "only the word as it was ignored";
    // A second checker on the same dictionaries stands for a restart: ignored words live in the
    // checker and are not written to the dictionaries.
    SpellChecker afterRestart(dictionaries);
    afterRestart.UseLanguages({"en_US"});
    EXPECT_EQ(afterRestart.Check(u"Veldrin", false, true), Verdict::Wrong);
}

TEST_F(SpellCheckerTest, AWordAddedIsRightAndTheVerdictsAreMadeAgain) {
    EXPECT_EQ(checker.Check(u"Veldrin", false, true), Verdict::Wrong);
    const auto before = checker.Generation();
    EXPECT_TRUE(checker.AddToDictionary(u"Veldrin"));
    EXPECT_NE(checker.Generation(), before);
    // Adding drops the verdicts instead of setting this one to Right, so the word is Unknown until
    // it may be asked again.
    EXPECT_EQ(checker.Check(u"Veldrin", false, false), Verdict::Unknown);
    EXPECT_EQ(checker.Check(u"Veldrin", false, true), Verdict::Right);
    dictionaries.personalWritable = false;
    // A failed add is reported by false, and the word stays wrong.
    EXPECT_FALSE(checker.AddToDictionary(u"Tagebuhc"));
    EXPECT_EQ(checker.Check(u"Tagebuhc", false, true), Verdict::Wrong);
}

TEST_F(SpellCheckerTest, TheLanguageWhoseBestSuggestionComesClosestGoesFirst) {
    // English is asked first, but German's first suggestion is one swap away; each keeps its order,
    // without repeats or the word itself.
    EXPECT_EQ(checker.Suggestions(u"Tagebuhc"), (std::vector<std::u16string>{u"Tagebuch", u"Tagebücher", u"Cabotage"}));
    // "Tagesbuch" is two edits away and "Tagebuch" one, yet "Tagesbuch" stays first: distance
    // orders the languages, not the words inside one language.
    dictionaries.languages["de_DE"].suggestions[u"Tagebuhc"] = {u"Tagesbuch", u"Tagebuch"};
    EXPECT_EQ(checker.Suggestions(u"Tagebuhc"), (std::vector<std::u16string>{u"Tagesbuch", u"Tagebuch", u"Cabotage"}));
    EXPECT_TRUE(checker.Suggestions(u"xyz").empty());
}

TEST_F(SpellCheckerTest, NoMoreThanFiveSuggestions) {
    // Seven are offered, and the first five are kept in their order.
    dictionaries.languages["en_US"].suggestions[u"bat"] = {u"bad", u"bag", u"ban", u"bar", u"bay", u"cat", u"hat"};
    EXPECT_EQ(checker.Suggestions(u"bat"), (std::vector<std::u16string>{u"bad", u"bag", u"ban", u"bar", u"bay"}));
}

// A swap of two neighbours costs 1, but the swapped pair is not edited again. That is why "ca" to
// "abc" is 3 and not the 2 of swapping to "ac" and then inserting "b". Each pair is measured both
// ways, since the distance must be symmetric.
TEST(EditDistance, CountsInsertionsDeletionsSubstitutionsAndSwaps) {
    struct Case {
        std::u16string a;
        std::u16string b;
        int distance;
    };
    for (const Case& c : std::vector<Case>{{u"", u"", 0},
                                           {u"abc", u"abc", 0},
                                           {u"", u"abc", 3},
                                           {u"Tagebuhc", u"Tagebuch", 1},
                                           {u"Strase", u"Straße", 1},
                                           {u"превет", u"привет", 1},
                                           {u"kitten", u"sitting", 3},
                                           {u"ca", u"abc", 3}}) {
        EXPECT_EQ(EditDistance(c.a, c.b), c.distance);
        EXPECT_EQ(EditDistance(c.b, c.a), c.distance);
    }
}

}  // namespace
}  // namespace veldrin
