// Matching a pattern in one text: caseless by default with full case folding, or case for case;
// matches of whole characters only, from left to right without overlapping.
#include "search/TextMatcher.h"
#include "text/Utf.h"

#include <gtest/gtest.h>

namespace veldrin {
namespace {

// Each call has its own matcher and list, so no case can see the matches of another.
std::vector<TextMatch> FindAll(std::u16string_view pattern, std::u16string_view text, bool matchCase = false) {
    TextMatcher matcher(pattern, matchCase);
    std::vector<TextMatch> matches;
    matcher.FindAll(text, matches);
    return matches;
}

// The expected offsets count UTF-16 units of the original text, with the end exclusive, even where
// folding changes the length.
TEST(TextMatcher, MatchesByCaseFoldingOrCaseForCase) {
    struct Case {
        const char* what;
        std::u16string pattern;
        std::u16string text;
        bool matchCase;
        std::vector<TextMatch> matches;
    };
    // "Straße" has 6 units but folds to the 7 of "strasse", so the match is {0, 6}. "stras" would
    // end halfway through the folded ß and is refused. In the Greek case the final ς folds to σ,
    // but the accented ό stays different from ο, so only the second word matches. A pair such as
    // U+1F600 takes two units, and neither half may match alone.
    const Case cases[] = {
        {"plain", u"rain", u"rain, more rain", false, {{0, 4}, {11, 15}}},
        {"caseless", u"RAIN", u"Rain and rAIN", false, {{0, 4}, {9, 13}}},
        {"case for case", u"Rain", u"rain and Rain", true, {{9, 13}}},
        {"German umlauts", u"MÜLLER", u"Herr Müller", false, {{5, 11}}},
        {"sharp s found by ss", u"STRASSE", u"Straße", false, {{0, 6}}},
        {"ss found by sharp s", u"straße", u"STRASSE", false, {{0, 7}}},
        {"capital sharp s", u"strasse", u"STRAẞE", false, {{0, 6}}},
        {"half of a sharp s is no match", u"s", u"ß", false, {}},
        {"sharp s as a whole", u"ss", u"aßb", false, {{1, 2}}},
        {"sharp s but case matters", u"STRASSE", u"Straße", true, {}},
        {"Russian", u"ПРИВЕТ", u"Привет, привет!", false, {{0, 6}, {8, 14}}},
        {"Russian yo", u"ЁЛКА", u"ёлка", false, {{0, 4}}},
        {"Greek final sigma", u"ΟΔΟΣ", u"οδός οδος", false, {{5, 9}}},
        {"dotted capital I", u"i\u0307", u"İstanbul", false, {{0, 1}}},
        {"ligature", u"office", u"oﬃce", false, {{0, 4}}},
        {"surrogate pair", u"a\U0001F600b", u"xa\U0001F600b", false, {{1, 5}}},
        {"Deseret letters fold", u"\U00010400", u"\U00010428\U00010400", false, {{0, 2}, {2, 4}}},
        {"no match between the halves of a pair", std::u16string(1, char16_t(0xDE00)), u"\U0001F600", true, {}},
        {"nor caseless", std::u16string(1, char16_t(0xDE00)), u"\U0001F600", false, {}},
        {"a lone surrogate finds itself", std::u16string(1, char16_t(0xD800)), std::u16string{u'a', char16_t(0xD800), u'b'}, false, {{1, 2}}},
        {"no match ending inside an expansion", u"stras", u"Straße", false, {}},
        {"no overlap", u"aa", u"aaaaa", false, {{0, 2}, {2, 4}}},
        {"after an expansion", u"ende", u"Maße Ende", false, {{5, 9}}},
        {"absent", u"zebra", u"the river", false, {}},
        {"empty pattern", u"", u"text", false, {}},
        {"pattern longer than text", u"rivers", u"river", false, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FindAll(c.pattern, c.text, c.matchCase), c.matches) << c.what;
}

// Paragraph ends cannot be searched for, even in a text with the very same characters. An empty
// pattern is refused too, while a single blank is a proper pattern.
TEST(TextMatcher, APatternWithAParagraphEndMatchesNothing) {
    EXPECT_FALSE(TextMatcher(u"a\rb", false).CanMatch());
    EXPECT_FALSE(TextMatcher(u"a\nb", false).CanMatch());
    EXPECT_TRUE(FindAll(u"a\rb", u"a\rb").empty());
    EXPECT_FALSE(TextMatcher(u"", false).CanMatch());
    EXPECT_TRUE(TextMatcher(u" ", false).CanMatch());
}

// In the folded text the first "strasse" starts at 7, since each ß before it has become two units.
// Taking those two extra units off gives 5, and the ß inside the word shortens the match to 6
// units, hence {5, 11}.
TEST(TextMatcher, OffsetsPointIntoTheTextAfterExpansionsAndPairs) {
    // Each ß folds to two units, each pair stays two: the matches are still the text's own offsets.
    const std::u16string text = u"ßß\U0001F600 Straße und STRASSE";
    EXPECT_EQ(FindAll(u"strasse", text), (std::vector<TextMatch>{{5, 11}, {16, 23}}));
    // The match covers the pair at 2 and 3, the blank at 4 and the capital S at 5.
    EXPECT_EQ(FindAll(u"\U0001F600 s", text), (std::vector<TextMatch>{{2, 6}}));
}

}  // namespace
}  // namespace veldrin
