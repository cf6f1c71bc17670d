/*
 * Clamping runs day first, then row, then column, because each limit depends on the level above
 * it. Column steps and limits all go through SplitsSurrogatePair, so a caret does not come to rest
 * inside a character. The screen tests take firstVisible and lastVisible from the editor state and
 * correct the last one with what the formatter last laid out, so they answer for the latest layout
 * and not for edits made since.
 */
#include "editing/CaretPosition.h"

#include "text/Utf.h"

#include <algorithm>

namespace veldrin {

bool SplitsSurrogatePair(std::u16string_view text, int column) {
    // At column 0 or at the text's end one neighbour is missing, so this test also guards both
    // index reads below.
    if (column <= 0 || column >= static_cast<int>(text.size())) return false;
    const auto at = static_cast<std::size_t>(column);
    return IsHighSurrogate(text[at - 1]) && IsLowSurrogate(text[at]);
}

// With a pair at columns 2 and 3, column 4 steps to 3, which splits the pair, and so to 2. There
// is no lower limit: column 0 gives -1.
int PreviousCharacterColumn(std::u16string_view text, int column) {
    const int previous = column - 1;
    return SplitsSurrogatePair(text, previous) ? previous - 1 : previous;
}

int NextCharacterColumn(std::u16string_view text, int column) {
    const int next = column + 1;
    return SplitsSurrogatePair(text, next) ? next + 1 : next;
}

int CaretColumnInRow(const DiaryRow& row, int column) {
    const int clamped = std::clamp(column, 0, row.EndColumn());
    return SplitsSurrogatePair(row.Text(), clamped) ? clamped - 1 : clamped;
}

int RowCountOf(const DiaryModel& model, int day) {
    if (day < 0 || day >= model.PageCount()) return 0;
    return model.GetPage(day).RowCount();
}

EditorPosition ClampCaretToModel(const DiaryModel& model, const EditorPosition& caret) {
    if (model.PageCount() == 0) return {};
    const int day = std::clamp(caret.day, 0, model.LastDay());
    const int rows = RowCountOf(model, day);
    // A day without rows still gives row 0, so the result does not prove that the row exists.
    if (rows == 0) return {day, 0, 0};
    const int row = std::clamp(caret.row, 0, rows - 1);
    return {day, row, CaretColumnInRow(model.GetRow(day, row), caret.column)};
}

EditorPosition ClampViewTopToModel(const DiaryModel& model, const EditorPosition& top) {
    if (model.PageCount() == 0) return {0, -1, 0};
    if (top.day < 0) return {0, -1, 0};
    if (top.day > model.LastDay()) return {model.LastDay(), RowCountOf(model, model.LastDay()) - 1, 0};
    return {top.day, std::clamp(top.row, -1, RowCountOf(model, top.day) - 1), 0};
}

}  // namespace veldrin

#include "state/DiaryViewContext.h"
#include "layout/ViewFormatter.h"

namespace veldrin {

EditorPosition LastRowOnScreen(const DiaryViewContext& context) {
    const EditorState& state = *context.state;
    EditorPosition last = state.lastVisible;
    if (!context.formatter) return last;
    const EditorPosition& laidOut = context.formatter->LastLaidOut();
    if (laidOut.row >= 0 || laidOut.day != last.day) return last;
    const int previousDay = last.day - 1;
    // With no earlier row to name, the first visible row also serves as the last.
    if (previousDay < state.firstVisible.day || RowCountOf(*context.model, previousDay) == 0) return state.firstVisible;
    return {previousDay, RowCountOf(*context.model, previousDay) - 1, 0};
}

bool IsRowOnScreen(const DiaryViewContext& context, int day, int row) {
    const EditorState& state = *context.state;
    const EditorPosition last = LastRowOnScreen(context);
    return !RowBefore(day, row, state.firstVisible.day, state.firstVisible.row) &&
           !RowBefore(last.day, last.row, day, row);
}

}  // namespace veldrin
