#include "editing/CaretCommand.h"

#include "editing/CEditCaret.h"
#include "editing/CaretPosition.h"
#include "state/DiaryViewContext.h"
#include "model/Log.h"

#include <array>

namespace veldrin {

namespace {

// Rows count from 0, so a day with 3 rows gives 2, and a day without rows gives -1.
int LastRowOf(const DiaryModel& model, int day) { return RowCountOf(model, day) - 1; }

int EndColumnOf(const DiaryModel& model, int day, int row) { return model.GetRow(day, row).EndColumn(); }

}  // namespace

CaretCommand::CaretCommand(int kind, DiaryViewContext& context, const EditorPosition& position)
    : kind(kind), position(position), context(context) {}

bool CaretCommand::Execute() {
    LogDebug("CaretCommand::Execute");
    using Handler = void (CaretCommand::*)();
    // Indexed by kind.
    static constexpr std::array<Handler, 10> kHandlers = {
        &CaretCommand::MoveLeft,    &CaretCommand::MoveRight, &CaretCommand::MoveUp,
        &CaretCommand::MoveDown,    &CaretCommand::MoveHome,  &CaretCommand::MoveEnd,
        &CaretCommand::SetPosition, &CaretCommand::Hide,      &CaretCommand::Show,
        &CaretCommand::Reposition};
    static_assert(kHandlers.size() == kReposition + 1);
    if (kind < 0 || kind >= static_cast<int>(kHandlers.size())) return false;
    // Left or Up from the first row of the first loaded day goes into the days a load still reads:
    // they are waited for first, and the caret (held in the state) moves on by the days that came.
    const EditorPosition& caret = context.state->caret;
    const bool backwards = kind == kLeft || kind == kUp;
    if (backwards && caret.day == 0 && caret.row == 0 && !context.model->IsFullyLoaded()) context.model->EnsureFullyLoaded();
    (this->*kHandlers[static_cast<std::size_t>(kind)])();
    return true;
}

void CaretCommand::MoveLeft() {
    const DiaryModel& model = *context.model;
    EditorPosition caret = ClampCaretToModel(model, context.state->caret, context.graphemes);
    if (model.PageCount() > 0) {
        if (caret.column > 0) {
            caret.column = PreviousCharacterColumn(model.GetRow(caret.day, caret.row).Text(), caret.column, context.graphemes);
        } else if (caret.row > 0) {
            --caret.row;
            caret.column = EndColumnOf(model, caret.day, caret.row);
        } else if (caret.day > 0) {
            --caret.day;
            caret.row = LastRowOf(model, caret.day);
            caret.column = EndColumnOf(model, caret.day, caret.row);
        }
    }
    context.state->caret = caret;
}

// From the end of a soft-wrapped row the caret first stands after the row's last character; only the
// next step reaches the start of the following row.
void CaretCommand::MoveRight() {
    const DiaryModel& model = *context.model;
    EditorPosition caret = ClampCaretToModel(model, context.state->caret, context.graphemes);
    if (model.PageCount() > 0) {
        const DiaryRow& row = model.GetRow(caret.day, caret.row);
        if (caret.column < row.EndColumn()) {
            caret.column = CaretColumnInRow(row, NextCharacterColumn(row.Text(), caret.column, context.graphemes), context.graphemes);
        } else if (caret.row < LastRowOf(model, caret.day)) {
            caret = {caret.day, caret.row + 1, 0};
        } else if (caret.day < model.LastDay()) {
            caret = {caret.day + 1, 0, 0};
        }
    }
    context.state->caret = caret;
}

// Up and Down keep the character index, not the pixel position.
void CaretCommand::MoveUp() {
    const DiaryModel& model = *context.model;
    EditorPosition caret = ClampCaretToModel(model, context.state->caret, context.graphemes);
    if (model.PageCount() > 0) {
        if (caret.row > 0) {
            --caret.row;
        } else if (caret.day > 0) {
            --caret.day;
            caret.row = LastRowOf(model, caret.day);
        }
        caret.column = CaretColumnInRow(model.GetRow(caret.day, caret.row), caret.column, context.graphemes);
    }
    context.state->caret = caret;
}

void CaretCommand::MoveDown() {
    const DiaryModel& model = *context.model;
    EditorPosition caret = ClampCaretToModel(model, context.state->caret, context.graphemes);
    if (model.PageCount() > 0) {
        if (caret.row < LastRowOf(model, caret.day)) {
            ++caret.row;
        } else if (caret.day < model.LastDay()) {
            ++caret.day;
            caret.row = 0;
        }
        caret.column = CaretColumnInRow(model.GetRow(caret.day, caret.row), caret.column, context.graphemes);
    }
    context.state->caret = caret;
}

void CaretCommand::MoveHome() {
    EditorPosition caret = ClampCaretToModel(*context.model, context.state->caret, context.graphemes);
    caret.column = 0;
    context.state->caret = caret;
}

void CaretCommand::MoveEnd() {
    const DiaryModel& model = *context.model;
    EditorPosition caret = ClampCaretToModel(model, context.state->caret, context.graphemes);
    if (model.PageCount() > 0) caret.column = EndColumnOf(model, caret.day, caret.row);
    context.state->caret = caret;
}

// A header row (-1) becomes the day's first row; a column past the row's end (a click behind the
// closing CR) becomes its end column.
void CaretCommand::SetPosition() { context.state->caret = ClampCaretToModel(*context.model, position, context.graphemes); }

void CaretCommand::Hide() {
    if (context.caret) context.caret->HideEditCaret(false);
}

void CaretCommand::Show() {
    if (context.caret) context.caret->ShowEditCaret(false);
}

void CaretCommand::Reposition() {
    if (context.caret) context.caret->RepositionEditCaret();
}

// Builds the command and runs it through the executor in one call. The position matters only for
// the kind that sets the caret; the other handlers do not read it.
bool RunCaretCommand(DiaryViewContext& context, int kind, const EditorPosition& position) {
    return CommandExecutor::Execute(std::make_unique<CaretCommand>(kind, context, position));
}

}  // namespace veldrin
