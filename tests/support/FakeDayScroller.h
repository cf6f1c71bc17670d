// A day scroller without controls: it keeps the range and position a scroll bar would show and maps
// thumb positions back to lines with the real scroll mapping.
#pragma once

#include "editing/DayScroller.h"

namespace veldrin {
struct DiaryViewContext;
}

namespace veldrin::test {

class FakeDayScroller final : public DayScroller {
public:
    explicit FakeDayScroller(DiaryViewContext& context) : context_(context) {}

    int setScrollInfoCalls = 0;
    int hidePickerCalls = 0;
    // What the last SetScrollInfo put on the scroll bar; -1 before the first.
    int maximum = -1;
    int position = -1;

    void SetScrollInfo() override;
    EditorPosition FindPosFromScrollInfo(int unit) const override;
    void HidePicker() override { ++hidePickerCalls; }

private:
    DiaryViewContext& context_;
};

}  // namespace veldrin::test
