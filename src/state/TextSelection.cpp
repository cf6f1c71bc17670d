/*
 * Moves the two ends of an editor's selection and keeps them in order. All state lives in the
 * EditorState passed in: ExtendTo lets UpdateDirection decide which end is free, then writes that
 * end through SetStart or SetEnd. The selected range is half-open, so the position at selectionEnd
 * is not part of it.
 */
#include "state/TextSelection.h"

namespace veldrin {

void TextSelection::SetStart(EditorState& state, const EditorPosition& p) {
    state.selectionStart = p;
    // With no active selection the other end still holds an old or reset position, so both ends
    // collapse to p.
    if (!state.selectionActive) {
        state.selectionActive = true;
        state.selectionEnd = p;
    }
}

void TextSelection::SetEnd(EditorState& state, const EditorPosition& p) {
    state.selectionEnd = p;
    if (!state.selectionActive) {
        state.selectionActive = true;
        state.selectionStart = p;
    }
}

void TextSelection::UpdateDirection(EditorState& state, const EditorPosition& p) {
    switch (state.selectionDirection) {
    case EditorState::kNoDirection:
        state.selectionDirection = p < state.selectionStart ? EditorState::kBackward : EditorState::kForward;
        break;
    case EditorState::kForward:
        // p has crossed the anchor, so the anchor must change ends before the free end is written.
        // With columns 5 to 8 selected forward and p at 3, the end becomes 5 here and ExtendTo
        // then sets the start to 3.
        if (p < state.selectionStart) {
            state.selectionDirection = EditorState::kBackward;
            state.selectionEnd = state.selectionStart;
        }
        break;
    case EditorState::kBackward:
        if (state.selectionEnd < p) {
            state.selectionDirection = EditorState::kForward;
            state.selectionStart = state.selectionEnd;
        }
        break;
    default: break;
    }
}

void TextSelection::ExtendTo(EditorState& state, const EditorPosition& p) {
    UpdateDirection(state, p);
    if (state.selectionDirection == EditorState::kBackward) SetStart(state, p);
    else if (state.selectionDirection == EditorState::kForward) SetEnd(state, p);
    // Back at the anchor neither end is the free one, so the next move picks the direction afresh.
    // An inactive selection also ends up here: both ends become p, which is then the anchor.
    if (state.selectionStart == state.selectionEnd) state.selectionDirection = EditorState::kNoDirection;
}

// Without a selection no Shift-selection goes on either: the next Shift-move starts one at the caret,
// whichever command (a cut, a mark, a click) ended the last.
void TextSelection::Clear(EditorState& state) {
    state.keyboardSelecting = false;
    state.selectionActive = false;
    state.selectionDirection = EditorState::kNoDirection;
    state.selectionStart = EditorPosition();
    state.selectionEnd = EditorPosition();
}

bool TextSelection::Contains(const EditorState& state, const EditorPosition& p) {
    return !(p < state.selectionStart) && p < state.selectionEnd;
}

int TextSelection::RunLength(const EditorState& state, const EditorPosition& p, int count) {
    if (count <= 0) return 0;
    const bool inside = Contains(state, p);
    // p itself counts untested, so a positive count gives at least 1. With columns 3 to 6
    // selected, p at 1 and count 10, columns 1 and 2 lie outside and the result is 2.
    int length = 1;
    EditorPosition q = p;
    while (length < count) {
        ++q.column;
        if (Contains(state, q) != inside) break;
        ++length;
    }
    return length;
}

bool TextSelection::RowInSelection(const EditorState& state, int day, int row) {
    // Columns play no part: a row counts even when the selection ends at its column 0.
    return !RowBefore(day, row, state.selectionStart.day, state.selectionStart.row) &&
           !RowBefore(state.selectionEnd.day, state.selectionEnd.row, day, row);
}

}  // namespace veldrin
