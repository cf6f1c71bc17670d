/*
 * Splits a diary over sheets of paper. PrintSheets lays out one sheet with DoRecalcView,
 * NextSheetTop works out from the formatter's last complete position where to go on, and that
 * place becomes the state's viewTop for the next round. DrawRow leaves off the line that would be
 * cut at the bottom.
 */
#include "printing/PrintFormatter.h"

#include <algorithm>

namespace veldrin {

PrintFormatter::PrintFormatter(const Rect& pageRect, Surface& target, DiaryViewContext& context, bool themeColours,
                               const Desktop* desktop)
    : ViewFormatter(pageRect, target, false, context, themeColours, desktop) {}

void PrintFormatter::DrawRow(DiaryRow& row, const Rect& textRect, const SurfaceFont& textFont, int day, int rowIndex,
                             int y, int lineStep) {
    // The comparison is strict: with bottom 1000 and lineStep 40, a line at y 959 is drawn and one
    // at 960 waits.
    const bool endsAboveBottom = y + lineStep < textRect.bottom;
    const bool opensSheet = y <= textRect.top;
    if (!endsAboveBottom && !opensSheet) return;
    ViewFormatter::DrawRow(row, textRect, textFont, day, rowIndex, y, lineStep);
}

std::optional<EditorPosition> NextSheetTop(const DiaryModel& model, const EditorPosition& top,
                                           const EditorPosition& lastComplete) {
    // When nothing on the sheet was completed, top itself counts as done, which keeps the loop in
    // PrintSheets from repeating a sheet.
    const EditorPosition done = std::max(top, lastComplete);
    if (done.day < 0 || done.day >= model.PageCount()) return std::nullopt;
    // After a header, row -1, this goes on with row 0; a day without rows falls through to the
    // next day's header.
    if (done.row + 1 < model.GetPage(done.day).RowCount()) return EditorPosition(done.day, done.row + 1, 0);
    if (done.day + 1 < model.PageCount()) return EditorPosition(done.day + 1, -1, 0);
    return std::nullopt;
}

int PrintSheets(ViewFormatter& formatter, const std::function<void()>& startNextSheet) {
    DiaryViewContext& context = formatter.Context();
    if (context.model->PageCount() == 0) return 0;
    int sheets = 0;
    while (true) {
        if (sheets > 0) startNextSheet();
        formatter.DoRecalcView();
        ++sheets;
        EditorState& state = *context.state;
        const std::optional<EditorPosition> next = NextSheetTop(*context.model, state.viewTop, formatter.LastLaidOut());
        if (!next) return sheets;
        state.viewTop = *next;
    }
}

}  // namespace veldrin
