#include "editing/MouseHandler.h"

#include "editing/CEditCaret.h"
#include "editing/CaretCommand.h"
#include "editing/CaretPosition.h"
#include "state/DiaryViewContext.h"
#include "editing/ScrollerCommand.h"
#include "state/TextSelection.h"
#include "editing/ViewCommand.h"
#include "layout/ViewFormatter.h"
#include "model/Log.h"
#include "platform/Desktop.h"
#include "platform/ViewWindow.h"

#include <algorithm>
#include <cstdlib>

namespace veldrin {
namespace {

// The end of a row selected from the margin: before its paragraph-ending CR, except that a row
// holding nothing but a CR is selected with it.
int RowSelectionEnd(const DiaryRow& row) {
    const auto cr = row.Text().rfind(kCR);
    return cr != std::u16string::npos && cr > 0 ? row.TextLength() - 1 : row.TextLength();
}

// The character boundary nearest to x among the row's extents, as a caret column of the row: a
// click on a letter with its accents, a flag or a joined emoji lands before or after it, never inside.
int ColumnAtX(const DiaryRow& row, int x, const GraphemeBoundaries* graphemes) {
    if (x <= 0) return 0;
    const std::vector<int> extents = row.Extents();
    const auto right = std::upper_bound(extents.begin(), extents.end(), x);
    int column = row.EndColumn();
    if (right != extents.end() && right != extents.begin()) {
        const int index = static_cast<int>(right - extents.begin());
        const int left = *(right - 1);
        column = x < (left + *right) / 2 ? index - 1 : index;
    }
    const int start = CaretColumnInRow(row, column, graphemes);
    if (start == column || column >= row.EndColumn()) return start;
    const int end = CaretColumnInRow(row, NextCharacterColumn(row.Text(), start, graphemes), graphemes);
    const auto at = [&extents](int c) { return extents[static_cast<std::size_t>(c)]; };
    return x - at(start) <= at(end) - x ? start : end;
}

}  // namespace

MouseHandler::MouseHandler(ViewWindow& window, DiaryViewContext& context, const Desktop& desktop)
    : window_(window), context_(&context), desktop_(desktop) {
    context.state->mouseSelecting = false;
}

EditorState& MouseHandler::State() const { return *context_->state; }

bool MouseHandler::HasLayout() const { return context_->formatter != nullptr; }

MouseHandler::Areas MouseHandler::ComputeAreas() const {
    Areas areas;
    areas.text = context_->formatter->CalculateTextRect();
    areas.extendedText = areas.text;
    areas.extendedText.left -= kClickInset;
    areas.margin = context_->formatter->CalculateMarginRect();
    return areas;
}

void MouseHandler::Refresh() { RunViewCommand(*context_, ViewCommand::kRefresh, window_); }

void MouseHandler::HideCaretForced() {
    if (context_->caret) context_->caret->HideEditCaret(true);
}

void MouseHandler::ShowCaretForced() {
    if (context_->caret) context_->caret->ShowEditCaret(true);
}

// ---------------------------------------------------------------- rows on screen

// The last visible position is raised to a day's first row when the bottom edge cuts that day's
// header, although the row was not positioned: the layout's unraised value tells, and then the rows
// on screen end with the previous day.
bool MouseHandler::LastRowOnScreen(EditorPosition& last) const {
    const DiaryModel& model = *context_->model;
    last = State().lastVisible;
    if (HasLayout()) {
        const EditorPosition& laidOut = context_->formatter->LastLaidOut();
        if (laidOut.row < 0 && last.day >= laidOut.day) {
            if (laidOut.day <= 0) return false;
            last = {laidOut.day - 1, RowCountOf(model, laidOut.day - 1) - 1, 0};
        }
    }
    return last.row >= 0;
}

template <typename Visit>
void MouseHandler::ForEachRowOnScreen(Visit visit) const {
    const DiaryModel& model = *context_->model;
    const EditorState& state = State();
    EditorPosition last;
    if (!LastRowOnScreen(last)) return;
    const EditorPosition first{std::max(state.firstVisible.day, 0), std::max(state.firstVisible.row, 0), 0};
    const int lastDay = std::min(last.day, model.LastDay());
    for (int day = first.day; day <= lastDay; ++day) {
        const int rows = RowCountOf(model, day);
        const int from = day == first.day ? first.row : 0;
        const int to = day == last.day ? std::min(last.row, rows - 1) : rows - 1;
        for (int r = from; r <= to; ++r) visit(day, r, model.GetRow(day, r));
    }
}

bool MouseHandler::HitTest(int x, int y, EditorPosition& position) const {
    const DiaryRow* found = nullptr;
    ForEachRowOnScreen([&](int day, int r, const DiaryRow& row) {
        if (row.top > y) return;
        found = &row;
        position = {day, r, 0};
    });
    if (found == nullptr) return false;
    position.column = ColumnAtX(*found, x, context_->graphemes);
    return true;
}

// Within a day the first covering row counts; a later day's replaces it.
bool MouseHandler::RowAtY(int y, EditorPosition& position) const {
    const int lineHeight = State().lineHeight;
    bool found = false;
    ForEachRowOnScreen([&](int day, int r, const DiaryRow& row) {
        if (row.top > y || y > row.top + lineHeight) return;
        if (found && position.day == day) return;
        position = {day, r, 0};
        found = true;
    });
    return found;
}

// ---------------------------------------------------------------- press and release

void MouseHandler::OnLButtonDown(int x, int y) {
    EditorState& state = State();
    TextSelection::Clear(state);
    if (HasLayout()) {
        const Areas areas = ComputeAreas();
        if (areas.margin.Contains(x, y) && !areas.extendedText.Contains(x, y)) {
            window_.CaptureMouse();
            state.mouseSelecting = true;
            lastY_ = y;
            lastX_ = 0;
            SelectRowAt(y);
        } else if (areas.extendedText.Contains(x, y)) {
            lastX_ = x;
            lastY_ = y;
            PlaceCaretAt(x, y, areas);
        }
    }
    Refresh();
}

// The caret does not move: only the row under the pointer is selected.
void MouseHandler::SelectRowAt(int y) {
    EditorPosition row;
    if (!RowAtY(y, row)) return;
    EditorState& state = State();
    HideCaretForced();
    TextSelection::SetStart(state, row);
    TextSelection::ExtendTo(state, {row.day, row.row, RowSelectionEnd(context_->model->GetRow(row.day, row.row))});
}

// A press above the first row on screen (on the top day's header) finds nothing and only clears.
void MouseHandler::PlaceCaretAt(int x, int y, const Areas& areas) {
    EditorPosition p;
    if (!HitTest(x - areas.text.left, y, p)) return;
    EditorState& state = State();
    ShowCaretForced();
    state.mouseSelecting = true;
    window_.CaptureMouse();
    TextSelection::SetStart(state, p);
    RunCaretCommand(*context_, CaretCommand::kSetPosition, p);
    RunCaretCommand(*context_, CaretCommand::kReposition);
}

// A simple click leaves no selection.
void MouseHandler::OnLButtonUp() {
    StopAutoScroll();
    EditorState& state = State();
    if (state.mouseSelecting) {
        state.mouseSelecting = false;
        window_.ReleaseMouse();
        if (TextSelection::IsEmpty(state)) TextSelection::Clear(state);
    }
    window_.TakeFocus();
}

// ---------------------------------------------------------------- drag

void MouseHandler::OnMouseMove(int x, int y) {
    LogDebug("MouseHandler::OnMouseMove: xPos=$0 yPos=$1", x, y);
    const Rect client = window_.ClientRect();
    if (!State().mouseSelecting) {
        StopAutoScroll();
        return;
    }
    if (!client.Contains(x, y)) {
        StartAutoScroll(y);
        return;
    }
    StopAutoScroll();
    if (!HasLayout()) return;
    const Areas areas = ComputeAreas();
    DragInMargin(x, y, areas);
    DragInText(x, y, areas);
}

// Dragging down selects to the ends of further rows, dragging up to their starts.
void MouseHandler::DragInMargin(int x, int y, const Areas& areas) {
    if (std::abs(y - lastY_) <= State().lineHeight / 2) return;
    if (!areas.margin.Contains(x, y) || areas.text.Contains(x, y)) return;
    EditorPosition target;
    if (!RowAtY(y, target)) return;
    if (y > lastY_) target.column = RowSelectionEnd(context_->model->GetRow(target.day, target.row));
    TextSelection::ExtendTo(State(), target);
    Refresh();
    lastY_ = y;
    lastX_ = 0;
}

// The selection follows the pointer in steps of more than half a line vertically or more than a few
// pixels horizontally; the caret stays where the press put it.
void MouseHandler::DragInText(int x, int y, const Areas& areas) {
    const bool moved = std::abs(y - lastY_) > State().lineHeight / 2 || std::abs(x - lastX_) > kDragStepX;
    if (!moved || !areas.text.Contains(x, y)) return;
    lastX_ = x;
    lastY_ = y;
    EditorPosition p;
    if (!HitTest(x - areas.text.left, y, p)) return;
    HideCaretForced();
    TextSelection::ExtendTo(State(), p);
    Refresh();
}

// ---------------------------------------------------------------- auto-scroll

// A pointer only left or right of the window does not scroll.
void MouseHandler::StartAutoScroll(int y) {
    const Rect client = window_.ClientRect();
    if (y > client.bottom) scrollDistance_ = y - client.bottom;
    else if (y < client.top) scrollDistance_ = y - client.top;
    else scrollDistance_ = 0;
    if (timerId_ != 0) return;
    tickCount_ = 0;
    timerId_ = kAutoScrollTimerId;
    window_.StartAutoScrollTimer(kAutoScrollIntervalMs);
}

void MouseHandler::StopAutoScroll() {
    if (timerId_ == 0) return;
    window_.StopAutoScrollTimer();
    timerId_ = 0;
}

// The further outside the window, the faster: one line every 20 ticks at 1 pixel, every tick from
// 20 pixels on.
void MouseHandler::OnAutoScrollTimer() {
    ++tickCount_;
    if (scrollDistance_ == 0 || tickCount_ <= kFullSpeedDistance - std::abs(scrollDistance_)) return;
    EditorState& state = State();
    const bool below = scrollDistance_ > 0;
    RunScrollerCommand(*context_, below ? ScrollerCommand::kLineDown : ScrollerCommand::kLineUp);
    RunViewCommand(*context_, ViewCommand::kRecalcView);
    EditorPosition target = below ? state.lastVisible : state.firstVisible;
    target.row = std::max(target.row, 0);
    TextSelection::ExtendTo(state, target);
    Refresh();
    tickCount_ = 0;
}

// ---------------------------------------------------------------- wheel

// Movement below a notch waits for more; a remainder beyond whole notches is dropped.
void MouseHandler::OnMouseWheel(int zDelta, int x, int y) {
    LogDebug("MouseHandler::OnMouseWheel: xPos=$0 yPos=$1 zDelta=$2", x, y, zDelta);
    wheelDelta_ += zDelta;
    if (std::abs(wheelDelta_) < kWheelNotch) return;
    int lines = desktop_.WheelScrollLines();
    if (lines < 1) lines = kDefaultWheelLines;
    const int steps = std::abs(wheelDelta_) / kWheelNotch * lines;
    const int kind = wheelDelta_ < 0 ? ScrollerCommand::kLineDown : ScrollerCommand::kLineUp;
    for (int i = 0; i < steps; ++i) RunScrollerCommand(*context_, kind);
    wheelDelta_ = 0;
    lastX_ = 0;
    lastY_ = 0;
    Refresh();
}

}  // namespace veldrin
