// Grapheme clusters by a few fixed rules, enough for exact tests of the core: a code point (a surrogate
// pair is one) takes the combining accents U+0300..U+036F, U+FE0F, U+20E3 and the skin tones
// U+1F3FB..U+1F3FF after it; U+200D joins it to an emoji (U+1F000 and above) after it; regional
// indicators pair up.
#pragma once

#include "platform/GraphemeBoundaries.h"

#include <vector>

namespace veldrin::test {

class FakeGraphemeBoundaries final : public GraphemeBoundaries {
public:
    int Next(std::u16string_view text, int column) const override;
    int Previous(std::u16string_view text, int column) const override;
    bool IsBoundary(std::u16string_view text, int column) const override;

    // Every boundary of text, 0 and text.size() included.
    static std::vector<int> Boundaries(std::u16string_view text);
};

}  // namespace veldrin::test
