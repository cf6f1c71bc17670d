/*
 * Runs one view operation per command: Execute uses the kind as an index into a handler table, and
 * the handlers forward to the context's formatter and caret. Painting is reached only after
 * RecalcView, so a picture is drawn from a layout computed in the same command. Formatter, caret
 * and window may each be null, and a step that lacks its object is skipped.
 */
#include "editing/ViewCommand.h"

#include "editing/CEditCaret.h"
#include "state/DiaryViewContext.h"
#include "layout/ViewFormatter.h"
#include "model/Log.h"

#include <array>

namespace veldrin {

ViewCommand::ViewCommand(int kind, DiaryViewContext& context, int day, ViewWindow* window)
    : kind(kind), day(day), window(window), context(context) {}

bool ViewCommand::Execute() {
    LogDebug("ViewCommand::Execute");
    using Handler = void (ViewCommand::*)();
    // Indexed by kind.
    static constexpr std::array<Handler, 4> kHandlers = {&ViewCommand::ReformatDay, &ViewCommand::RecalcView,
                                                         &ViewCommand::Refresh, &ViewCommand::RecalcAndPaint};
    static_assert(kHandlers.size() == kRecalcAndPaint + 1);
    // A kind outside the table gives false before anything has run.
    if (kind < 0 || kind >= static_cast<int>(kHandlers.size())) return false;
    (this->*kHandlers[static_cast<std::size_t>(kind)])();
    return true;
}

void ViewCommand::ReformatDay() {
    if (context.formatter) context.formatter->DoReformatPage(day);
}

void ViewCommand::RecalcView() {
    if (context.formatter) context.formatter->DoRecalcView();
}

void ViewCommand::Paint() {
    // A refresh started without a window still recalculates the view and repositions the caret,
    // but draws nothing.
    if (context.formatter && window) context.formatter->DoPaint(*window);
}

// The caret is hidden while the picture changes under it, then placed on the new layout.
void ViewCommand::Refresh() {
    if (context.caret) context.caret->HideEditCaret(false);
    RecalcView();
    Paint();
    if (context.caret) {
        context.caret->ShowEditCaret(false);
        context.caret->RepositionEditCaret();
    }
}

void ViewCommand::RecalcAndPaint() {
    RecalcView();
    Paint();
}

bool RunViewCommand(DiaryViewContext& context, int kind, int day) {
    return CommandExecutor::Execute(std::make_unique<ViewCommand>(kind, context, day));
}

bool RunViewCommand(DiaryViewContext& context, int kind, ViewWindow& window) {
    return CommandExecutor::Execute(std::make_unique<ViewCommand>(kind, context, 0, &window));
}

}  // namespace veldrin
