#include "printing/FramePrinting.h"

#include "state/DiaryViewContext.h"
#include "printing/CDiaryPrintDialogEx.h"
#include "printing/PrintFlow.h"
#include "printing/PrinterState.h"
#include "view/QtDesktop.h"
#include "view/StartFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>

namespace veldrin {
namespace {

QWidget* DialogOwner(QWidget* owner) { return owner ? owner : QApplication::activeWindow(); }

// A PDF named after the diary, beside it or in the documents folder.
QString ProposedPdfFile(const DiaryModel& diary) {
    const std::u16string fileName = diary.hasFileName ? diary.fileName : std::u16string();
    const QString base = QFileInfo(QString::fromStdU16String(PrintDocumentName(diary))).completeBaseName();
    return QDir(StartFolderFor(fileName)).filePath(base + QStringLiteral(".pdf"));
}

// Printing to a file without a name of the user's proposes ProposedPdfFile: at once on a PDF printer,
// in the dialog's "Print to File (PDF)" when there are system printers (Qt would join the home folder
// with the whole document name there).
void ProposeOutputFile(QPrinter& printer, CDiaryPrintDialogEx& dialog, const QString& file) {
    if (!printer.outputFileName().isEmpty()) return;
    if (printer.outputFormat() == QPrinter::PdfFormat) printer.setOutputFileName(file);
    dialog.SetOutputFileField(file);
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
    CDiaryPrintDialogEx dialog(context, &printer, DialogOwner(owner));
    ProposeOutputFile(printer, dialog, ProposedPdfFile(*context.model));
    if (!runPrintDialog(dialog)) return false;
    // The dialog's "Properties" edit the same margins as the page setup: what they show is what prints,
    // and the page setup shows it next time.
    state_->TakeMarginsFromPrinter();
    const QtDesktop desktop;
    return PrintDiary(printer, state_->JobMargins(), context, dialog.Choices(), &desktop);
}

}  // namespace veldrin
