// Where the characters a reader sees begin and end in a text: grapheme clusters, such as a letter with
// its combining accents, a flag, an emoji with its skin tone or several emoji joined into one. The
// caret steps over them whole and lines are never cut inside one.
#pragma once

#include <string_view>

namespace veldrin {

class GraphemeBoundaries {
public:
    virtual ~GraphemeBoundaries() = default;

    // Columns count UTF-16 units; 0 and text.size() are boundaries. The first boundary after column
    // (text.size() at the end), and the last boundary before it (0 at the start).
    virtual int Next(std::u16string_view text, int column) const = 0;
    virtual int Previous(std::u16string_view text, int column) const = 0;
    virtual bool IsBoundary(std::u16string_view text, int column) const = 0;
};

}  // namespace veldrin
