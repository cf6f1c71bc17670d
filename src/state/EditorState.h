// Everything the view edits and scrolls with, one record per view context.
#pragma once

#include "model/EditorPosition.h"

namespace veldrin {

struct EditorState {
    EditorPosition caret;
    EditorPosition viewTop{0, -1, 0};   // first displayed line; row -1 = the day's header
    EditorPosition firstVisible;
    EditorPosition lastVisible;
    EditorPosition selectionStart;      // first selected character
    EditorPosition selectionEnd;        // one past the last selected character
    int visibleLineCount = 0;
    int lineHeight = 0;
    int selectionDirection = 0;         // kNoDirection, kForward or kBackward
    int markTheme = 0;
    int zoom = 100;
    bool keyboardSelecting = false;
    bool mouseSelecting = false;
    bool selectionActive = false;

    static constexpr int kNoDirection = 0;
    static constexpr int kForward = 1;   // the anchor is selectionStart
    static constexpr int kBackward = 2;  // the anchor is selectionEnd
};

}  // namespace veldrin
