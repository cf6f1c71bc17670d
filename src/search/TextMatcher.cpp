#include "search/TextMatcher.h"

#include "text/Utf.h"

#include <algorithm>

namespace veldrin {
namespace {

// The text can be cut before index without separating the halves of a surrogate pair.
bool IsCharacterBoundary(std::u16string_view text, std::size_t index) {
    return index == 0 || index >= text.size() || !(IsHighSurrogate(text[index - 1]) && IsLowSurrogate(text[index]));
}

// What is left of a character's folding after the key ended in it may be left out of the match
// only when it holds no mark: "ss" ends in a letter, é decomposed ends in an accent.
bool MayBeLeftOut(std::u16string_view rest) {
    for (std::size_t i = 0; i < rest.size();) {
        std::size_t length = 0;
        if (JoinsPreviousCharacter(CodePointAt(rest, i, length))) return false;
        i += length;
    }
    return true;
}

}  // namespace

TextMatcher::TextMatcher(std::u16string_view pattern, bool matchCase, bool matchDiacritics)
    : options_{matchCase, matchDiacritics}, table_(OneUnitSearchFoldTable(options_)) {
    if (pattern.find_first_of(u"\r\n") != std::u16string_view::npos) return;
    key_ = SearchFold(pattern, options_);
    if (key_.empty()) return;
    const char16_t first = key_.front();
    canStart_.assign(0x10000, 0);
    for (std::size_t unit = 0; unit < canStart_.size(); ++unit) {
        const auto u = static_cast<char16_t>(unit);
        if (table_[unit] != kFoldsOtherwise) {
            canStart_[unit] = table_[unit] == first;
        } else if (IsHighSurrogate(u)) {
            // Characters outside the basic plane fold to characters outside it, but for a few that
            // decompose into the basic plane: any of them may start a match of such a key.
            canStart_[unit] = 1;
        } else if (IsLowSurrogate(u)) {
            canStart_[unit] = u == first;  // a lone one finds itself
        } else {
            const std::u16string_view folded = SearchFoldingOf(std::u16string_view(&u, 1), options_);
            canStart_[unit] = !folded.empty() && folded.front() == first;
        }
    }
}

void TextMatcher::FindAll(std::u16string_view text, std::vector<TextMatch>& out) const {
    if (key_.empty()) return;
    const unsigned char* canStart = canStart_.data();
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!canStart[text[i]] || !IsCharacterBoundary(text, i)) continue;
        if (const std::size_t length = MatchAt(text, i)) {
            out.push_back({static_cast<int>(i), static_cast<int>(i + length)});
            i += length - 1;
        }
    }
}

// Folds the text character by character against the key. Ignored characters inside and right after
// the match belong to it; a mark that joins a character kept outside the match ends it in no match.
std::size_t TextMatcher::MatchAt(std::u16string_view text, std::size_t index) const {
    std::size_t k = 0;
    std::size_t j = index;
    char16_t before = 0;  // the last unit of the folding before j
    while (k < key_.size()) {
        if (j >= text.size()) return 0;
        const char16_t one = table_[text[j]];
        if (one != kFoldsOtherwise) {
            if (one != key_[k]) return 0;
            before = one;
            ++k;
            ++j;
            continue;
        }
        std::size_t length = 0;
        const char32_t codePoint = CodePointAt(text, j, length);
        const std::u16string_view folded =
            IsRedundantDot(codePoint, before, options_) ? std::u16string_view() : SearchFoldingOf(text.substr(j, length), options_);
        const std::size_t common = std::min(folded.size(), key_.size() - k);
        if (!std::equal(folded.begin(), folded.begin() + static_cast<std::ptrdiff_t>(common),
                        key_.begin() + static_cast<std::ptrdiff_t>(k)))
            return 0;
        if (common < folded.size() && !MayBeLeftOut(folded.substr(common))) return 0;
        if (!folded.empty()) before = folded.back();
        k += common;
        j += length;
    }
    j = SkipIgnored(text, j, before);
    std::size_t length = 0;
    if (j < text.size() && JoinsPreviousCharacter(CodePointAt(text, j, length))) return 0;
    return j - index;
}

std::size_t TextMatcher::SkipIgnored(std::u16string_view text, std::size_t index, char16_t foldedBefore) const {
    while (index < text.size() && table_[text[index]] == kFoldsOtherwise) {
        std::size_t length = 0;
        const char32_t codePoint = CodePointAt(text, index, length);
        if (!IsRedundantDot(codePoint, foldedBefore, options_) && !SearchFoldingOf(text.substr(index, length), options_).empty())
            break;
        index += length;
    }
    return index;
}

}  // namespace veldrin
