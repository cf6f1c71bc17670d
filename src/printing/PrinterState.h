// The printer and the page margins, kept by the main window from the first page setup or print until
// the program ends. Margins are distances from the paper's edges in the unit of the user's measurement
// system: thousandths of an inch in the U.S., hundredths of a millimetre elsewhere.
#pragma once

#include "platform/Geometry.h"

#include <QLocale>

#include <memory>

class QPrinter;

namespace veldrin {

enum class MarginUnits {
    ThousandthsOfInch = 4,
    HundredthsOfMillimetre = 8,
};

struct PrintDefaults {
    MarginUnits units = MarginUnits::ThousandthsOfInch;
    Rect margins;  // left, top, right, bottom
};

// The margins a first page setup starts from, by measurement system.
PrintDefaults DefaultsFor(QLocale::MeasurementSystem system);

// margins in units as thousandths of an inch.
Rect MarginsInThousandths(const Rect& margins, MarginUnits units);

class PrinterState {
public:
    PrinterState();
    ~PrinterState();
    PrinterState(const PrinterState&) = delete;
    PrinterState& operator=(const PrinterState&) = delete;

    // Opens the system's default printer (a PDF file when the machine has none) and takes the margins
    // of the default locale's measurement system; only the first call does anything.
    void SetPrintDefaults();
    bool PrintDefaultsSet() const { return printer_ != nullptr; }

    // Valid once the defaults are set.
    QPrinter& Printer() { return *printer_; }

    const Rect& PageMargins() const { return pageMargins_; }
    MarginUnits Units() const { return marginUnits_; }
    void SetPageMargins(const Rect& margins) { pageMargins_ = margins; }
    // The margins a print job works with.
    Rect JobMargins() const { return MarginsInThousandths(pageMargins_, marginUnits_); }

    // Gives the printer's page layout the margins in their own unit, as the dialogs show them.
    void PutMarginsOnPrinter();
    // Takes the margins back from the printer's page layout, converted to their unit.
    void TakeMarginsFromPrinter();

private:
    std::unique_ptr<QPrinter> printer_;
    Rect pageMargins_;
    MarginUnits marginUnits_ = MarginUnits::ThousandthsOfInch;
};

}  // namespace veldrin
