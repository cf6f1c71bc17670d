#include "search/TextMatcher.h"

#include "text/CaseFolding.h"
#include "text/Utf.h"

#include <algorithm>

namespace veldrin {
namespace {

// The text can be cut before index without separating the halves of a surrogate pair.
bool IsCharacterBoundary(std::u16string_view text, std::size_t index) {
    return index == 0 || index >= text.size() || !(IsHighSurrogate(text[index - 1]) && IsLowSurrogate(text[index]));
}

// The code point at index and its length in units; a lone surrogate stands for itself.
char32_t CodePointAt(std::u16string_view text, std::size_t index, std::size_t& length) {
    const char16_t unit = text[index];
    if (IsHighSurrogate(unit) && index + 1 < text.size() && IsLowSurrogate(text[index + 1])) {
        length = 2;
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[index + 1] - 0xDC00);
    }
    length = 1;
    return unit;
}

}  // namespace

TextMatcher::TextMatcher(std::u16string_view pattern, bool matchCase) : matchCase_(matchCase) {
    if (pattern.find_first_of(u"\r\n") != std::u16string_view::npos) return;
    key_ = matchCase ? std::u16string(pattern) : CaseFold(pattern);
    if (matchCase || key_.empty()) return;
    // Characters outside the basic plane fold to characters outside it, so their high surrogate
    // can start a match only of a key that starts with one.
    const char16_t first = key_.front();
    const char16_t* table = OneUnitFoldTable();
    canStart_.assign(0x10000, 0);
    for (std::size_t unit = 0; unit < canStart_.size(); ++unit) {
        const auto u = static_cast<char16_t>(unit);
        char16_t folded = table[unit];
        if (folded == kFoldsSpecially) folded = IsHighSurrogate(u) && IsHighSurrogate(first) ? first : FoldCodePoint(u).units[0];
        canStart_[unit] = folded == first;
    }
}

void TextMatcher::FindAll(std::u16string_view text, std::vector<TextMatch>& out) const {
    if (key_.empty()) return;
    if (matchCase_) FindCaseForCase(text, out);
    else FindCaseless(text, out);
}

void TextMatcher::FindCaseForCase(std::u16string_view text, std::vector<TextMatch>& out) const {
    std::size_t at = text.find(key_);
    while (at != std::u16string_view::npos) {
        const std::size_t end = at + key_.size();
        const bool whole = IsCharacterBoundary(text, at) && IsCharacterBoundary(text, end);
        if (whole) out.push_back({static_cast<int>(at), static_cast<int>(end)});
        at = text.find(key_, whole ? end : at + 1);
    }
}

void TextMatcher::FindCaseless(std::u16string_view text, std::vector<TextMatch>& out) const {
    const unsigned char* canStart = canStart_.data();
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!canStart[text[i]] || !IsCharacterBoundary(text, i)) continue;
        if (const std::size_t length = CaselessMatchAt(text, i)) {
            out.push_back({static_cast<int>(i), static_cast<int>(i + length)});
            i += length - 1;
        }
    }
}

// Folds the text character by character against the key; the key must end where a character's
// folding ends.
std::size_t TextMatcher::CaselessMatchAt(std::u16string_view text, std::size_t index) const {
    const char16_t* table = OneUnitFoldTable();
    std::size_t k = 0;
    std::size_t j = index;
    while (k < key_.size()) {
        if (j >= text.size()) return 0;
        const char16_t folded = table[text[j]];
        if (folded != kFoldsSpecially) {
            if (folded != key_[k]) return 0;
            ++k;
            ++j;
            continue;
        }
        std::size_t length = 0;
        const FoldedCodePoint special = FoldCodePoint(CodePointAt(text, j, length));
        const auto units = static_cast<std::size_t>(special.length);
        if (k + units > key_.size() || !std::equal(special.units, special.units + units, key_.begin() + static_cast<std::ptrdiff_t>(k)))
            return 0;
        k += units;
        j += length;
    }
    return j - index;
}

}  // namespace veldrin
