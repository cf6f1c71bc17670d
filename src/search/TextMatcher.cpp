#include "search/TextMatcher.h"

#include "text/CaseFolding.h"
#include "text/Utf.h"

namespace veldrin {
namespace {

// The text can be cut before index without separating the halves of a surrogate pair.
bool IsCharacterBoundary(std::u16string_view text, std::size_t index) {
    return index == 0 || index >= text.size() || !(IsHighSurrogate(text[index - 1]) && IsLowSurrogate(text[index]));
}

}  // namespace

TextMatcher::TextMatcher(std::u16string_view pattern, bool matchCase) : matchCase_(matchCase) {
    if (pattern.find_first_of(u"\r\n") != std::u16string_view::npos) return;
    key_ = matchCase ? std::u16string(pattern) : CaseFold(pattern);
}

void TextMatcher::FindAll(std::u16string_view text, std::vector<TextMatch>& out) {
    // A unit folds to at most three.
    if (key_.empty() || text.size() * (matchCase_ ? 1 : 3) < key_.size()) return;
    const bool sameLengths = matchCase_ || FoldKeepsLengths(text);
    const std::u16string_view haystack = matchCase_ ? text : std::u16string_view(folded_);
    std::size_t at = haystack.find(key_);
    while (at != std::u16string_view::npos) {
        const std::size_t end = at + key_.size();
        bool whole;
        TextMatch match;
        if (sameLengths) {
            whole = IsCharacterBoundary(text, at) && IsCharacterBoundary(text, end);
            match = {static_cast<int>(at), static_cast<int>(end)};
        } else {
            whole = starts_[at] && starts_[end];
            match = {origin_[at], origin_[end]};
        }
        if (whole) out.push_back(match);
        at = haystack.find(key_, whole ? end : at + 1);
    }
}

bool TextMatcher::FoldKeepsLengths(std::u16string_view text) {
    const char16_t* table = OneUnitFoldTable();
    folded_.resize(text.size());
    mapped_ = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = table[text[i]];
        if (unit == kFoldsSpecially) {
            folded_.resize(i);
            FoldRest(text, i);
            return !mapped_;
        }
        folded_[i] = unit;
    }
    return true;
}

// Until a character changes its length, folded units stand where their characters stand.
void TextMatcher::StartOriginMap(std::u16string_view text) {
    const std::size_t n = folded_.size();
    origin_.resize(n);
    starts_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        origin_[i] = static_cast<int>(i);
        starts_[i] = IsCharacterBoundary(text, i);
    }
    mapped_ = true;
}

void TextMatcher::FoldRest(std::u16string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size();) {
        char32_t codePoint = text[i];
        std::size_t length = 1;
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            codePoint = 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            length = 2;
        }
        const FoldedCodePoint folded = FoldCodePoint(codePoint);
        if (!mapped_ && static_cast<std::size_t>(folded.length) != length) StartOriginMap(text);
        folded_.append(folded.units, static_cast<std::size_t>(folded.length));
        if (mapped_) {
            for (int k = 0; k < folded.length; ++k) {
                origin_.push_back(static_cast<int>(i));
                starts_.push_back(k == 0);
            }
        }
        i += length;
    }
    if (mapped_) {
        // One past the last unit: a match may end at the end of the text.
        origin_.push_back(static_cast<int>(text.size()));
        starts_.push_back(1);
    }
}

}  // namespace veldrin
