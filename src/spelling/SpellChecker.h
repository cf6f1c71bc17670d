// Whether words are right, remembered: the dictionaries are asked once per word, words the user chose
// to ignore are right until the program closes, and the suggestions of several languages come in the
// order of the language the word was most likely meant in.
#pragma once

#include "spelling/Dictionaries.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace veldrin {

class SpellChecker {
public:
    enum class Verdict : std::uint8_t { Unknown, Right, Wrong };
    static constexpr std::size_t kSuggestionCount = 5;

    // dictionaries must outlive the checker.
    explicit SpellChecker(Dictionaries& dictionaries);

    // Words are checked in these languages from now on (see Dictionaries::UseLanguages).
    std::vector<std::string> UseLanguages(const std::vector<std::string>& tags);
    const std::vector<std::string>& Languages() const { return languages_; }
    std::vector<std::string> InstalledLanguages() { return dictionaries_.InstalledLanguages(); }

    // The verdict on a word of a text. A word the dictionaries reject is still right as an abbreviation
    // with the full stop that follows it ("usw."). Unless mayAsk, only what is known already counts:
    // Unknown then means the dictionaries would have to be asked.
    Verdict Check(std::u16string_view word, bool dotFollows, bool mayAsk);

    // Up to kSuggestionCount replacements: those of the language whose best one comes closest to the
    // word first, each language's in its dictionary's order.
    std::vector<std::u16string> Suggestions(std::u16string_view word);
    // The word is right wherever it stands until the program closes.
    void Ignore(std::u16string_view word);
    // Into the personal word list; false when it could not be kept.
    bool AddToDictionary(std::u16string_view word);

    // Changes whenever a verdict given before may no longer hold (other languages, a word ignored or
    // added): results made from older verdicts are stale.
    std::uint64_t Generation() const { return generation_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
    };
    using WordSet = std::unordered_set<std::u16string, Hash, std::equal_to<>>;

    Verdict Known(std::u16string_view word) const;
    bool Ask(std::u16string_view word);
    void Forget();

    Dictionaries& dictionaries_;
    std::vector<std::string> languages_;
    std::unordered_map<std::u16string, bool, Hash, std::equal_to<>> verdicts_;
    WordSet ignored_;
    std::uint64_t generation_ = 0;
};

// How many single edits (insertion, deletion, substitution, swap of neighbours) turn a into b.
int EditDistance(std::u16string_view a, std::u16string_view b);

}  // namespace veldrin
