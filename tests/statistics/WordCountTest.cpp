// Words by Unicode word boundaries and characters by code points: the table of cases says what a
// word is, and the quick count for alphabets must agree with the break iterator on any text.
#include "statistics/WordCount.h"
#include "text/Utf.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace veldrin {
namespace {

struct WordCase {
    const char* text;
    int words;
};

void PrintTo(const WordCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class Words : public ::testing::TestWithParam<WordCase> {};

// Every case goes through both ways of counting, so the table also holds the quick count and the
// iterator together.
TEST_P(Words, AreSegmentsBetweenWordBoundariesHoldingALetterOrDigit) {
    WordCounter counter;
    const std::u16string text = Utf8ToUtf16(GetParam().text);
    EXPECT_EQ(counter.CountWords(text), GetParam().words);
    EXPECT_EQ(static_cast<int>(counter.WordsByIterator(text).size()), GetParam().words);
}

// A dot joins letter to letter or digit to digit, but not a letter to a digit: "end.Next" is one
// word, "3.14" is one, and "a.1 1.a" makes four. An underscore joins and a hyphen does not. An
// emoji is a segment without a letter or digit, so "\xF0\x9F\x91\x8D ok" has one word, while the
// letters beyond the basic plane do form a word.
INSTANTIATE_TEST_SUITE_P(
    Cases, Words,
    ::testing::Values(WordCase{"", 0}, WordCase{" \r\t ", 0}, WordCase{"... !? -- ", 0},
                      WordCase{"the morning was quiet", 4}, WordCase{"isn't", 1}, WordCase{"e.g. this", 2},
                      WordCase{"3.14 and 1,000.50", 3}, WordCase{"well-known", 2}, WordCase{"a.1 1.a", 4},
                      WordCase{"end.Next", 1}, WordCase{"end. Next", 2}, WordCase{"Grüße aus Köln", 3},
                      WordCase{"привет, мир!", 2}, WordCase{"Straße\rschön", 2}, WordCase{"snake_case word", 2},
                      WordCase{"cafe\xCC\x81 au lait", 3}, WordCase{"\xF0\x9F\x91\x8D ok", 1},
                      WordCase{"\xF0\x9D\x90\x80\xF0\x9D\x90\x81 x", 2}, WordCase{"l'\xC3\xA9t\xC3\xA9", 1},
                      WordCase{"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D", 2}));

TEST(Words, TheQuickCountForAlphabetsAgreesWithTheBreakIterator) {
    // Letters of three scripts, digits, every kind of joiner, blanks, paragraph ends and punctuation.
    const std::u16string alphabet = u"aZüßяЖ019'.,:;’ \u00A0\r!-?\"()";
    // The fixed seed makes every run try the same texts, so a failure can be repeated.
    std::mt19937 random(20240601);
    WordCounter counter;
    for (int i = 0; i < 20000; ++i) {
        std::u16string text;
        // Lengths run from 0 to 23, so the empty text is tried too, and joiners often land at the
        // very start or end.
        const int length = static_cast<int>(random() % 24);
        for (int k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
        ASSERT_EQ(counter.CountWords(text), static_cast<int>(counter.WordsByIterator(text).size()))
            << Utf16ToUtf8(text);
    }
}

TEST(Characters, AreCodePointsWithoutParagraphEnds) {
    EXPECT_EQ(CountCharacters(u""), 0);
    // The blank counts as a character; only the paragraph end is left out.
    EXPECT_EQ(CountCharacters(u"ab c\r"), 4);
    // The surrogate pair is one character, and neither "\r" nor "\n" adds to the 2.
    EXPECT_EQ(CountCharacters(u"\U0001F44D!\r\n"), 2);
    // A combining accent is a code point of its own, so this is 2 although it shows as one letter.
    EXPECT_EQ(CountCharacters(u"e\u0301"), 2);
}

TEST(Characters, VisibleMeansAnythingButWhiteSpace) {
    EXPECT_FALSE(HoldsVisibleCharacter(u""));
    // The no-break space and the ideographic space are white space here too, not only the ASCII
    // blanks.
    EXPECT_FALSE(HoldsVisibleCharacter(u" \t\u00A0\u3000\r"));
    EXPECT_TRUE(HoldsVisibleCharacter(u" .\r"));
    EXPECT_TRUE(HoldsVisibleCharacter(u"\U0001F44D"));
}

}  // namespace
}  // namespace veldrin
