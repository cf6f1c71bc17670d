// Grapheme clusters found by Qt's text boundary finder, as Qt's own text fields step over them.
#pragma once

#include "platform/GraphemeBoundaries.h"

namespace veldrin {

class QtGraphemeBoundaries final : public GraphemeBoundaries {
public:
    int Next(std::u16string_view text, int column) const override;
    int Previous(std::u16string_view text, int column) const override;
    bool IsBoundary(std::u16string_view text, int column) const override;
};

}  // namespace veldrin
