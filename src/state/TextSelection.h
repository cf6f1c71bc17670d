// Keeps the selection fields of an EditorState ordered and anchored.
#pragma once

#include "state/EditorState.h"

namespace veldrin {

class TextSelection {
public:
    TextSelection() = delete;

    static void SetStart(EditorState& state, const EditorPosition& p);
    static void SetEnd(EditorState& state, const EditorPosition& p);
    // Moves the free end to p; the position where the selection began stays selected-from.
    static void ExtendTo(EditorState& state, const EditorPosition& p);
    static void UpdateDirection(EditorState& state, const EditorPosition& p);
    // Ends the selection and any Shift-selection in progress.
    static void Clear(EditorState& state);
    static bool IsActive(const EditorState& state) { return state.selectionActive; }
    static bool IsEmpty(const EditorState& state) { return state.selectionStart == state.selectionEnd; }
    // Active and not empty: there is something to copy, delete or mark.
    static bool HasSelectedText(const EditorState& state) { return IsActive(state) && !IsEmpty(state); }
    static bool Contains(const EditorState& state, const EditorPosition& p);
    // Characters from p along its row whose Contains result equals p's, at most count.
    static int RunLength(const EditorState& state, const EditorPosition& p, int count);
    static bool RowInSelection(const EditorState& state, int day, int row);
};

}  // namespace veldrin
