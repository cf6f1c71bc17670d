/*
 * Carries out an editing request, given as a kind and its parameters, on the context's
 * DiaryEditor. Most kinds pass straight to one editor call, while typing, new lines and the two
 * delete keys wrap the edit in layout, caret and scroll steps whose order matters. The command
 * keeps only a view of the text, so the characters must stay alive until it has run;
 * RunEditorCommand builds and runs it within one call.
 */
#include "editing/CaretPosition.h"
#include "editing/EditorCommand.h"

#include "editing/CaretCommand.h"
#include "editing/DiaryEditor.h"
#include "editing/ScrollerCommand.h"
#include "state/TextSelection.h"
#include "editing/ViewCommand.h"
#include "layout/ViewFormatter.h"

namespace veldrin {

EditorCommand::EditorCommand(int kind, DiaryViewContext& context, char16_t ch, int day, std::u16string_view text)
    : kind(kind), ch(ch), day(day), text(text), context(context) {}

// True means the kind was carried out, not that anything changed: a copy with nothing selected
// still returns true.
bool EditorCommand::Execute() {
    if (context.editor == nullptr || kind < kInsertChar || kind > kSelectAll) return false;
    DiaryEditor& editor = *context.editor;
    switch (kind) {
    case kInsertChar: InsertChar(); break;
    case kNewLine: NewLine(); break;
    case kInsertText: editor.InsertText(text); break;
    case kBackspace: DeleteWithScroll(true); break;
    case kDelete: DeleteWithScroll(false); break;
    case kDeleteSelection: editor.DeleteSelection(); break;
    case kDayEdited: editor.DayEdited(day); break;
    case kModelReset: editor.ResetModified(); break;
    case kCopy: editor.CopySelection(); break;
    case kPaste: editor.PasteClipboard(); break;
    case kMarkSelection: editor.MarkSelection(); break;
    case kSelectAll: editor.SelectAll(); break;
    default: return false;
    }
    return true;
}

bool EditorCommand::CaretIsVisible() const {
    const EditorPosition& caret = context.state->caret;
    return IsRowOnScreen(context, caret.day, caret.row);
}

void EditorCommand::InsertChar() {
    EditorState& state = *context.state;
    state.keyboardSelecting = false;
    // Typed text replaces a selection; without one this call returns at once. No caret command
    // follows the insertion, so stepping past the new character is not part of this kind.
    context.editor->DeleteSelection();
    context.editor->InsertChar(ch);
    RunViewCommand(context, ViewCommand::kReformatDay, state.caret.day);
    context.editor->DayEdited(state.caret.day);
    RunViewCommand(context, ViewCommand::kRecalcView);
}

void EditorCommand::NewLine() {
    EditorState& state = *context.state;
    state.keyboardSelecting = false;
    // Read before the edit, because the deletion and the reformat below change the layout it
    // describes.
    const bool roomBelow = context.formatter && context.formatter->IsViewAboveBottom();
    context.editor->DeleteSelection();
    context.model->SplitRow(state.caret);
    context.editor->DayEdited(state.caret.day);
    RunViewCommand(context, ViewCommand::kReformatDay, state.caret.day);
    // Home comes first so that the step down starts from the beginning of the row and arrives at
    // the beginning of the next.
    RunCaretCommand(context, CaretCommand::kHome);
    RunCaretCommand(context, CaretCommand::kDown);
    // The view scrolls only if the caret left the screen and there was no room below it before the
    // split.
    if (!CaretIsVisible() && !roomBelow) RunScrollerCommand(context, ScrollerCommand::kLineDown);
    RunEditorCommand(context, kDayEdited, 0, state.caret.day);
}

void EditorCommand::DeleteWithScroll(bool backwards) {
    EditorState& state = *context.state;
    state.keyboardSelecting = false;
    if (state.selectionActive) {
        context.editor->DeleteSelection();
    } else {
        if (backwards) context.editor->BackspaceChar();
        else context.editor->DeleteChar();
        // Only the single-character case scrolls here; DeleteSelection does its own scrolling. The
        // direction follows the key, since backspace can take the caret to the row above and
        // delete to the row below.
        if (!CaretIsVisible())
            RunScrollerCommand(context, backwards ? ScrollerCommand::kLineUp : ScrollerCommand::kLineDown);
    }
    context.editor->DayEdited(state.caret.day);
}

bool RunEditorCommand(DiaryViewContext& context, int kind, char16_t ch, int day, std::u16string_view text) {
    return CommandExecutor::Execute(std::make_unique<EditorCommand>(kind, context, ch, day, text));
}

}  // namespace veldrin
