// The fixed table of the eight theme background colours, as 0x00BBGGRR values.
#pragma once

#include <array>
#include <cstdint>

namespace veldrin {

using ColorRef = std::uint32_t;

constexpr ColorRef MakeColorRef(int red, int green, int blue) {
    return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) | (static_cast<ColorRef>(blue) << 16);
}
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

inline constexpr int kThemeColourCount = 8;
inline constexpr std::array<ColorRef, kThemeColourCount> kThemeColours = {
    0xFFFFFF, 0xB6B6B6, 0xF4C9B1, 0xEAE5C4, 0xB4B5F4, 0xAED4FF, 0xFADEFF, 0xFFF6EE,
};

constexpr bool IsValidColourIndex(int index) { return index >= 0 && index < kThemeColourCount; }

// The table entry of a colour index; an index outside the table gives entry 0 (white).
constexpr ColorRef ThemeColour(int index) {
    return kThemeColours[IsValidColourIndex(index) ? static_cast<std::size_t>(index) : 0];
}

}  // namespace veldrin
