/*
 * Pins down which stretches of a text WordFinder offers for spell checking, and at which columns.
 * WordsOf turns the found ranges back into readable strings for the table of cases, while the last
 * tests look at the raw TextWord values and at using one finder for several texts. Words come in
 * text order, as UTF-16 ranges with a flag for a full stop right after them.
 */
#include "spelling/WordFinder.h"
#include "text/Utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veldrin {
namespace {

// The words found, each as its text with a "." after it when a full stop follows.
std::vector<std::string> WordsOf(const std::u16string& text) {
    WordFinder finder;
    std::vector<std::string> words;
    for (const TextWord& word : finder.Find(text)) {
        std::string found = Utf16ToUtf8(std::u16string_view(text).substr(static_cast<std::size_t>(word.start),
                                                                         static_cast<std::size_t>(word.end - word.start)));
        // The plus sign keeps the flag apart from a dot inside the range: "usw+." means that the
        // range ends before the stop, while "usw." would mean that it was included.
        if (word.dotFollows) found += "+.";
        words.push_back(found);
    }
    return words;
}

struct Case {
    const char* name;
    std::u16string text;
    std::vector<std::string> words;
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class WordFinderCases : public ::testing::TestWithParam<Case> {};

TEST_P(WordFinderCases, FindsTheWordsTheLanguagesExpect) {
    EXPECT_EQ(WordsOf(GetParam().text), GetParam().words) << GetParam().name;
}

// Digits spoil only their own part of a compound: "A4-Papier" still gives "Papier", whereas
// "2010er" gives nothing. The tests are named by index because the case names hold blanks, which
// GoogleTest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, WordFinderCases,
    ::testing::Values(
        Case{"apostrophes inside a word", u"don't rock'n'roll geht’s", {"don't", "rock'n'roll", "geht’s"}},
        Case{"quotes and a closing apostrophe are no part of it", u"'tis the students’ \"Tagebuch\"",
             {"tis", "the", "students", "Tagebuch"}},
        Case{"one hyphen joins a compound", u"E-Mail какой-то Mutter-Kind-Kur well‐known",
             {"E-Mail", "какой-то", "Mutter-Kind-Kur", "well‐known"}},
        Case{"a hyphen that ends a word joins nothing", u"Ein- und Ausgang -- Strich", {"Ein", "und", "Ausgang", "Strich"}},
        Case{"umlauts, ß, ё and capitals", u"Müller Straße ËLKA ёлка ÄRGER", {"Müller", "Straße", "ËLKA", "ёлка", "ÄRGER"}},
        Case{"digits make no word", u"A4-Papier 2010er 3,5 x2 3rd 1990 Jahre", {"Papier", "Jahre"}},
        Case{"single letters are left alone", u"a I в z. B. ok", {"ok"}},
        Case{"addresses are left alone", u"see www.example.com, http://x.de/pfad or mail@example.de now",
             {"see", "or", "now"}},
        Case{"names with underscores are left alone", u"foo_bar baz", {"baz"}},
        Case{"a full stop after a word is noted", u"usw. Dr. Ende", {"usw+.", "Dr+.", "Ende"}},
        Case{"a soft hyphen stays inside its word", u"Tage\u00ADbuch", {"Tage\u00ADbuch"}},
        Case{"combining marks count with their letter", u"й йод", {"йод"}},
        Case{"characters beyond the basic plane", u"Tag😀Nacht 😀", {"Tag", "Nacht"}},
        Case{"nothing to find", u"  ... 42 !", {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(WordFinder, GivesUtf16Columns) {
    WordFinder finder;
    const std::vector<TextWord> words = finder.Find(u"😀 Grüße, мир.");
    ASSERT_EQ(words.size(), 2u);
    // The emoji takes two UTF-16 units and the blank one, so "Grüße" starts at 3 and its five
    // letters end before 8.
    EXPECT_EQ(words[0], (TextWord{3, 8, false}));
    EXPECT_EQ(words[1], (TextWord{10, 13, true}));
}

// Each result must hold the words of its own text only, even when the text before it had more.
TEST(WordFinder, IsReusedAcrossTexts) {
    WordFinder finder;
    EXPECT_EQ(finder.Find(u"one two").size(), 2u);
    EXPECT_EQ(finder.Find(u"").size(), 0u);
    EXPECT_EQ(finder.Find(u"three").size(), 1u);
}

}  // namespace
}  // namespace veldrin
