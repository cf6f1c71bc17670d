// Matching a pattern in one text: caseless by default with full case folding, or case for case;
// matches of whole characters only, from left to right without overlapping.
#include "search/TextMatcher.h"
#include "text/Utf.h"

#include <gtest/gtest.h>

namespace veldrin {
namespace {

// Leaves the diacritics option at its default, which ignores them, so tests that need it on build
// the matcher themselves.
std::vector<TextMatch> FindAll(std::u16string_view pattern, std::u16string_view text, bool matchCase = false) {
    TextMatcher matcher(pattern, matchCase);
    std::vector<TextMatch> matches;
    matcher.FindAll(text, matches);
    return matches;
}

// Matches are half-open ranges of UTF-16 units in the text as written, not in its folded form.
// "STRASSE" folds to seven units, yet its match in "Straße" is 0 to 6, since the text has only
// six.
TEST(TextMatcher, MatchesByCaseFoldingOrCaseForCase) {
    struct Case {
        const char* what;
        std::u16string pattern;
        std::u16string text;
        bool matchCase;
        std::vector<TextMatch> matches;
    };
    // Folding turns ß into "ss", and a match may end halfway through that pair but not begin
    // there. So "stras" takes in the whole ß and gives 0 to 5, while "se" finds nothing in "ße"
    // because it would start at the second s. Surrogate pairs are held together in the same way:
    // 0xDE00 is the low half of U+1F600 and must not match inside it, though it does match where
    // it stands alone. After a match the search goes on at its end, so "aa" in "aaaaa" gives 0 to
    // 2 and 2 to 4 and leaves the last letter.
    const Case cases[] = {
        {"plain", u"rain", u"rain, more rain", false, {{0, 4}, {11, 15}}},
        {"caseless", u"RAIN", u"Rain and rAIN", false, {{0, 4}, {9, 13}}},
        {"case for case", u"Rain", u"rain and Rain", true, {{9, 13}}},
        {"German umlauts", u"MÜLLER", u"Herr Müller", false, {{5, 11}}},
        {"sharp s found by ss", u"STRASSE", u"Straße", false, {{0, 6}}},
        {"ss found by sharp s", u"straße", u"STRASSE", false, {{0, 7}}},
        {"capital sharp s", u"strasse", u"STRAẞE", false, {{0, 6}}},
        {"half of a sharp s takes all of it", u"s", u"ß", false, {{0, 1}}},
        {"but no match begins inside one", u"se", u"ße", false, {}},
        {"sharp s as a whole", u"ss", u"aßb", false, {{1, 2}}},
        {"sharp s but case matters", u"STRASSE", u"Straße", true, {}},
        {"Russian", u"ПРИВЕТ", u"Привет, привет!", false, {{0, 6}, {8, 14}}},
        {"Russian yo", u"ЁЛКА", u"ёлка", false, {{0, 4}}},
        {"Greek final sigma, the accent ignored", u"ΟΔΟΣ", u"οδός οδος", false, {{0, 4}, {5, 9}}},
        {"dotted capital I", u"i\u0307", u"İstanbul", false, {{0, 1}}},
        {"ligature", u"office", u"oﬃce", false, {{0, 4}}},
        {"surrogate pair", u"a\U0001F600b", u"xa\U0001F600b", false, {{1, 5}}},
        {"Deseret letters fold", u"\U00010400", u"\U00010428\U00010400", false, {{0, 2}, {2, 4}}},
        {"no match between the halves of a pair", std::u16string(1, char16_t(0xDE00)), u"\U0001F600", true, {}},
        {"nor caseless", std::u16string(1, char16_t(0xDE00)), u"\U0001F600", false, {}},
        {"a lone surrogate finds itself", std::u16string(1, char16_t(0xD800)), std::u16string{u'a', char16_t(0xD800), u'b'}, false, {{1, 2}}},
        {"a lone low one too", std::u16string(1, char16_t(0xDE00)), std::u16string{u'a', char16_t(0xDE00)}, false, {{1, 2}}},
        {"typed on the way to an expansion", u"stras", u"Straße", false, {{0, 5}}},
        {"and the rest of it", u"strasse", u"Straßen", false, {{0, 6}}},
        {"but not past it", u"strasx", u"Straße", false, {}},
        {"no overlap", u"aa", u"aaaaa", false, {{0, 2}, {2, 4}}},
        {"after an expansion", u"ende", u"Maße Ende", false, {{5, 9}}},
        {"absent", u"zebra", u"the river", false, {}},
        {"empty pattern", u"", u"text", false, {}},
        {"pattern longer than text", u"rivers", u"river", false, {}},
    };
    // The description is streamed into the failure message, as the offsets alone would not tell
    // which row went wrong.
    for (const Case& c : cases) EXPECT_EQ(FindAll(c.pattern, c.text, c.matchCase), c.matches) << c.what;
}

// Diacritics count for nothing unless "Match diacritics" is on: accents (precomposed or combining),
// the dots of ё and İ, the dotless ı, the strokes of ø and ł. Matching them compares canonical
// decompositions. A match never ends before a mark that belongs to the character before it.
TEST(TextMatcher, DiacriticsAreIgnoredUnlessTheyAreToMatch) {
    // The two options are independent, so the rows go through ignored, matched and case-sensitive
    // combinations of them.
    struct Case {
        const char* what;
        std::u16string pattern;
        std::u16string text;
        bool matchCase;
        bool matchDiacritics;
        std::vector<TextMatch> matches;
    };
    const Case cases[] = {
        {"e finds precomposed e acute", u"e", u"café", false, false, {{3, 4}}},
        {"and e with a combining acute, the accent in the match", u"cafe", u"cafe\u0301!", false, false, {{0, 5}}},
        {"whatever the case", u"cafe", u"café CAFÉ", false, false, {{0, 4}, {5, 9}}},
        {"an accent in the pattern counts for nothing either", u"résumé", u"resume", false, false, {{0, 6}}},
        {"Russian ye finds yo", u"елка", u"ёлка, Ёлка", false, false, {{0, 4}, {6, 10}}},
        {"i finds the dotted capital and the dotless i", u"istanbul", u"İstanbul ISTANBUL ıstanbul", false, false,
         {{0, 8}, {9, 17}, {18, 26}}},
        {"the dotless i finds I and i", u"ırmak", u"IRMAK irmak", false, false, {{0, 5}, {6, 11}}},
        {"strokes are diacritics too", u"lodz", u"Łódź", false, false, {{0, 4}}},
        {"a lower-cased dotted capital I", u"i\u0307", u"İstanbul", false, false, {{0, 1}}},
        {"a vowel sign is no diacritic: no match ends before it", u"\u0915", u"\u0915\u093F \u0915", false, false,
         {{3, 4}}},
        {"nor before a joiner", u"\U0001F468", u"\U0001F468\u200D\U0001F469 \U0001F468", false, false, {{6, 8}}},
        {"nor before a skin tone", u"\U0001F44D", u"\U0001F44D\U0001F3FD", false, false, {}},

        {"matched: e finds no e acute", u"e", u"café cafe\u0301", false, true, {}},
        {"matched: precomposed and combining accents are alike", u"café", u"café cafe\u0301", false, true,
         {{0, 4}, {5, 10}}},
        {"matched: yo is not ye", u"ёлка", u"елка ЁЛКА", false, true, {{5, 9}}},
        {"matched: the dotted capital I is the capital of i", u"istanbul", u"İstanbul i\u0307stanbul ıstanbul",
         false, true, {{0, 8}, {9, 18}}},
        {"matched: the dotless i is a letter of its own", u"ırmak", u"IRMAK ırmak", false, true, {{6, 11}}},
        {"matched: still typed on the way to an expansion", u"stras", u"Straße", false, true, {{0, 5}}},
        {"matched: the Greek accent counts", u"ΟΔΟΣ", u"οδός οδος", false, true, {{5, 9}}},

        {"case matters, diacritics do not", u"Cafe", u"café Café", true, false, {{5, 9}}},
        {"case matters: the dotted capital is a capital I", u"Istanbul", u"İstanbul istanbul", true, false, {{0, 8}}},
        {"both matter: precomposed finds combining", u"\u00E9", u"e\u0301 \u00C9 \u00E9", true, true, {{0, 2}, {5, 6}}},
        {"both matter: e finds no e acute", u"e", u"\u00E9e\u0301", true, true, {}},
    };
    for (const Case& c : cases) {
        // Built directly, since the FindAll helper above has no parameter for the diacritics.
        TextMatcher matcher(c.pattern, c.matchCase, c.matchDiacritics);
        std::vector<TextMatch> matches;
        matcher.FindAll(c.text, matches);
        EXPECT_EQ(matches, c.matches) << c.what;
    }
}

// With its accents dropped such a pattern is empty, and an empty pattern must report that it
// cannot match instead of hitting at each position. Once diacritics count, the lone accent is
// something to look for again.
TEST(TextMatcher, APatternOfAccentsAloneMatchesNothingWhenTheyAreIgnored) {
    EXPECT_FALSE(TextMatcher(u"\u0301\u0308", false, false).CanMatch());
    EXPECT_TRUE(TextMatcher(u"\u0301", false, true).CanMatch());
}

// Paragraphs end in '\r' and a match stays within one, so a pattern with a line end is refused as
// a whole, even against a text that holds the very same characters. A single blank is a proper
// pattern, unlike the empty one.
TEST(TextMatcher, APatternWithAParagraphEndMatchesNothing) {
    EXPECT_FALSE(TextMatcher(u"a\rb", false).CanMatch());
    EXPECT_FALSE(TextMatcher(u"a\nb", false).CanMatch());
    EXPECT_TRUE(FindAll(u"a\rb", u"a\rb").empty());
    EXPECT_FALSE(TextMatcher(u"", false).CanMatch());
    EXPECT_TRUE(TextMatcher(u" ", false).CanMatch());
}

TEST(TextMatcher, OffsetsPointIntoTheTextAfterExpansionsAndPairs) {
    // Each ß folds to two units, each pair stays two: the matches are still the text's own offsets.
    const std::u16string text = u"ßß\U0001F600 Straße und STRASSE";
    // Folded, the first hit would start at 7: four units for the two ß, two for the pair, one for
    // the blank. In the text itself those take five, so the match is 5 to 11.
    EXPECT_EQ(FindAll(u"strasse", text), (std::vector<TextMatch>{{5, 11}, {16, 23}}));
    // The match begins at the pair, at 2, and ends after the S at 5, so it covers two units for
    // the pair, one blank and one letter.
    EXPECT_EQ(FindAll(u"\U0001F600 s", text), (std::vector<TextMatch>{{2, 6}}));
}

}  // namespace
}  // namespace veldrin
