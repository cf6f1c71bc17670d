// A theme: a named category whose characters show on one of the theme colours.
#pragma once

#include <string>

namespace veldrin {

struct KeyGroup {
    int id = 0;
    std::u16string name;
    int colour = 0;  // index into kThemeColours

    friend bool operator==(const KeyGroup&, const KeyGroup&) = default;
};

}  // namespace veldrin
