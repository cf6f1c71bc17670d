// Rectangles and the point-to-pixel arithmetic of the drawing code.
#pragma once

#include <cstdint>

namespace veldrin {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// number * numerator / denominator, rounded to the nearest integer (halves away from zero).
constexpr int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const std::int64_t half = (denominator > 0 ? denominator : -denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / (denominator > 0 ? denominator : -denominator);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// n points at dpi dots per inch, in pixels.
constexpr int PointsToPixels(int points, int dpi) { return MulDiv(points, dpi, 72); }

}  // namespace veldrin
