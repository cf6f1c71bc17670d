// The formatter of a printer page and the flow of the print context over sheets of paper.
#pragma once

#include "layout/ViewFormatter.h"

#include <functional>
#include <optional>

namespace veldrin {

// A ViewFormatter for paper. A line that does not end above the bottom of the text area is left off its
// sheet, since the next sheet prints it whole at its top; only a line that stands at the top of its sheet
// is drawn even so, because it would not fit on any sheet.
class PrintFormatter final : public ViewFormatter {
public:
    PrintFormatter(const Rect& pageRect, Surface& target, DiaryViewContext& context, bool themeColours,
                   const Desktop* desktop = nullptr);

    void DrawRow(DiaryRow& row, const Rect& textRect, const SurfaceFont& textFont, int day, int rowIndex, int y,
                 int lineStep) override;
};

// Where the sheet after one that started at top goes on: after the last thing that sheet printed
// completely, and in any case after top, so every sheet advances. Nothing when the diary is done.
std::optional<EditorPosition> NextSheetTop(const DiaryModel& model, const EditorPosition& top,
                                           const EditorPosition& lastComplete);

// Prints the formatter's context from its view top to the end, one DoRecalcView a sheet; startNextSheet
// runs between two sheets. Returns the number of sheets.
int PrintSheets(ViewFormatter& formatter, const std::function<void()>& startNextSheet);

}  // namespace veldrin
