// Marks the formatter paints behind some characters of a row, apart from themes and selection: the
// matches of a search that are on screen.
#pragma once

#include "model/DiaryModel.h"

#include <vector>

namespace veldrin {

// [start, end) columns of a row.
struct ColumnRange {
    int start = 0;
    int end = 0;
    friend bool operator==(const ColumnRange&, const ColumnRange&) = default;
};

class RowHighlights {
public:
    virtual ~RowHighlights() = default;

    // A layout begins: rows may have been edited or wrapped anew since the last one.
    virtual void BeginLayout() = 0;
    // Appends the marked column ranges of the row, in order and not overlapping.
    virtual void RangesInRow(const DiaryModel& model, int day, int row, std::vector<ColumnRange>& out) = 0;
};

}  // namespace veldrin
