// How find compares characters. Caseless by default, with Unicode full case folding ("STRASSE" and
// "Straße" fold alike, the dotted capital I folds to i); case for case on request. Diacritics are
// ignored by default: accents, the dots of ё and İ, the strokes of ø and ł, and the dotless ı count for
// nothing, so "e" finds "é", "е" finds "ё" and "istanbul" finds "İstanbul"; matching them compares
// canonical decompositions, so that a precomposed é equals an e followed by its combining accent.
#pragma once

#include <string>
#include <string_view>

namespace veldrin {

struct SearchOptions {
    bool matchCase = false;
    bool matchDiacritics = false;
    friend bool operator==(const SearchOptions&, const SearchOptions&) = default;
};

// Marks a unit in the one-unit table whose folding is not one unit of the same plane: a surrogate,
// an expansion (ß to "ss", é to e and its accent) or nothing at all (an ignored accent).
inline constexpr char16_t kFoldsOtherwise = 0xFFFF;

// For each UTF-16 unit: the unit it folds to, or kFoldsOtherwise. The fast path of long scans.
const char16_t* OneUnitSearchFoldTable(const SearchOptions& options);

// The folding of the code point whose units character holds (one unit, or a surrogate pair): a view
// of the folding table, or character itself when it folds to itself. Empty when it is ignored.
std::u16string_view SearchFoldingOf(std::u16string_view character, const SearchOptions& options);

// The code point combines with the character before it (a combining mark, the zero width joiner, an
// emoji skin tone): a match ending before it would cut that character in two.
bool JoinsPreviousCharacter(char32_t codePoint);

// Caseless with diacritics matched: a combining dot above after what folds to i or j (İ lower-cased
// the usual way, "i" and U+0307) adds nothing to the letter, whose own dot it is.
bool IsRedundantDot(char32_t codePoint, char16_t foldedBefore, const SearchOptions& options);

// The code point at index and its length in units; a lone surrogate stands for itself.
char32_t CodePointAt(std::u16string_view text, std::size_t index, std::size_t& length);

// text folded character by character, redundant dots left out.
std::u16string SearchFold(std::u16string_view text, const SearchOptions& options);

}  // namespace veldrin
