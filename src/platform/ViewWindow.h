// The diary view's window as the core sees it: a place to show the laid-out picture, with mouse
// capture, the auto-scroll timer and the keyboard focus.
#pragma once

#include "platform/Geometry.h"

namespace veldrin {

class ViewWindow {
public:
    virtual ~ViewWindow() = default;

    virtual Rect ClientRect() const = 0;
    // Shows the formatter's finished picture.
    virtual void Repaint() = 0;
    // Shows the part of the picture that changed since it was last shown; nothing when area is empty.
    virtual void RepaintPart(const Rect& area) {
        (void)area;
        Repaint();
    }
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    // The auto-scroll timer of a drag; its ticks arrive at the mouse handler.
    virtual void StartAutoScrollTimer(int intervalMs) = 0;
    virtual void StopAutoScrollTimer() = 0;
    virtual void TakeFocus() = 0;
};

}  // namespace veldrin
