// The diary view's mouse: a click places the caret, a drag selects text, a click or drag in the left
// margin selects whole rows, a drag beyond the top or bottom edge scrolls on a timer, and the wheel
// scrolls by lines.
#pragma once

#include "model/EditorPosition.h"
#include "platform/Geometry.h"

namespace veldrin {

class Desktop;
class DiaryRow;
struct DiaryViewContext;
struct EditorState;
class ViewWindow;

class MouseHandler {
public:
    MouseHandler(ViewWindow& window, DiaryViewContext& context, const Desktop& desktop);
    virtual ~MouseHandler() = default;
    MouseHandler(const MouseHandler&) = delete;
    MouseHandler& operator=(const MouseHandler&) = delete;

    // The analysis view installs its own context in the same view.
    void SetContext(DiaryViewContext& context) { context_ = &context; }

    // Client coordinates.
    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLButtonUp();
    // zDelta in wheel units, 120 a notch; positive when turned away from the user.
    void OnMouseWheel(int zDelta, int x, int y);
    void OnAutoScrollTimer();

    // The caret position under x (relative to the text area's left edge) on the lowest row on screen
    // that starts at or above y; false when there is none.
    bool HitTest(int x, int y, EditorPosition& position) const;
    // The row on screen whose line covers y, at column 0; false when there is none.
    bool RowAtY(int y, EditorPosition& position) const;

    static constexpr int kAutoScrollTimerId = 1;
    static constexpr int kAutoScrollIntervalMs = 10;
    // A pointer this far or further outside the window scrolls on every tick.
    static constexpr int kFullSpeedDistance = 20;
    static constexpr int kWheelNotch = 120;
    static constexpr int kDefaultWheelLines = 3;
    // The text area reaches this far into the margin for clicks.
    static constexpr int kClickInset = 8;
    // A horizontal drag step must be longer than this to extend the selection.
    static constexpr int kDragStepX = 5;

private:
    struct Areas {
        Rect text;
        Rect extendedText;
        Rect margin;
    };

    EditorState& State() const;
    bool HasLayout() const;
    Areas ComputeAreas() const;
    // Calls visit(day, row index, row) for every row the last layout positioned on screen, in order.
    template <typename Visit>
    void ForEachRowOnScreen(Visit visit) const;
    bool LastRowOnScreen(EditorPosition& last) const;

    void SelectRowAt(int y);
    void PlaceCaretAt(int x, int y, const Areas& areas);
    void DragInMargin(int x, int y, const Areas& areas);
    void DragInText(int x, int y, const Areas& areas);
    void StartAutoScroll(int y);
    void StopAutoScroll();
    void HideCaretForced();
    void ShowCaretForced();
    void Refresh();

    ViewWindow& window_;
    int lastX_ = 0;
    int lastY_ = 0;
    int wheelDelta_ = 0;
    DiaryViewContext* context_;
    const Desktop& desktop_;
    unsigned timerId_ = 0;
    int scrollDistance_ = 0;
    int tickCount_ = 0;
};

}  // namespace veldrin
