// Turns the diary view's key presses and typed characters into commands: caret moves with or without
// Shift-selection, scrolling, the editing keys, typing and Select All.
#pragma once

namespace veldrin {

struct DiaryViewContext;
class ViewWindow;

class KeyboardHandler {
public:
    KeyboardHandler(ViewWindow& window, DiaryViewContext& context);
    virtual ~KeyboardHandler() = default;
    KeyboardHandler(const KeyboardHandler&) = delete;
    KeyboardHandler& operator=(const KeyboardHandler&) = delete;

    // The analysis view installs its own context in the same view.
    void SetContext(DiaryViewContext& context) { context_ = &context; }
    // The modifier keys held during the event about to be dispatched; the view sets them from the
    // event itself (AltGr is not Ctrl here).
    void SetModifiers(bool ctrl, bool shift);

    // One key press; ignoreShift makes it behave as if Shift were up (the step after a typed character).
    void DoKeyDown(int vk, bool ignoreShift);
    // One typed UTF-16 unit.
    void OnCharPressed(char16_t ch);

private:
    DiaryViewContext& Context() { return *context_; }
    bool ReadOnly() const;
    bool CaretVisible() const;

    // One key press without the refresh behind it.
    void HandleKey(int vk, bool ignoreShift);
    // Runs one caret command, starting, extending or ending a Shift-selection around it.
    void MoveCaret(int caretKind, bool shift);
    void OnBackspaceKey();
    void OnReturnKey();
    void OnDeleteKey();
    void OnLeftKey(bool shift);
    void OnUpKey(bool ctrl, bool shift);
    void OnRightKey(bool shift);
    void OnDownKey(bool ctrl, bool shift);
    void WrapPreviousDayBeforeEnteringIt();
    void ScrollUpToCaret();
    // Inserts ch and moves the caret behind it.
    void TypeCharacter(char16_t ch);
    void TypeTab();
    void SelectAll();
    void Refresh();
    void ShowLastLayout();

    ViewWindow& window_;
    DiaryViewContext* context_;
    bool ctrl_ = false;
    bool shift_ = false;
};

}  // namespace veldrin
