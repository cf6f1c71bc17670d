#include "editing/ScrollerCommand.h"

#include "editing/CaretCommand.h"
#include "editing/CaretPosition.h"
#include "editing/DayScroller.h"
#include "state/DiaryViewContext.h"
#include "editing/ViewCommand.h"
#include "layout/ViewFormatter.h"
#include "model/Log.h"

#include <algorithm>
#include <array>

namespace veldrin {

ScrollerCommand::ScrollerCommand(int kind, DiaryViewContext& context, const EditorPosition& position,
                                 const DayDate& date)
    : kind(kind), position(position), date(date), context(context) {}

bool ScrollerCommand::Execute() {
    LogDebug("ScrollerCommand::Execute");
    using Handler = void (ScrollerCommand::*)();
    // Indexed by kind.
    static constexpr std::array<Handler, 12> kHandlers = {
        &ScrollerCommand::LineUp,      &ScrollerCommand::LineDown, &ScrollerCommand::Top,
        &ScrollerCommand::Bottom,      &ScrollerCommand::PageUp,   &ScrollerCommand::PageDown,
        &ScrollerCommand::PreviousDay, &ScrollerCommand::NextDay,  &ScrollerCommand::GoToDate,
        &ScrollerCommand::ScrollTo,    &ScrollerCommand::UpdateScrollBar,
        &ScrollerCommand::ScrollCaretIntoView};
    static_assert(kHandlers.size() == kScrollCaretIntoView + 1);
    if (kind < 0 || kind >= static_cast<int>(kHandlers.size())) return false;
    // The first day and a date before the days read first are only known once every day is in.
    if (kind == kTop || (kind == kGoToDate && !context.model->HoldsDaysFrom(date))) context.model->EnsureFullyLoaded();
    // An edit may have erased the top's day or rows: every move starts from a top inside the diary.
    ViewTop() = ClampViewTopToModel(*context.model, ViewTop());
    (this->*kHandlers[static_cast<std::size_t>(kind)])();
    return true;
}

EditorPosition& ScrollerCommand::ViewTop() { return context.state->viewTop; }

bool ScrollerCommand::HasDays() const { return context.model->PageCount() > 0; }

void ScrollerCommand::ReformatDay(int day) { RunViewCommand(context, ViewCommand::kReformatDay, day); }

// Above the first loaded day lie the days a load still reads: they are waited for, and the top (held
// in the state) moves on by the days that came.
void ScrollerCommand::AwaitDaysBefore() {
    if (ViewTop().day == 0 && !context.model->IsFullyLoaded()) context.model->EnsureFullyLoaded();
}

void ScrollerCommand::UpdateScrollBar() {
    // The scroller is optional; without one the top still moves and just the bar is left alone.
    if (context.scroller) context.scroller->SetScrollInfo();
}

// The previous day is re-wrapped first: its last line is only known at the current width.
void ScrollerCommand::LineUp() {
    EditorPosition& top = ViewTop();
    if (top.row == -1) AwaitDaysBefore();
    if (top.row > -1) {
        --top.row;
    } else if (top.day > 0) {
        ReformatDay(top.day - 1);
        top = {top.day - 1, RowCountOf(*context.model, top.day - 1) - 1, 0};
    }
    UpdateScrollBar();
}

void ScrollerCommand::LineDown() {
    EditorPosition& top = ViewTop();
    if (HasDays()) {
        const DiaryModel& model = *context.model;
        // In a day of 3 rows, row 2 fails the test (3 < 3), so the top moves on to the next day's
        // header. At the last row of the last day nothing changes.
        if (top.row + 1 < RowCountOf(model, top.day)) ++top.row;
        else if (top.day < model.LastDay()) top = {top.day + 1, -1, 0};
        ReformatDay(top.day);
    }
    UpdateScrollBar();
}

void ScrollerCommand::Top() {
    ViewTop() = {0, -1, 0};
    RunCaretCommand(context, CaretCommand::kSetPosition, {0, 0, 0});
    ReformatDay(0);
    UpdateScrollBar();
}

// The caret stays where it is.
void ScrollerCommand::Bottom() {
    if (HasDays()) {
        const int last = context.model->LastDay();
        // Re-wrapping can change the number of rows, so it has to come before the count is read
        // for the new top.
        ReformatDay(last);
        ViewTop() = {last, RowCountOf(*context.model, last) - 1, 0};
    }
    UpdateScrollBar();
}

void ScrollerCommand::PageUp() {
    // Half the visible lines, rounded down: 25 visible lines move 12. Going line by line lets
    // LineUp re-wrap each day it enters before that day's rows are counted.
    for (int i = 0; i < context.state->visibleLineCount / 2; ++i) LineUp();
    UpdateScrollBar();
}

void ScrollerCommand::PageDown() {
    // Each LineDown re-wraps the day it lands on, so the next step tests against that day's
    // current row count.
    for (int i = 0; i < context.state->visibleLineCount / 2; ++i) LineDown();
    UpdateScrollBar();
}

// From inside a day this goes to that day's own header; from a header to the previous day's.
void ScrollerCommand::PreviousDay() {
    EditorPosition& top = ViewTop();
    if (top.row == -1) AwaitDaysBefore();
    if (top.row == -1) top.day = std::max(top.day - 1, 0);
    top.row = -1;
    ReformatDay(top.day);
    UpdateScrollBar();
}

void ScrollerCommand::NextDay() {
    EditorPosition& top = ViewTop();
    if (HasDays() && top.day < context.model->LastDay()) top = {top.day + 1, -1, 0};
    ReformatDay(top.day);
    UpdateScrollBar();
}

void ScrollerCommand::GoToDate() {
    EditorPosition& top = ViewTop();
    top = {0, -1, 0};
    const int found = context.model->FindPageIndex(date);
    // A negative result keeps the first day's header set above, so an unsuccessful search still
    // moves the view and the caret to the start.
    if (found >= 0) top.day = found;
    ReformatDay(top.day);
    UpdateScrollBar();
    RunCaretCommand(context, CaretCommand::kSetPosition, {top.day, 0, 0});
}

void ScrollerCommand::ScrollTo() {
    // Execute has clamped just the old top; the requested position needs its own clamping before
    // it replaces it. Its column is dropped.
    ViewTop() = ClampViewTopToModel(*context.model, {position.day, position.row, 0});
    ReformatDay(ViewTop().day);
    UpdateScrollBar();
}

void ScrollerCommand::ScrollCaretIntoView() {
    if (context.formatter) ViewTop() = context.formatter->FindTopForCaret();
    ReformatDay(ViewTop().day);
    UpdateScrollBar();
}

bool RunScrollerCommand(DiaryViewContext& context, int kind) {
    return CommandExecutor::Execute(std::make_unique<ScrollerCommand>(kind, context));
}

bool RunScrollerCommand(DiaryViewContext& context, int kind, const EditorPosition& position) {
    return CommandExecutor::Execute(std::make_unique<ScrollerCommand>(kind, context, position, DayDate(0)));
}

bool RunScrollerCommand(DiaryViewContext& context, int kind, const DayDate& date) {
    return CommandExecutor::Execute(std::make_unique<ScrollerCommand>(kind, context, EditorPosition{}, date));
}

}  // namespace veldrin
