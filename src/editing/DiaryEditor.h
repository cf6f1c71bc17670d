// The text-changing operations of the diary view: typing, inserting, deleting, marking the selection,
// select all and the clipboard. Callers refuse changes while the context is read-only.
#pragma once

#include "state/DiaryViewContext.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace veldrin {

class Clipboard;
class FrameTitle;

class DiaryEditor {
public:
    // frameTitle and clipboard may be null (a view without a frame, a model-only test).
    DiaryEditor(FrameTitle* frameTitle, Clipboard* clipboard, DiaryViewContext& context);
    virtual ~DiaryEditor() = default;

    // Inserts ch at the caret; the caret does not move.
    void InsertChar(char16_t ch);
    // Inserts the filtered text at the caret and returns the position after it; the caret does not move.
    EditorPosition InsertText(std::u16string_view text);
    // The text as the diary takes it: a tab becomes four blanks, a line end (CR LF, or a bare LF from
    // Linux programs) becomes CR, other control characters go; the text ends at a NUL.
    static std::u16string FilterSpecialChars(std::u16string_view text);
    void DeleteChar();
    void BackspaceChar();
    void DeleteSelection();
    void SelectAll();
    void MarkSelection();
    // The selection as clipboard text: CR LF after every paragraph end.
    std::u16string GetSelectedText() const;
    // False when there was nothing to copy or the clipboard did not take it.
    bool CopySelection();
    void PasteClipboard();
    void UpdateTitle();
    // File name or "New Diary", "*" when modified, " - Read only" when the context is read-only.
    std::u16string ComposeTitle() const;
    void MarkAllModified();
    void ResetModified();
    void DayEdited(int day);
    // How many edits this editor has made: what shows the word being typed from a mere caret move.
    std::uint64_t EditCount() const { return edits_; }
    // Puts text in place of the length characters from start, within one row: each new character takes
    // the theme of the one it stands for (those beyond the old word the last one's), the caret goes after
    // it and the selection goes.
    void ReplaceText(const EditorPosition& start, int length, std::u16string_view text);
    void ClampCaretToDiary();
    char16_t CharAtCaret() const;

    void SetFrameTitle(FrameTitle* frameTitle) { frameTitle_ = frameTitle; }
    void SetClipboard(Clipboard* clipboard) { clipboard_ = clipboard; }

private:
    DiaryModel& Model() { return *context_.model; }
    EditorState& State() { return *context_.state; }
    const EditorState& State() const { return *context_.state; }
    bool IsCaretVisible() const;
    void DeleteBackTo(int row, int column);
    void DeleteUnitsAtCaret(int units);
    // Range deletion may erase the days and rows these point at: pull them back into the diary.
    void PullViewPositionsIntoModel();

    FrameTitle* frameTitle_;
    Clipboard* clipboard_;
    DiaryViewContext& context_;
    std::uint64_t edits_ = 0;
};

}  // namespace veldrin
