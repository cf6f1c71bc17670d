// The day scroller as the commands see it: the scroll bar that follows the view top, and its calendar.
#pragma once

#include "model/EditorPosition.h"

namespace veldrin {

class DayScroller {
public:
    virtual ~DayScroller() = default;

    // Range and position of the scroll bar from the model and the view top.
    virtual void SetScrollInfo() = 0;
    // The day and row a scroll position stands for.
    virtual EditorPosition FindPosFromScrollInfo(int position) const = 0;
    // Closes the scroller's calendar if it is open.
    virtual void HidePicker() = 0;
};

}  // namespace veldrin
