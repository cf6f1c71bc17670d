/*
 * Checks the ordering of EditorPosition and the TextSelection functions, which keep no state of
 * their own and change the EditorState handed to them. A selection runs from selectionStart up to,
 * but not including, selectionEnd. The direction tells which end is fixed: forward holds the
 * start, backward holds the end, and ExtendTo moves the other one.
 */
#include "state/TextSelection.h"

#include <gtest/gtest.h>

namespace veldrin {
namespace {

// Day decides before row and row before column, so a later day wins even with a smaller row.
TEST(EditorPosition, OrdersByDayRowColumn) {
    EXPECT_LT(EditorPosition(0, 5, 0), EditorPosition(1, 0, 0));
    EXPECT_LT(EditorPosition(2, 1, 7), EditorPosition(2, 2, 0));
    EXPECT_EQ(EditorPosition(2, 1, 7), EditorPosition(2, 1, 7));
    EXPECT_FALSE(EditorPosition(2, 1, 7) < EditorPosition(2, 1, 7));
    EXPECT_EQ(EditorPosition(), EditorPosition(0, 0, 0));
}

TEST(EditorState, StartsAtTheFirstHeader) {
    const EditorState state;
    // Row -1 is the header's place, ahead of the day's row 0.
    EXPECT_EQ(state.viewTop, EditorPosition(0, -1, 0));
    EXPECT_EQ(state.zoom, 100);
    EXPECT_FALSE(state.selectionActive);
}

TEST(TextSelection, SetStartAndSetEndActivate) {
    EditorState state;
    // On an inactive state SetStart puts both ends at the position, so the end is never left at a
    // stale place.
    TextSelection::SetStart(state, {0, 1, 2});
    EXPECT_TRUE(state.selectionActive);
    EXPECT_EQ(state.selectionEnd, EditorPosition(0, 1, 2));
    // Once active, only the start moves and the end stays where it was.
    TextSelection::SetStart(state, {0, 0, 1});
    EXPECT_EQ(state.selectionEnd, EditorPosition(0, 1, 2));

    EditorState other;
    TextSelection::SetEnd(other, {3, 0, 0});
    EXPECT_EQ(other.selectionStart, EditorPosition(3, 0, 0));
}

TEST(TextSelection, ExtendAcrossTheAnchorSwapsTheFixedEnd) {
    EditorState state;
    state.selectionActive = true;
    state.selectionStart = {0, 0, 5};
    state.selectionEnd = {0, 0, 9};
    state.selectionDirection = EditorState::kForward;
    // Column 5 is the anchor. Going to 2 makes the selection 2 to 5, with the anchor now as its
    // end.
    TextSelection::ExtendTo(state, {0, 0, 2});
    EXPECT_EQ(state.selectionStart, EditorPosition(0, 0, 2));
    EXPECT_EQ(state.selectionEnd, EditorPosition(0, 0, 5));
    EXPECT_EQ(state.selectionDirection, EditorState::kBackward);

    // Crossing back over the same anchor makes it the start again; had the old start been kept,
    // the result would begin at 2.
    TextSelection::ExtendTo(state, {0, 1, 0});
    EXPECT_EQ(state.selectionStart, EditorPosition(0, 0, 5));
    EXPECT_EQ(state.selectionEnd, EditorPosition(0, 1, 0));
    EXPECT_EQ(state.selectionDirection, EditorState::kForward);
}

TEST(TextSelection, ExtendBackOntoTheAnchorLeavesAnEmptyActiveSelection) {
    EditorState state;
    TextSelection::SetStart(state, {0, 0, 3});
    TextSelection::ExtendTo(state, {0, 0, 6});
    EXPECT_EQ(state.selectionDirection, EditorState::kForward);
    // Empty and inactive are different things: the selection stays active so that column 3 remains
    // the anchor for the next extension, which gives 1 to 3.
    TextSelection::ExtendTo(state, {0, 0, 3});
    EXPECT_TRUE(state.selectionActive);
    EXPECT_TRUE(TextSelection::IsEmpty(state));
    EXPECT_EQ(state.selectionDirection, EditorState::kNoDirection);
    TextSelection::ExtendTo(state, {0, 0, 1});
    EXPECT_EQ(state.selectionStart, EditorPosition(0, 0, 1));
    EXPECT_EQ(state.selectionEnd, EditorPosition(0, 0, 3));
}

TEST(TextSelection, ClearResetsEverything) {
    EditorState state;
    TextSelection::SetStart(state, {1, 2, 3});
    TextSelection::ExtendTo(state, {2, 0, 0});
    TextSelection::Clear(state);
    EXPECT_FALSE(state.selectionActive);
    EXPECT_EQ(state.selectionStart, EditorPosition());
    EXPECT_EQ(state.selectionEnd, EditorPosition());
    EXPECT_EQ(state.selectionDirection, 0);
}

TEST(TextSelection, ContainsRunLengthAndRows) {
    EditorState state;
    TextSelection::SetStart(state, {0, 1, 2});
    TextSelection::ExtendTo(state, {0, 3, 4});
    EXPECT_TRUE(TextSelection::Contains(state, {0, 1, 2}));
    // The end position itself lies outside the selection.
    EXPECT_FALSE(TextSelection::Contains(state, {0, 3, 4}));
    // RunLength gives how far the selected or unselected state lasts from a position, at most the
    // given length. From column 0 there are 2 unselected columns before the selection starts at 2;
    // from column 1 of row 3 there are 3 selected ones before it ends at 4.
    EXPECT_EQ(TextSelection::RunLength(state, {0, 1, 0}, 10), 2);
    EXPECT_EQ(TextSelection::RunLength(state, {0, 3, 1}, 10), 3);
    EXPECT_EQ(TextSelection::RunLength(state, {0, 3, 1}, 2), 2);
    EXPECT_EQ(TextSelection::RunLength(state, {0, 2, 0}, 0), 0);
    // A length of zero or less gives 0, not a negative run.
    EXPECT_EQ(TextSelection::RunLength(state, {0, 2, 0}, -1), 0);
    EXPECT_TRUE(TextSelection::RowInSelection(state, 0, 1));
    EXPECT_TRUE(TextSelection::RowInSelection(state, 0, 3));
    EXPECT_FALSE(TextSelection::RowInSelection(state, 0, 4));
    EXPECT_FALSE(TextSelection::RowInSelection(state, 0, 0));
    EXPECT_FALSE(TextSelection::RowInSelection(state, 1, 0));
}

}  // namespace
}  // namespace veldrin
