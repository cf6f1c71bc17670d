// The colours the diary page is drawn in: the light page (white paper, black text, the theme colour
// table as it stands) and the dark page, whose theme colours are the light ones mirrored in lightness
// about the page, so that each keeps its hue, its distance from the page and its distance from the
// others. Paper is always light: only the screen follows the user's choice.
#pragma once

#include "model/ThemeColours.h"

#include <array>

namespace veldrin {

struct PageColours {
    ColorRef page = 0xFFFFFF;               // the page, and behind headers and unmarked text
    ColorRef text = 0x000000;               // text and day headers
    ColorRef selectedText = 0xFFFFFF;
    ColorRef selectedBackground = 0x000000; // also the marker of a selected empty line
    ColorRef highlight = 0xA0F3FF;          // behind the matches of a search: a colour no theme uses
    ColorRef caret = 0x000000;
    std::array<ColorRef, kThemeColourCount> themes = kThemeColours;

    // The colour of a theme colour index; an index outside the table gives entry 0.
    ColorRef Theme(int index) const {
        return themes[IsValidColourIndex(index) ? static_cast<std::size_t>(index) : 0];
    }

    static const PageColours& Light();
    static const PageColours& Dark();

    bool operator==(const PageColours&) const = default;
};

// What View > Page colours offers; the numbers are the stored setting.
enum class PageColourChoice { Light = 0, Dark = 1, FollowDesktop = 2 };

// The page of a choice: "Follow the desktop" takes the dark page when the desktop's window colour is dark.
const PageColours& PageColoursFor(PageColourChoice choice, bool desktopIsDark);

// A window colour counts as dark below the middle of the lightness scale (HSL lightness, 0..255).
bool IsDarkLightness(int lightness);

}  // namespace veldrin
