#include "editing/CaretPosition.h"
#include "editing/KeyboardHandler.h"

#include "editing/CaretCommand.h"
#include "editing/CEditCaret.h"
#include "state/DiaryViewContext.h"
#include "editing/EditorCommand.h"
#include "editing/KeyCodes.h"
#include "editing/ScrollerCommand.h"
#include "state/TextSelection.h"
#include "editing/ViewCommand.h"
#include "layout/ViewFormatter.h"
#include "model/Log.h"

#include <algorithm>

namespace veldrin {
namespace {

constexpr char16_t kCtrlA = 1;
constexpr char16_t kBackspaceChar = 8;
constexpr char16_t kTabChar = 9;
constexpr char16_t kReturnChar = 13;
constexpr char16_t kFirstPrintable = 32;
constexpr int kBlanksPerTab = 4;

}  // namespace

KeyboardHandler::KeyboardHandler(ViewWindow& window, DiaryViewContext& context) : window_(window), context_(&context) {
    context.state->keyboardSelecting = false;
}

void KeyboardHandler::SetModifiers(bool ctrl, bool shift) {
    ctrl_ = ctrl;
    shift_ = shift;
}

bool KeyboardHandler::ReadOnly() const { return context_->readOnly; }

bool KeyboardHandler::CaretVisible() const {
    const EditorPosition& caret = context_->state->caret;
    return IsRowOnScreen(*context_, caret.day, caret.row);
}

void KeyboardHandler::Refresh() { RunViewCommand(Context(), ViewCommand::kRefresh, window_); }

void KeyboardHandler::DoKeyDown(int vk, bool ignoreShift) {
    HandleKey(vk, ignoreShift);
    Refresh();
}

void KeyboardHandler::HandleKey(int vk, bool ignoreShift) {
    const bool bCtrl = ctrl_;
    const bool bShift = shift_ && !ignoreShift;
    LogDebug("KeyboardHandler::DoKeyDown  code=$0, bCtrl=$1, bShift=$2", vk, bCtrl, bShift);
    switch (vk) {
    case keys::kBack: OnBackspaceKey(); break;
    case keys::kReturn: OnReturnKey(); break;
    case keys::kPrior: RunScrollerCommand(Context(), ScrollerCommand::kPageUp); break;
    case keys::kNext: RunScrollerCommand(Context(), ScrollerCommand::kPageDown); break;
    case keys::kEnd:
        if (bCtrl) RunScrollerCommand(Context(), ScrollerCommand::kBottom);
        else MoveCaret(CaretCommand::kEnd, bShift);
        break;
    case keys::kHome:
        if (bCtrl) RunScrollerCommand(Context(), ScrollerCommand::kTop);
        else MoveCaret(CaretCommand::kHome, bShift);
        break;
    case keys::kLeft: OnLeftKey(bShift); break;
    case keys::kUp: OnUpKey(bCtrl, bShift); break;
    case keys::kRight: OnRightKey(bShift); break;
    case keys::kDown: OnDownKey(bCtrl, bShift); break;
    case keys::kDelete: OnDeleteKey(); break;
    default: break;
    }
}

// The position where a Shift-selection began stays selected-from whichever way the caret goes.
void KeyboardHandler::MoveCaret(int caretKind, bool shift) {
    EditorState& state = *context_->state;
    if (shift) {
        if (!state.keyboardSelecting || !state.selectionActive) {
            RunCaretCommand(Context(), CaretCommand::kHide);
            state.keyboardSelecting = true;
            TextSelection::SetStart(state, state.caret);
        }
    } else {
        state.keyboardSelecting = false;
        TextSelection::Clear(state);
        RunCaretCommand(Context(), CaretCommand::kShow);
    }
    RunCaretCommand(Context(), caretKind);
    if (state.keyboardSelecting && shift) TextSelection::ExtendTo(state, state.caret);
}

void KeyboardHandler::OnBackspaceKey() {
    LogDebug("Window OnKeyDown VK_BACK");
    if (!ReadOnly()) RunEditorCommand(Context(), EditorCommand::kBackspace);
}

void KeyboardHandler::OnReturnKey() {
    LogDebug("Window OnKeyDown VK_RETURN");
    if (!ReadOnly()) RunEditorCommand(Context(), EditorCommand::kNewLine);
}

void KeyboardHandler::OnDeleteKey() {
    if (!ReadOnly()) RunEditorCommand(Context(), EditorCommand::kDelete);
}

void KeyboardHandler::OnLeftKey(bool shift) {
    LogDebug("WM_CARET_MOVE VK_LEFT");
    WrapPreviousDayBeforeEnteringIt();
    MoveCaret(CaretCommand::kLeft, shift);
    ScrollUpToCaret();
}

// Ctrl+Up scrolls without touching the caret or the selection.
void KeyboardHandler::OnUpKey(bool ctrl, bool shift) {
    if (ctrl) {
        RunScrollerCommand(Context(), ScrollerCommand::kLineUp);
        return;
    }
    WrapPreviousDayBeforeEnteringIt();
    MoveCaret(CaretCommand::kUp, shift);
    ScrollUpToCaret();
}

// A day above the view may still be wrapped for an earlier width: its last row is only known once it
// is wrapped for this one.
void KeyboardHandler::WrapPreviousDayBeforeEnteringIt() {
    const EditorPosition& caret = context_->state->caret;
    if (caret.row <= 0 && caret.day > 0) RunViewCommand(Context(), ViewCommand::kReformatDay, caret.day - 1);
}

// From a day's first row at the top, with its header scrolled away, the caret goes to the previous
// day's last row: one line up shows only the header, and the caret would be pulled back onto the row
// it left. The view goes on up until the caret's row is on screen.
void KeyboardHandler::ScrollUpToCaret() {
    if (CaretVisible()) return;
    const EditorState& state = *context_->state;
    // The first row on screen is the top's row, or its day's first row below a header.
    auto caretAboveTop = [&state] {
        return RowBefore(state.caret.day, state.caret.row, state.viewTop.day, std::max(state.viewTop.row, 0));
    };
    do {
        const EditorPosition before = state.viewTop;
        RunScrollerCommand(Context(), ScrollerCommand::kLineUp);
        if (state.viewTop == before) return;  // the top of the diary
    } while (caretAboveTop());
}

// When the diary ends well above the bottom of the view there is nothing below to scroll to.
void KeyboardHandler::OnRightKey(bool shift) {
    LogDebug("WM_CARET_MOVE VK_RIGHT");
    MoveCaret(CaretCommand::kRight, shift);
    const bool bViewAboveBottom = context_->formatter && context_->formatter->IsViewAboveBottom();
    if (bViewAboveBottom) LogDebug("WM_CARET_MOVE VK_RIGHT  bViewAboveBottom=true");
    if (CaretVisible() || bViewAboveBottom) return;
    LogDebug("WM_CARET_MOVE VK_RIGHT scrolling down back into view");
    RunScrollerCommand(Context(), ScrollerCommand::kLineDown);
    // Onto the next day the caret crosses a gap and a header: one line is not always enough.
    RunViewCommand(Context(), ViewCommand::kRecalcView);
    if (!CaretVisible()) RunScrollerCommand(Context(), ScrollerCommand::kScrollCaretIntoView);
}

// The caret's row is positioned by a fresh layout first, so that the view can be moved to show it.
void KeyboardHandler::OnDownKey(bool ctrl, bool shift) {
    if (ctrl) {
        RunScrollerCommand(Context(), ScrollerCommand::kLineDown);
        return;
    }
    MoveCaret(CaretCommand::kDown, shift);
    if (CaretVisible()) return;
    RunViewCommand(Context(), ViewCommand::kReformatDay, context_->state->caret.day);
    RunViewCommand(Context(), ViewCommand::kRecalcView);
    RunScrollerCommand(Context(), ScrollerCommand::kScrollCaretIntoView);
}

void KeyboardHandler::OnCharPressed(char16_t ch) {
    LogDebug("KeyboardHandler::OnCharPressed  code=$0, bCtrl=$1", static_cast<int>(ch), ctrl_);
    switch (ch) {
    case kBackspaceChar:
    case kReturnChar: LogDebug("Ignoring char"); return;  // both work on key-down
    case kTabChar: TypeTab(); return;
    case kCtrlA: SelectAll(); return;
    default: break;
    }
    if (ch < kFirstPrintable) {
        LogDebug("Ignoring char");
        return;
    }
    if (!ctrl_ && !ReadOnly()) TypeCharacter(ch);
}

// Shift is ignored for the step behind the character, so typing ends any selection.
// The insertion lays the view out. When the step behind it leaves the view where it stood (the caret
// still on screen in its day, nothing selected), that layout is what the key shows: one layout a
// keystroke, not two.
void KeyboardHandler::TypeCharacter(char16_t ch) {
    RunEditorCommand(Context(), EditorCommand::kInsertChar, ch);
    const EditorState& state = *context_->state;
    const EditorPosition top = state.viewTop;
    const int day = state.caret.day;
    const bool selected = state.selectionActive;
    HandleKey(keys::kRight, true);
    const bool laidOut = !selected && !state.selectionActive && state.viewTop == top && state.caret.day == day;
    if (laidOut) ShowLastLayout();
    else Refresh();
}

// The picture of the layout just made, with the caret hidden while it changes and placed anew after.
void KeyboardHandler::ShowLastLayout() {
    if (context_->caret) context_->caret->HideEditCaret(false);
    if (context_->formatter) context_->formatter->DoPaint(window_);
    if (context_->caret) {
        context_->caret->ShowEditCaret(false);
        context_->caret->RepositionEditCaret();
    }
}

void KeyboardHandler::TypeTab() {
    LogDebug("Tab char pressed");
    if (ReadOnly()) return;
    for (int i = 0; i < kBlanksPerTab; ++i) TypeCharacter(u' ');
}

// Allowed in a read-only view: it changes nothing but the selection.
void KeyboardHandler::SelectAll() {
    RunEditorCommand(Context(), EditorCommand::kSelectAll);
    Refresh();
}

}  // namespace veldrin
