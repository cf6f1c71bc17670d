// The bundle the view, the editor and every command work on. The view owns the scroller, editor and
// caret (the analysis context shares them); the context owns its formatter, state and model.
#pragma once

#include "state/EditorState.h"
#include "model/DiaryModel.h"

#include <memory>

namespace veldrin {

class DayScroller;
class DiaryEditor;
class CEditCaret;
class GraphemeBoundaries;
class ViewFormatter;

struct DiaryViewContext {
    DiaryViewContext();
    ~DiaryViewContext();
    DiaryViewContext(DiaryViewContext&&) noexcept;
    DiaryViewContext& operator=(DiaryViewContext&&) noexcept;

    DayScroller* scroller = nullptr;
    DiaryEditor* editor = nullptr;
    CEditCaret* caret = nullptr;
    std::unique_ptr<ViewFormatter> formatter;
    std::unique_ptr<EditorState> state;
    std::unique_ptr<DiaryModel> model;
    bool readOnly = false;
    // The user-perceived characters of the text; without it a surrogate pair is the largest character.
    const GraphemeBoundaries* graphemes = nullptr;
};

}  // namespace veldrin
