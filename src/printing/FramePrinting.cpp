#include "printing/FramePrinting.h"

#include "state/DiaryViewContext.h"
#include "printing/CDiaryPrintDialogEx.h"
#include "printing/PrintFlow.h"
#include "printing/PrinterState.h"
#include "view/QtDesktop.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>

namespace veldrin {
namespace {

QWidget* DialogOwner(QWidget* owner) { return owner ? owner : QApplication::activeWindow(); }

// A PDF printer without a file proposes one named after the document, in the home folder.
void ProposeOutputFile(QPrinter& printer, const QString& documentName) {
    if (printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty()) return;
    const QString base = QFileInfo(documentName).completeBaseName();
    printer.setOutputFileName(QDir::home().filePath(base + QStringLiteral(".pdf")));
}

}  // namespace

FramePrinting::FramePrinting()
    : runPageSetupDialog([](QPageSetupDialog& dialog) { return dialog.exec() == QDialog::Accepted; }),
      runPrintDialog([](CDiaryPrintDialogEx& dialog) { return dialog.exec() == QDialog::Accepted; }),
      state_(std::make_unique<PrinterState>()) {}

FramePrinting::~FramePrinting() = default;

bool FramePrinting::PageSetup(QWidget* owner) {
    state_->SetPrintDefaults();
    state_->PutMarginsOnPrinter();
    QPageSetupDialog dialog(&state_->Printer(), DialogOwner(owner));
    if (!runPageSetupDialog(dialog)) return false;
    state_->TakeMarginsFromPrinter();
    return true;
}

bool FramePrinting::Print(QWidget* owner, const DiaryViewContext& context) {
    // Its range of dates and its pages take every day.
    context.model->EnsureFullyLoaded();
    state_->SetPrintDefaults();
    state_->PutMarginsOnPrinter();
    QPrinter& printer = state_->Printer();
    const QString documentName = QString::fromStdU16String(PrintDocumentName(*context.model));
    printer.setDocName(documentName);
    ProposeOutputFile(printer, documentName);
    CDiaryPrintDialogEx dialog(context, &printer, DialogOwner(owner));
    if (!runPrintDialog(dialog)) return false;
    // The dialog's "Properties" edit the same margins as the page setup: what they show is what prints,
    // and the page setup shows it next time.
    state_->TakeMarginsFromPrinter();
    const QtDesktop desktop;
    return PrintDiary(printer, state_->JobMargins(), context, dialog.Choices(), &desktop);
}

}  // namespace veldrin
