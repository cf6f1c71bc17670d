#include "layout/PageColours.h"

namespace veldrin {

const PageColours& PageColours::Light() {
    static const PageColours light;
    return light;
}

// The theme colours are the light table taken to CIELAB, their lightness mirrored from white onto the
// dark page (L = Lpage + (100 - L)) with a and b kept, and rounded back to sRGB: all eight lie inside
// sRGB, so nothing is clipped and every pair keeps its colour difference.
const PageColours& PageColours::Dark() {
    static const PageColours dark = [] {
        PageColours c;
        c.page = 0x1E1E1E;
        c.text = 0xE6E6E6;
        c.selectedText = c.page;
        c.selectedBackground = c.text;
        c.highlight = 0x0A5C69;  // a deep yellow, unlike every dark theme colour
        c.caret = c.text;
        c.themes = {0x1E1E1E, 0x585858, 0x6D4A2E, 0x3E3A1C, 0x3D3C70, 0x13324F, 0x3D2740, 0x2C261F};
        return c;
    }();
    return dark;
}

const PageColours& PageColoursFor(PageColourChoice choice, bool desktopIsDark) {
    const bool dark = choice == PageColourChoice::Dark || (choice == PageColourChoice::FollowDesktop && desktopIsDark);
    return dark ? PageColours::Dark() : PageColours::Light();
}

bool IsDarkLightness(int lightness) { return lightness < 128; }

}  // namespace veldrin
