// The main window's printing: the printer state, kept from its first use until the program ends, and
// the page-setup and print flows that work on it. The dialogs are shown through replaceable functions,
// so that tests can answer them in the user's place.
#pragma once

#include <functional>
#include <memory>

class QPageSetupDialog;
class QWidget;

namespace veldrin {

class CDiaryPrintDialogEx;
class PrinterState;
struct DiaryViewContext;

class FramePrinting {
public:
    FramePrinting();
    ~FramePrinting();
    FramePrinting(const FramePrinting&) = delete;
    FramePrinting& operator=(const FramePrinting&) = delete;

    // Show the dialog and tell whether the user confirmed it; both run the dialog's exec() by default.
    std::function<bool(QPageSetupDialog&)> runPageSetupDialog;
    std::function<bool(CDiaryPrintDialogEx&)> runPrintDialog;

    PrinterState& State() { return *state_; }

    // The page-setup flow: the margins in the locale's unit, taken back when the user confirms. owner is
    // the dialog's parent; the active window when null. True when confirmed.
    bool PageSetup(QWidget* owner);
    // The print flow on the context shown: the print dialog, then the chosen days or text on the printer
    // within the margins the dialog showed last (its properties may change them; they stay the page
    // setup's margins). True when something was printed.
    bool Print(QWidget* owner, const DiaryViewContext& context);

private:
    std::unique_ptr<PrinterState> state_;
};

}  // namespace veldrin
