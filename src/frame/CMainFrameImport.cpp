// File > Import: another program's diary read and previewed in the Import dialog, then merged into the
// shown diary day by day with the two-way merge that conflict copies take: a day that differs keeps
// both texts, nothing here is replaced. Saving keeps the result.
#include "frame/CMainFrame.h"

#include "frame/CImportDialog.h"
#include "frame/CommandIds.h"
#include "frame/DesktopImportOptions.h"
#include "frame/DiarySync.h"
#include "import/DiaryImport.h"
#include "import/ImportError.h"
#include "merge/DiaryMerge.h"
#include "model/DiaryModel.h"
#include "model/Log.h"
#include "text/StringIds.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace veldrin {
namespace {

constexpr int kReportShownMs = 20000;

std::u16string Number(std::size_t n) { return QLocale().toString(static_cast<qulonglong>(n)).toStdU16String(); }

QString ImportReportText(const MergeReport& report, const std::u16string& sourceLabel) {
    if (!report.ChangedTarget()) return QString::fromStdU16String(ReasonText(strings::kImportNothingNew, {sourceLabel}));
    return QString::fromStdU16String(ReasonText(
        strings::kImportDone,
        {sourceLabel, Number(static_cast<std::size_t>(report.daysTaken)), Number(report.bothVersions.size())}));
}

}  // namespace

void CMainFrame::InstallImport() {
    AddCommand(commands::kFileImport, strings::kMenuImport, "import.svg", [this] { OnFileImport(); });
    if (QAction* fileMenu = menuBar()->actions().value(0); fileMenu != nullptr && fileMenu->menu() != nullptr) {
        QMenu& menu = *fileMenu->menu();
        // Beside Export, its opposite.
        if (menu.actions().contains(Action(commands::kFileExport))) menu.insertAction(Action(commands::kFileExport), Action(commands::kFileImport));
        else menu.addAction(Action(commands::kFileImport));
        connect(&menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateImportState);
    }
    connect(this, &CMainFrame::analysisModeChanged, this, &CMainFrame::UpdateImportState);
    UpdateImportState();
}

// A read-only diary takes nothing in, nor does the analysis view, which shows a copy.
void CMainFrame::UpdateImportState() {
    const bool allowed = !IsAnalysisOpen() && !m_context->readOnly;
    SetEnabled(commands::kFileImport, allowed);
    if (QAction* action = Action(commands::kFileImport)) action->setEnabled(allowed);
}

void CMainFrame::OnFileImport() {
    LogDebug("CMainFrame::OnFileImport");
    if (IsAnalysisOpen() || m_context->readOnly) return;
    // The preview counts the days both diaries have, and the merge takes every day.
    if (!m_context->model->EnsureFullyLoaded()) return;
    QWidget* owner = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    CImportDialog dialog(*m_context->model, DesktopImportOptions(), owner);
    const bool accepted = importDialog ? importDialog(dialog) : dialog.exec() == QDialog::Accepted;
    const std::unique_ptr<DiaryModel> imported = accepted ? dialog.TakeImported() : nullptr;
    if (imported) MergeImportedDiary(*imported, dialog.SourceLabel());
    FocusView();
}

void CMainFrame::MergeImportedDiary(DiaryModel& imported, const std::u16string& sourceLabel) {
    MatchThemeNames(imported, *m_context->model);
    m_sync->BeforeMerge();
    const MergeReport report = MergeDiary(*m_context->model, imported, sourceLabel);
    m_sync->AfterMerge(&report, sourceLabel);
    LogDebug("Imported $0 days, $1 with both versions, $2 themes added", report.daysTaken,
             static_cast<int>(report.bothVersions.size()), report.themesAdded);
    statusBar()->showMessage(ImportReportText(report, sourceLabel), kReportShownMs);
}

}  // namespace veldrin
