/*
 * Recomputes scroll range and position from the context's model and view state on each
 * SetScrollInfo; the maximum is one below the unit total, but at least 0.
 */
#include "FakeDayScroller.h"

#include "state/DiaryViewContext.h"
#include "editing/ScrollMapping.h"

#include <algorithm>

namespace veldrin::test {

void FakeDayScroller::SetScrollInfo() {
    ++setScrollInfoCalls;
    maximum = std::max(TotalScrollUnits(*context_.model) - 1, 0);
    position = ScrollPositionOfTop(*context_.model, context_.state->viewTop);
}

EditorPosition FakeDayScroller::FindPosFromScrollInfo(int unit) const {
    return veldrin::FindPosFromScrollInfo(*context_.model, unit);
}

}  // namespace veldrin::test
