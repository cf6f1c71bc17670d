// The diary view's side of accessibility: the caret, selection and text changes a screen reader asks
// for, and where characters are on the picture.
#include "view/CDiaryView.h"

#include "editing/CaretCommand.h"
#include "editing/CaretPosition.h"
#include "editing/DiaryEditor.h"
#include "editing/ScrollerCommand.h"
#include "editing/ViewCommand.h"
#include "layout/ViewFormatter.h"
#include "state/TextSelection.h"
#include "view/QtDesktop.h"
#include "view/ViewAccessibility.h"

#include <algorithm>

namespace veldrin {

const Desktop* CDiaryView::DesktopServices() const { return desktop_.get(); }

// The flag is set before the sync, so the sync already works with the new setting.
void CDiaryView::SetAnalysisShown(bool shown) {
    accessibility_->SetAnalysisShown(shown);
    accessibility_->Sync();
}

// A position off the screen comes to the top of the view, as going to a date does.
void CDiaryView::ShowPosition(const EditorPosition& position) {
    // A row already on screen is left where it is, so moving the caret within the visible page
    // causes no scroll.
    if (!IsRowOnScreen(context_, position.day, position.row))
        RunScrollerCommand(context_, ScrollerCommand::kScrollTo, position);
}

void CDiaryView::ScrollToPosition(const EditorPosition& position) {
    ShowPosition(position);
    Refresh();
}

// The old selection is dropped before the caret moves. What is brought into view is the caret as
// the command left it in the state, not the position passed in.
void CDiaryView::PlaceCaret(const EditorPosition& position) {
    ClearSelection();
    RunCaretCommand(context_, CaretCommand::kSetPosition, position);
    ShowPosition(context_.state->caret);
    Refresh();
}

// The two ends may come in either order: the caret goes to end as given, while the state gets the
// pair sorted. With start in row 5 and end in row 2 of the same day, the caret stands in row 2 and
// the selection runs from row 2 to row 5.
void CDiaryView::SelectRange(const EditorPosition& start, const EditorPosition& end) {
    EditorState& state = *context_.state;
    RunCaretCommand(context_, CaretCommand::kSetPosition, end);
    state.keyboardSelecting = false;
    state.selectionStart = std::min(start, end);
    state.selectionEnd = std::max(start, end);
    state.selectionActive = true;
    state.selectionDirection = EditorState::kForward;
    ShowPosition(state.caret);
    Refresh();
}

// Deletes the range through the editor's selection, then inserts at the caret. With "Good day",
// offsets 5 to 8 and the text "night", "day" is selected and deleted, then "night" goes in and the
// caret ends behind it. An empty text only deletes; equal offsets only insert.
void CDiaryView::ReplaceRange(int startOffset, int endOffset, const std::u16string& text) {
    if (context_.readOnly || context_.model->PageCount() == 0) return;
    accessibility_->BeginEdit(startOffset);
    const AccessibleText& accessible = accessibility_->Text();
    EditorState& state = *context_.state;
    TextSelection::Clear(state);
    if (startOffset < endOffset) {
        // Both offsets become positions before the deletion, because they count in the text as it
        // was.
        state.selectionStart = accessible.RangeEndAt(startOffset);
        state.selectionEnd = accessible.RangeEndAt(endOffset);
        state.selectionActive = true;
        state.selectionDirection = EditorState::kForward;
        editor_->DeleteSelection();
    } else {
        // Nothing to delete, so the caret itself has to be brought to the place where InsertText
        // will write.
        RunCaretCommand(context_, CaretCommand::kSetPosition, accessible.PositionAt(startOffset));
    }
    if (!text.empty()) {
        const EditorPosition end = editor_->InsertText(text);
        RunCaretCommand(context_, CaretCommand::kSetPosition, end);
        RunViewCommand(context_, ViewCommand::kReformatDay, state.caret.day);
    }
    ShowPosition(state.caret);
    Refresh();
}

// Looks for the placed line that holds the character and measures between its left boundary and
// the next one. A negative row marks a day's header, which has no row to compare.
QRect CDiaryView::CharacterRectOnPicture(int offset) const {
    const AccessibleText& text = accessibility_->Text();
    if (!context_.formatter || offset < 0 || offset >= text.Length()) return {};
    ViewFormatter& formatter = *context_.formatter;
    const int left = formatter.CalculateTextRect().left;
    const int day = text.DayAt(offset);
    const bool inHeader = text.IsInHeader(offset);
    const EditorPosition at = text.RangeEndAt(offset);
    for (const ViewFormatter::PlacedLine& line : formatter.PlacedLines()) {
        if (line.day != day || (line.row < 0) != inHeader || (!inHeader && line.row != at.row)) continue;
        if (inHeader) {
            const std::vector<int> extents = formatter.HeaderExtents(context_.model->GetPage(day).date);
            // With extents 0, 7, 15, index 1 gives x 7 and width 8. The last index, 2, has no next
            // boundary and gets width 1; larger offsets are held to it.
            const int index = std::min(offset - text.DayStart(day), static_cast<int>(extents.size()) - 1);
            const int next = index + 1 < static_cast<int>(extents.size()) ? extents[static_cast<std::size_t>(index) + 1]
                                                                           : extents.back() + 1;
            return {left + extents[static_cast<std::size_t>(index)], line.top,
                    std::max(1, next - extents[static_cast<std::size_t>(index)]), line.bottom - line.top};
        }
        const DiaryRow& row = context_.model->GetRow(at.day, at.row);
        const int x = row.ExtentAt(at.column);
        const int next = at.column < row.GetLength() ? row.ExtentAt(at.column + 1) : x + 1;  // a paragraph end
        return {left + x, line.top, std::max(1, next - x), std::max(1, context_.state->lineHeight)};
    }
    return {};
}

int CDiaryView::OffsetAtPicturePoint(const QPoint& point) const {
    const AccessibleText& text = accessibility_->Text();
    if (!context_.formatter) return -1;
    ViewFormatter& formatter = *context_.formatter;
    // Extents are measured from the left edge of the text, so the point is brought to the same
    // origin.
    const int x = point.x() - formatter.CalculateTextRect().left;
    // The last boundary at or left of x, among count characters.
    auto characterAt = [x](const auto& extentAt, int count) {
        // With boundaries 0, 7, 15 and count 2, x 9 gives 1. A point left of the text gives 0, one
        // far to the right gives count - 1.
        int index = 0;
        while (index + 1 < count && extentAt(index + 1) <= x) ++index;
        return index;
    };
    const DiaryModel& model = *context_.model;
    for (const ViewFormatter::PlacedLine& line : formatter.PlacedLines()) {
        // The bottom edge is excluded, so a point on the border of two touching lines belongs to
        // the lower one.
        if (point.y() < line.top || point.y() >= line.bottom) continue;
        // The layout may be older than the last edit: a line it placed may be gone.
        if (line.day >= model.PageCount() || line.row >= model.GetPage(line.day).RowCount()) return -1;
        if (line.row < 0) {
            const std::vector<int> extents = formatter.HeaderExtents(context_.model->GetPage(line.day).date);
            // The last extent only closes the last character, hence one less; a single extent
            // still counts as one character.
            const int count = std::max(1, static_cast<int>(extents.size()) - 1);
            return text.DayStart(line.day) + characterAt([&](int i) { return extents[static_cast<std::size_t>(i)]; }, count);
        }
        const DiaryRow& row = context_.model->GetRow(line.day, line.row);
        // An empty row counts as one character, so a point on it yields the row's start.
        const int count = std::max(1, row.TextLength());
        return text.OffsetOf({line.day, line.row, characterAt([&](int i) { return row.ExtentAt(i); }, count)});
    }
    return -1;
}

}  // namespace veldrin
