#include "editing/RestOfLoad.h"

#include "editing/DayScroller.h"
#include "editing/DiaryEditor.h"
#include "layout/ViewFormatter.h"
#include "state/DiaryViewContext.h"

namespace veldrin {

void MoveDayIndices(EditorState& state, int count) {
    for (EditorPosition* position : {&state.caret, &state.viewTop, &state.firstVisible, &state.lastVisible,
                                     &state.selectionStart, &state.selectionEnd})
        position->day += count;
}

// The context outlives its models: it is the frame's or the view's own, and a model set aside for the
// analysis is always whole.
void FollowRestOfLoad(DiaryViewContext& context) {
    if (!context.model) return;
    context.model->SetDaysPrependedHandler([&context](int count) {
        if (context.state) MoveDayIndices(*context.state, count);
        if (context.formatter) context.formatter->DaysPrepended(count);
        if (context.scroller) context.scroller->SetScrollInfo();
        if (context.editor) context.editor->UpdateTitle();
    });
}

}  // namespace veldrin
