// One print of a print context: the document on the printer, the page rectangle from the margins, and
// the sheets the print formatter fills.
#pragma once

#include "platform/Geometry.h"

#include <string>

class QPrinter;

namespace veldrin {

class Desktop;
struct DiaryViewContext;

// The paper as the printer reports it, in printer pixels.
struct PrinterGeometry {
    int dpiX = 0;
    int dpiY = 0;
    int physicalWidth = 0;   // the whole sheet
    int physicalHeight = 0;
    int offsetX = 0;         // where the printer's drawing origin lies on the sheet
    int offsetY = 0;
};

PrinterGeometry GeometryOf(const QPrinter& printer);

// The page rectangle in the printer's drawing coordinates for margins in thousandths of an inch. When
// the margins leave no room below the formatter's top margin, the page keeps one pixel of it, so that
// every sheet can still take a line.
Rect PageRectFor(const Rect& margins, const PrinterGeometry& geometry);

class CDiaryPrintJob {
public:
    // margins in thousandths of an inch. printContext (with no formatter) and desktop (for the date
    // format; may be null) must outlive the job.
    CDiaryPrintJob(std::u16string documentName, QPrinter& printer, DiaryViewContext& printContext,
                   const Rect& margins, bool themeColours, const Desktop* desktop = nullptr);

    // Prints the print context; false when no document could be started on the printer.
    bool StartHelper();
    int SheetCount() const { return sheets_; }

private:
    std::u16string documentName_;
    QPrinter& printer_;
    DiaryViewContext& context_;
    Rect margins_;
    bool themeColours_;
    const Desktop* desktop_;
    int sheets_ = 0;
};

}  // namespace veldrin
