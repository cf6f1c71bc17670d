// A place in the diary: day index, row index within the day (-1 only in a view top: the day's header),
// and column (the position lies before the character with that index).
#pragma once

#include <compare>

namespace veldrin {

struct EditorPosition {
    int day = 0;
    int row = 0;
    int column = 0;

    constexpr EditorPosition() = default;
    constexpr EditorPosition(int d, int r, int c) : day(d), row(r), column(c) {}

    friend constexpr auto operator<=>(const EditorPosition&, const EditorPosition&) = default;
    friend constexpr bool operator==(const EditorPosition&, const EditorPosition&) = default;
};

// Compares (day, row) only, the order of the visible-row tests.
constexpr bool RowBefore(int dayA, int rowA, int dayB, int rowB) {
    return dayA < dayB || (dayA == dayB && rowA < rowB);
}

}  // namespace veldrin
