/*
 * Turns columns, rows and days that may be out of range into places where a caret or a view top
 * can stand, and works out which rows are on screen. The clamps settle the day first, then the
 * row, then the column, because each range depends on the choice before it. Column steps follow
 * the grapheme boundaries when they are given and fall back on surrogate pairs otherwise. The
 * on-screen functions combine the state's visible rows with the formatter's last laid-out
 * position.
 */
#include "editing/CaretPosition.h"

#include "platform/GraphemeBoundaries.h"
#include "text/Utf.h"

#include <algorithm>

namespace veldrin {
namespace {

// U+1F1E6..U+1F1FF, two of which make a flag.
bool IsRegionalIndicator(std::u16string_view text, int column) {
    const auto at = static_cast<std::size_t>(column);
    return at + 1 < text.size() && text[at] == 0xD83C && text[at + 1] >= 0xDDE6 && text[at + 1] <= 0xDDFF;
}

}  // namespace

bool SplitsSurrogatePair(std::u16string_view text, int column) {
    // Neither end of the text can split a pair, and leaving here keeps both at - 1 and at inside
    // the text.
    if (column <= 0 || column >= static_cast<int>(text.size())) return false;
    const auto at = static_cast<std::size_t>(column);
    return IsHighSurrogate(text[at - 1]) && IsLowSurrogate(text[at]);
}

int PreviousCharacterColumn(std::u16string_view text, int column, const GraphemeBoundaries* graphemes) {
    if (graphemes != nullptr && column > 0) return graphemes->Previous(text, column);
    // With one letter and then a surrogate pair, column 3 first gives 2, which splits the pair, so
    // the result is 1. Column 0 gives -1, which is why MoveLeft asks only for columns above 0.
    const int previous = column - 1;
    return SplitsSurrogatePair(text, previous) ? previous - 1 : previous;
}

int NextCharacterColumn(std::u16string_view text, int column, const GraphemeBoundaries* graphemes) {
    if (graphemes != nullptr && column < static_cast<int>(text.size())) return graphemes->Next(text, column);
    const int next = column + 1;
    return SplitsSurrogatePair(text, next) ? next + 1 : next;
}

int BackspaceColumn(std::u16string_view text, int column, const GraphemeBoundaries* graphemes) {
    const int codePoint = PreviousCharacterColumn(text, column);
    const int character = PreviousCharacterColumn(text, column, graphemes);
    // Only a character longer than its last code point can be a flag, and then each of its code
    // points must be a regional indicator. A flag before column 4 gives codePoint 2 and character
    // 0, so 0 is returned; a letter with a separate accent before column 2 fails on the letter and
    // gives 1.
    bool flag = character < codePoint;
    for (int c = character; flag && c < column; c = NextCharacterColumn(text, c)) flag = IsRegionalIndicator(text, c);
    return flag ? character : codePoint;
}

int CaretColumnInRow(const DiaryRow& row, int column, const GraphemeBoundaries* graphemes) {
    const int clamped = std::clamp(column, 0, row.EndColumn());
    const std::u16string_view text = row.Text();
    if (graphemes != nullptr) return graphemes->IsBoundary(text, clamped) ? clamped : graphemes->Previous(text, clamped);
    return SplitsSurrogatePair(text, clamped) ? clamped - 1 : clamped;
}

int RowCountOf(const DiaryModel& model, int day) {
    if (day < 0 || day >= model.PageCount()) return 0;
    return model.GetPage(day).RowCount();
}

EditorPosition ClampCaretToModel(const DiaryModel& model, const EditorPosition& caret,
                                 const GraphemeBoundaries* graphemes) {
    if (model.PageCount() == 0) return {};
    const int day = std::clamp(caret.day, 0, model.LastDay());
    const int rows = RowCountOf(model, day);
    // Without this return the row's upper limit would be -1, below its lower limit, and GetRow
    // would be asked for a row that does not exist.
    if (rows == 0) return {day, 0, 0};
    const int row = std::clamp(caret.row, 0, rows - 1);
    return {day, row, CaretColumnInRow(model.GetRow(day, row), caret.column, graphemes)};
}

EditorPosition ClampViewTopToModel(const DiaryModel& model, const EditorPosition& top) {
    if (model.PageCount() == 0) return {0, -1, 0};
    if (top.day < 0) return {0, -1, 0};
    if (top.day > model.LastDay()) return {model.LastDay(), RowCountOf(model, model.LastDay()) - 1, 0};
    // For a day without rows both limits are -1, so the header is the only choice left.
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
    // A negative row in the same day means that the layout got no further than that day's header.
    // With lastVisible at (4,0), the layout at (4,-1) and six rows in day 3, the answer becomes
    // (3,5).
    if (laidOut.row >= 0 || laidOut.day != last.day) return last;
    const int previousDay = last.day - 1;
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
