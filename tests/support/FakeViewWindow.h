// A view window that records repaints, mouse capture, the auto-scroll timer and focus requests.
#pragma once

#include "platform/ViewWindow.h"

#include <functional>

namespace veldrin::test {

class FakeViewWindow final : public ViewWindow {
public:
    Rect clientRect{0, 0, 400, 300};

    int repaints = 0;
    bool captured = false;
    bool timerRunning = false;
    int timerInterval = 0;
    int focusRequests = 0;
    // Called on every repaint, so a test can look at what else is on screen at that moment.
    std::function<void()> onRepaint;

    Rect ClientRect() const override { return clientRect; }
    void Repaint() override {
        ++repaints;
        if (onRepaint) onRepaint();
    }
    void CaptureMouse() override { captured = true; }
    void ReleaseMouse() override { captured = false; }
    void StartAutoScrollTimer(int intervalMs) override {
        timerRunning = true;
        timerInterval = intervalMs;
    }
    void StopAutoScrollTimer() override { timerRunning = false; }
    void TakeFocus() override { ++focusRequests; }
};

}  // namespace veldrin::test
