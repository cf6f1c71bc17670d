// The view's side of a load in two parts. When the rest of a diary comes in, its days stand before
// the loaded ones: every day index of the context (caret, selection, view top, the layout) moves on by
// their number, the scroll range settles and the title is updated, which tells the search and the
// recovery that the diary changed.
#pragma once

namespace veldrin {

struct DiaryViewContext;
struct EditorState;

// Follows the context's current model; call again for every model put into the context.
void FollowRestOfLoad(DiaryViewContext& context);

// count days came before the first one: every day index of state moves on by count.
void MoveDayIndices(EditorState& state, int count);

}  // namespace veldrin
