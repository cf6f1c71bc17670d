/*
 * Prints a prepared context on a QPrinter. StartHelper opens the document, turns the printer's
 * geometry and the margins into a page rectangle, and lets a PrintFormatter fill the sheets
 * through a surface over the painter. The formatter sits in the context only while the sheets are
 * drawn, because it refers to a surface that is local to that step.
 */
#include "printing/CDiaryPrintJob.h"

#include "state/DiaryViewContext.h"
#include "model/Log.h"
#include "printing/PrintFormatter.h"
#include "view/QtSurface.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace veldrin {
namespace {

// The print context's formatter draws on a surface that ends with the job: it goes first.
class PrintFormatterInstalled {
public:
    PrintFormatterInstalled(DiaryViewContext& context, std::unique_ptr<ViewFormatter> formatter) : context_(context) {
        context_.formatter = std::move(formatter);
    }
    // Leaves the context without a formatter, also when drawing ends in an exception.
    ~PrintFormatterInstalled() { context_.formatter.reset(); }
    PrintFormatterInstalled(const PrintFormatterInstalled&) = delete;
    PrintFormatterInstalled& operator=(const PrintFormatterInstalled&) = delete;

private:
    DiaryViewContext& context_;
};

}  // namespace

PrinterGeometry GeometryOf(const QPrinter& printer) {
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    return {printer.logicalDpiX(), printer.logicalDpiY(), paper.width(),           paper.height(),
            page.left() - paper.left(), page.top() - paper.top()};
}

// Margins count from the sheet's edge but drawing starts at the printer's origin, so the offset
// comes off all four sides. At 600 dpi with an offset of 100, a left margin of 1000 gives 600 -
// 100 = 500; on a sheet 5100 wide, the same right margin gives 5100 - 600 - 100 = 4400.
Rect PageRectFor(const Rect& margins, const PrinterGeometry& g) {
    Rect page;
    page.left = MulDiv(margins.left, g.dpiX, 1000) - g.offsetX;
    page.top = MulDiv(margins.top, g.dpiY, 1000) - g.offsetY;
    page.right = g.physicalWidth - MulDiv(margins.right, g.dpiX, 1000) - g.offsetX;
    page.bottom = g.physicalHeight - MulDiv(margins.bottom, g.dpiY, 1000) - g.offsetY;
    const int textTop = page.top + PointsToPixels(ViewFormatter::kTopMarginPoints, g.dpiY);
    page.bottom = std::max(page.bottom, textTop + 1);
    return page;
}

CDiaryPrintJob::CDiaryPrintJob(std::u16string documentName, QPrinter& printer, DiaryViewContext& printContext,
                               const Rect& margins, bool themeColours, const Desktop* desktop)
    : documentName_(std::move(documentName)),
      printer_(printer),
      context_(printContext),
      margins_(margins),
      themeColours_(themeColours),
      desktop_(desktop) {}

bool CDiaryPrintJob::StartHelper() {
    // Cleared first, so that a failed start doesn't report the sheets of an earlier run.
    sheets_ = 0;
    // The name must be set before begin, which starts the document.
    printer_.setDocName(QString::fromStdU16String(documentName_));
    QPainter painter;
    if (!painter.begin(&printer_)) return false;

    const PrinterGeometry geometry = GeometryOf(printer_);
    LogDebug("CDiaryPrintJob::StartHelper: printer params width=$0, height=$1, ofsx=$2, ofsy=$3",
             geometry.physicalWidth, geometry.physicalHeight, geometry.offsetX, geometry.offsetY);
    LogDebug("CDiaryPrintJob::StartHelper: rcMargins left=$0, top=$1, right=$2, bottom=$3", margins_.left, margins_.top,
             margins_.right, margins_.bottom);
    const Rect page = PageRectFor(margins_, geometry);
    LogDebug("CDiaryPrintJob::StartHelper: rcPage left=$0, top=$1, right=$2, bottom=$3", page.left, page.top, page.right,
             page.bottom);

    {
        // The order of these two matters: locals are destroyed in reverse, so the formatter goes
        // before the surface it draws on, and both are gone before painter.end().
        QtSurface surface(painter);
        PrintFormatterInstalled installed(
            context_, std::make_unique<PrintFormatter>(page, surface, context_, themeColours_, desktop_));
        // The painter stays active across newPage, so the same surface and formatter serve all
        // sheets.
        sheets_ = PrintSheets(*context_.formatter, [this] { printer_.newPage(); });
    }
    painter.end();
    return true;
}

}  // namespace veldrin
