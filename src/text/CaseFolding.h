// Unicode full case folding, the language-neutral folding for caseless matching: "Straße" and
// "STRASSE" fold alike, as do "Привет" and "ПРИВЕТ". A surrogate pair folds as the code point it
// encodes; a lone surrogate stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace veldrin {

// The UTF-16 units that code point folds to, 1 to 3 of them.
struct FoldedCodePoint {
    char16_t units[3] = {};
    int length = 0;
};

FoldedCodePoint FoldCodePoint(char32_t codePoint);

void AppendCaseFolded(std::u16string& out, std::u16string_view text);
std::u16string CaseFold(std::u16string_view text);

// Marks a unit in the one-unit table whose folding is not one unit of the same plane: a surrogate,
// an expansion (ß to "ss"), or U+FFFF itself. Such units go through FoldCodePoint.
inline constexpr char16_t kFoldsSpecially = 0xFFFF;

// For each UTF-16 unit: the unit it folds to, or kFoldsSpecially. The fast path of long scans.
const char16_t* OneUnitFoldTable();

}  // namespace veldrin
