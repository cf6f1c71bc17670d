/*
 * Keeps one printer and its page margins in step. SetPrintDefaults has to come first, since it
 * creates the printer that the two margin methods dereference. PutMarginsOnPrinter and
 * TakeMarginsFromPrinter carry the margins to the printer's page layout and back, scaling between
 * whole margin units and the layout's fractional inches or millimetres.
 */
#include "printing/PrinterState.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtMath>

namespace veldrin {
namespace {

constexpr int kHundredthsOfMillimetrePerInch = 2540;

QPageLayout::Unit LayoutUnit(MarginUnits units) {
    return units == MarginUnits::ThousandthsOfInch ? QPageLayout::Inch : QPageLayout::Millimeter;
}

// How many margin units make one unit of the page layout.
double UnitsPerLayoutUnit(MarginUnits units) { return units == MarginUnits::ThousandthsOfInch ? 1000.0 : 100.0; }

}  // namespace

PrintDefaults DefaultsFor(QLocale::MeasurementSystem system) {
    if (system == QLocale::ImperialUSSystem) return {MarginUnits::ThousandthsOfInch, {1000, 500, 500, 500}};
    return {MarginUnits::HundredthsOfMillimetre, {2500, 1250, 1250, 1250}};
}

// A metric left margin of 2500 becomes 2500 * 1000 / 2540, which is 984 thousandths of an inch.
Rect MarginsInThousandths(const Rect& margins, MarginUnits units) {
    if (units == MarginUnits::ThousandthsOfInch) return margins;
    auto convert = [](int x) { return MulDiv(x, 1000, kHundredthsOfMillimetrePerInch); };
    return {convert(margins.left), convert(margins.top), convert(margins.right), convert(margins.bottom)};
}

// Constructor and destructor are defined here because the header only declares QPrinter, and
// unique_ptr needs the complete type to delete it.
PrinterState::PrinterState() = default;
PrinterState::~PrinterState() = default;

void PrinterState::SetPrintDefaults() {
    // Returning early keeps margins that were changed after the first call.
    if (printer_) return;
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QPrinterInfo systemDefault = QPrinterInfo::defaultPrinter();
    if (systemDefault.isNull()) printer_->setOutputFormat(QPrinter::PdfFormat);
    else printer_->setPrinterName(systemDefault.printerName());
    const PrintDefaults defaults = DefaultsFor(QLocale().measurementSystem());
    marginUnits_ = defaults.units;
    pageMargins_ = defaults.margins;
}

void PrinterState::PutMarginsOnPrinter() {
    const double scale = UnitsPerLayoutUnit(marginUnits_);
    QPageLayout layout = printer_->pageLayout();
    // setMargins reads its numbers in the layout's current unit, so the unit has to be set first:
    // 1250 hundredths then go in as 12.5 millimetres.
    layout.setUnits(LayoutUnit(marginUnits_));
    layout.setMargins(QMarginsF(pageMargins_.left / scale, pageMargins_.top / scale, pageMargins_.right / scale,
                                pageMargins_.bottom / scale));
    // pageLayout() returned a copy, so the change reaches the printer only here.
    printer_->setPageLayout(layout);
}

void PrinterState::TakeMarginsFromPrinter() {
    const double scale = UnitsPerLayoutUnit(marginUnits_);
    const QMarginsF margins = printer_->pageLayout().margins(LayoutUnit(marginUnits_));
    // Rounding rather than truncating keeps a value such as 1249.9999 from losing a unit on the
    // way back.
    pageMargins_ = {qRound(margins.left() * scale), qRound(margins.top() * scale), qRound(margins.right() * scale),
                    qRound(margins.bottom() * scale)};
}

}  // namespace veldrin
