// The scroll bar counts the view's lines: every day's date header and every visual line of the model
// is one unit. For day i, its header is unit S(i) = sum over the days j < i of (rows(j) + 1), and its
// row k is unit S(i) + 1 + k. Row counts are those of the model at the moment of the call.
#pragma once

#include "model/DiaryModel.h"
#include "model/EditorPosition.h"

namespace veldrin {

class ScrollBar;

// While the rest of a load is read, the days to come stand before the loaded ones as a provisional
// stretch of units: their expected number at the loaded days' mean. The range settles once they are in.
int UnitsToCome(const DiaryModel& model);

// Units of the whole diary: the scroll range is 0 .. total - 1.
int TotalScrollUnits(const DiaryModel& model);

// The unit of a view top: its day's header when the row is -1, else the row's line.
int ScrollPositionOfTop(const DiaryModel& model, const EditorPosition& viewTop);

// The day and row (-1 = header) that a scroll unit stands for; the column is 0. A unit beyond the last
// day stands for the last day's last row, a negative unit or one of the days to come for the first
// header; (0,-1,0) when the model has no days.
EditorPosition FindPosFromScrollInfo(const DiaryModel& model, int position);

// Range and position of the scroll bar for the model and the view top. An empty diary gets the
// range 0..0.
void ApplyScrollInfo(ScrollBar& scrollBar, const DiaryModel& model, const EditorPosition& viewTop);

}  // namespace veldrin
