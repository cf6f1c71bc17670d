/*
 * Splits UTF-16 text into grapheme clusters in one forward pass and answers cursor questions from
 * the resulting list. Next, Previous and IsBoundary each build the whole list again and search it
 * by bisection, which relies on Boundaries returning rising positions. Columns count UTF-16 units,
 * not code points.
 */
#include "FakeGraphemeBoundaries.h"

#include "text/Utf.h"

#include <algorithm>

namespace veldrin::test {
namespace {

struct CodePoint {
    char32_t value = 0;
    int units = 1;
};

// An unpaired surrogate comes back as a one-unit code point, so the pass moves on over malformed
// text. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 with 2 units.
CodePoint At(std::u16string_view text, std::size_t i) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
        return {0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00), 2};
    return {text[i], 1};
}

bool Extends(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || c == 0xFE0F || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) || c == 0x200D;
}

bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

}  // namespace

std::vector<int> FakeGraphemeBoundaries::Boundaries(std::u16string_view text) {
    std::vector<int> boundaries{0};
    bool joinNext = false;
    int indicatorsBefore = 0;  // regional indicators in a row up to the code point before
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint c = At(text, i);
        const bool indicator = IsRegionalIndicator(c.value);
        // An odd count before means this indicator completes a pair: four in a row, at 0, 2, 4 and
        // 6, give the boundaries 0, 4 and 8.
        const bool extends = Extends(c.value) || (joinNext && c.value >= 0x1F000) || (indicator && indicatorsBefore % 2 == 1);
        if (i > 0 && !extends) boundaries.push_back(static_cast<int>(i));
        indicatorsBefore = indicator ? indicatorsBefore + 1 : 0;
        joinNext = c.value == 0x200D;
        i += static_cast<std::size_t>(c.units);
    }
    // Empty text has the single boundary 0, which is already in the list.
    if (!text.empty()) boundaries.push_back(static_cast<int>(text.size()));
    return boundaries;
}

int FakeGraphemeBoundaries::Next(std::u16string_view text, int column) const {
    const std::vector<int> all = Boundaries(text);
    const auto next = std::upper_bound(all.begin(), all.end(), column);
    return next == all.end() ? static_cast<int>(text.size()) : *next;
}

// From inside a cluster this gives that cluster's start, as lower_bound finds the first boundary
// at or after column.
int FakeGraphemeBoundaries::Previous(std::u16string_view text, int column) const {
    const std::vector<int> all = Boundaries(text);
    const auto next = std::lower_bound(all.begin(), all.end(), column);
    return next == all.begin() ? 0 : *(next - 1);
}

bool FakeGraphemeBoundaries::IsBoundary(std::u16string_view text, int column) const {
    const std::vector<int> all = Boundaries(text);
    return column <= 0 || column >= static_cast<int>(text.size()) || std::binary_search(all.begin(), all.end(), column);
}

}  // namespace veldrin::test
