/*
 * Builds a synthetic diary in three steps: it reads the word lists, turns each into a language
 * with weighted words, then writes one page per day from them. One random engine, seeded from the
 * shape, runs through the shuffles, the word choice, the misspellings and the paragraph lengths.
 * An extra draw, or a draw in another place, therefore changes all the text after it, and a
 * benchmark's results can then no longer be compared with earlier ones. With the same seed, word
 * lists and standard library the diary comes out the same. The model is touched only once every
 * word list has yielded words.
 */
#include "VocabularyDiary.h"

#include "text/Utf.h"

#include <Poco/Timespan.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace veldrin::bench {
namespace {

// The cap is applied after the shuffle, so it keeps a random sample of a longer list and not its
// first entries. A shorter list is used whole.
constexpr std::size_t kWordsPerLanguage = 20000;

// The stems of a Hunspell word list: every line's text before its flags, words of letters only.
std::vector<std::u16string> WordsOf(const std::string& path) {
    // A file that cannot be opened raises no error here: the reads below fail at once and the
    // result is empty, which GenerateVocabularyDiary turns into false.
    std::ifstream file(path);
    std::vector<std::u16string> words;
    std::string line;
    std::getline(file, line);  // the count
    while (std::getline(file, line)) {
        // "Haus/EPSm" gives "Haus". A line with none of the separators gives npos and so is taken
        // whole.
        const std::string stem = line.substr(0, line.find_first_of("/\t "));
        // The length is counted in bytes, before the conversion to UTF-16: "ab" is dropped, while
        // two Cyrillic letters in UTF-8 are four bytes and stay. Words of two UTF-16 units can
        // thus reach Misspelled.
        if (stem.size() < 3 || std::any_of(stem.begin(), stem.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
            continue;
        words.push_back(Utf8ToUtf16(stem));
    }
    return words;
}

// A vocabulary whose words are picked by rank, the first far more often than the last. The two
// vectors run in parallel: cumulative_[i] is the sum of the weights of words_[0] to words_[i],
// which makes a pick a binary search. Both are filled in the constructor and not changed by the
// other methods.
class Language {
public:
    Language(std::vector<std::u16string> words, std::mt19937& random) {
        // The position after the shuffle is the word's rank, so how often a word is used does not
        // depend on where it stood in the file.
        std::shuffle(words.begin(), words.end(), random);
        if (words.size() > kWordsPerLanguage) words.resize(kWordsPerLanguage);
        words_ = std::move(words);
        // Zipf's law: the word of rank r is used in proportion to 1 / r.
        double total = 0;
        // The sums are left unnormalised. Three words give 1, 1.5 and about 1.83, so the first is
        // picked in about 55 % of cases (1 / 1.83).
        for (std::size_t rank = 1; rank <= words_.size(); ++rank) cumulative_.push_back(total += 1.0 / static_cast<double>(rank));
    }
    bool Empty() const { return words_.empty(); }
    // Needs a vocabulary that is not empty, since back() has no element to return otherwise;
    // callers check Empty() first. The reference points into this object and lives no longer than
    // it does.
    const std::u16string& Pick(std::mt19937& random) const {
        const double at = std::uniform_real_distribution<double>(0, cumulative_.back())(random);
        // Finds the first sum that is not below the drawn number. With sums 1, 1.5 and 1.83, a
        // draw of 1.2 gives index 1, the second word.
        const auto rank = std::lower_bound(cumulative_.begin(), cumulative_.end(), at) - cumulative_.begin();
        // The clamp keeps the index on the last word should the search ever run to the end.
        return words_[static_cast<std::size_t>(std::min<std::ptrdiff_t>(rank, static_cast<std::ptrdiff_t>(words_.size()) - 1))];
    }

private:
    std::vector<std::u16string> words_;
    std::vector<double> cumulative_;
};

// Two neighbouring letters swapped: the commonest slip of the fingers.
std::u16string Misspelled(std::u16string word, std::mt19937& random) {
    // Short words have too few inner letters to swap, so the last one is doubled: "und" becomes
    // "undd". The word must not be empty.
    if (word.size() < 4) return word + word.back();
    // The range keeps the first and the last letter in place: for "Wort" only position 1 is
    // possible, which gives "Wrot". Where the two letters are equal, as in the middle of "kommen",
    // the word stays as it was.
    const std::size_t at = std::uniform_int_distribution<std::size_t>(1, word.size() - 3)(random);
    std::swap(word[at], word[at + 1]);
    return word;
}

}  // namespace

bool GenerateVocabularyDiary(DiaryModel& model, const VocabularyShape& shape) {
    std::mt19937 random(shape.seed);
    std::vector<Language> languages;
    // The order matters twice: it decides which language a day gets, and which list is shuffled
    // first by the shared engine.
    for (const char* tag : {"de_DE", "en_US", "ru_RU"}) {
        Language language(WordsOf(std::string("/usr/share/hunspell/") + tag + ".dic"), random);
        // Leaves before the model is cleared, so a caller that gets false still has its old pages.
        if (language.Empty()) return false;
        languages.push_back(std::move(language));
    }
    model.pages.clear();
    // The number of days must not be negative: the cast would turn it into an enormous size.
    model.pages.reserve(static_cast<std::size_t>(shape.days));
    std::bernoulli_distribution misspell(shape.misspelledShare);
    // One word in 12.5 on average ends a sentence (1 / 0.08).
    std::bernoulli_distribution sentenceEnd(0.08);
    std::uniform_int_distribution<int> paragraphLength(150, 600);
    // A fixed first day keeps the dates independent of when the benchmark runs. The default 7300
    // days reach to 26 December 2025.
    DayDate day = MakeDayDate(2006, 1, 1);
    for (int d = 0; d < shape.days; ++d) {
        // The languages alternate by day: day 0 is German, 1 English, 2 Russian, 3 German again.
        const Language& language = languages[static_cast<std::size_t>(d % 3)];
        DiaryPage page(day);
        // Each row adds at least its closing kCR, so the remainder shrinks on every pass and the
        // loop ends. Words are not cut, so a page can run slightly over charactersPerDay.
        for (int remaining = shape.charactersPerDay; remaining > 0;) {
            const int length = std::min(remaining, paragraphLength(random));
            std::u16string text;
            // One unit is left for the kCR: with a length of 150 the loop stops at 149 or more.
            // With a length of 1 it does not run at all, and the row is the kCR alone.
            while (static_cast<int>(text.size()) < length - 1) {
                const std::u16string& word = language.Pick(random);
                text += misspell(random) ? Misspelled(word, random) : word;
                text += sentenceEnd(random) ? u". " : u" ";
            }
            text.push_back(kCR);
            // Taken before the text is moved. The order in which arguments are evaluated is not
            // fixed, so calling text.size() beside std::move(text) below could read a string
            // already emptied.
            const std::size_t size = text.size();
            remaining -= static_cast<int>(size);
            // The second vector has one entry for every UTF-16 unit of the row, the closing kCR
            // included, all zero.
            page.rows.push_back(DiaryRow(std::move(text), std::vector<int>(size, 0)));
        }
        model.pages.push_back(std::move(page));
        // Poco counts timespans in microseconds, and DAYS is one day's worth of them. The pages
        // are thus appended in ascending order of date, without gaps.
        day += Poco::Timespan::DAYS;
    }
    return true;
}

}  // namespace veldrin::bench
