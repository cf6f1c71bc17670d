// File > Export: the diary, a range of its days or what the analysis view shows, written as Markdown,
// HTML or plain text. The diary itself is only read.
#include "frame/CMainFrame.h"

#include "export/DiaryExport.h"
#include "frame/CExportDialog.h"
#include "frame/ExportNotice.h"
#include "frame/ExportRequest.h"
#include "frame/Prompts.h"
#include "frame/QtPrompts.h"
#include "model/DiaryModel.h"
#include "model/Log.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "text/Utf.h"
#include "view/QtDesktop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>

namespace veldrin {
namespace {

// The diary's file name without ".dry"; "New Diary" for a diary never saved.
std::u16string DiaryTitle(const DiaryModel& diary) {
    if (!diary.hasFileName) return ResourceString(strings::kNewDiary).Text();
    // Only the last suffix is cut off: "trip.north.dry" gives "trip.north".
    return QFileInfo(QString::fromStdU16String(diary.fileName)).completeBaseName().toStdU16String();
}

// Beside the diary (else in the documents folder), named like it, with the format's suffix.
std::u16string SuggestedExportPath(const DiaryModel& diary, ExportFormat format) {
    const QString folder = QtPrompts::StartFolder(diary.hasFileName ? diary.fileName : std::u16string());
    const QString name = QString::fromStdU16String(DiaryTitle(diary)) + QLatin1Char('.') +
                         QLatin1String(ExportFileSuffix(format));
    return QDir(folder).filePath(name).toStdU16String();
}

}  // namespace

bool CMainFrame::AskExportRequest(ExportRequest& request) {
    // When exportDialog is set, it answers in place of the dialog and its result is passed on as
    // it stands.
    if (exportDialog) return exportDialog(request);
    // The active window owns the dialog; the frame does so only when the application has no active
    // window.
    QWidget* owner = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    CExportDialog dialog(request, *DiaryContext().model, owner);
    return dialog.exec() == QDialog::Accepted;
}

void CMainFrame::OnFileExport() {
    LogDebug("CMainFrame::OnFileExport");
    DiaryContext().model->EnsureFullyLoaded();
    const DiaryModel& diary = *DiaryContext().model;
    ExportRequest request;
    request.analysisShown = IsAnalysisOpen();
    request.scope = request.analysisShown ? ExportRequest::Scope::AnalysisView : ExportRequest::Scope::WholeDiary;
    request.from = diary.GetFirstDate();
    request.to = diary.GetLastDate();
    request.format = m_exportformat;
    if (!AskExportRequest(request)) {
        FocusView();
        return;
    }
    m_exportformat = request.format;
    if (!ConfirmUnencryptedExport()) {
        FocusView();
        return;
    }
    const std::optional<std::u16string> path = m_prompts->AskExportPath(
        SuggestedExportPath(diary, request.format), ExportFormatTextId(request.format), ExportFileSuffix(request.format));
    if (!path) {
        FocusView();
        return;
    }

    // A range picked backwards means the same days.
    DiaryModel range(nullptr);
    const DiaryModel* exported = &diary;
    if (request.scope == ExportRequest::Scope::DateRange) {
        range.Reset(false, false);
        diary.CopyDateRange(range, std::min(request.from, request.to), std::max(request.from, request.to));
        exported = &range;
    } else if (request.scope == ExportRequest::Scope::AnalysisView && IsAnalysisOpen()) {
        exported = m_context->model.get();
    }

    const QtDesktop desktop;
    ExportOptions options;
    options.format = request.format;
    options.title = DiaryTitle(diary);
    options.dateText = [&desktop](const CalendarDate& date) { return desktop.ShortDate(date); };
    options.language = std::string(LanguageCode(UiLanguage()));
    std::string error;
    if (!WriteExportFile(Utf16ToUtf8(*path), ExportDiary(*exported, options), error)) {
        LogError("Export to \"$0\" failed: $1", Utf16ToUtf8(*path), error);
        m_prompts->ShowError(strings::kExportError);
    } else {
        ShowExportNotice(*path);
    }
    FocusView();
}

CExportNotice& CMainFrame::ExportNotice() {
    if (m_exportNotice == nullptr) {
        m_exportNotice = new CExportNotice(statusBar());
        statusBar()->addWidget(m_exportNotice, 1);
        statusBar()->hide();
        // The status bar is there for the notice alone: it goes with it.
        connect(&m_exportNotice->CloseButton(), &QToolButton::clicked, statusBar(), &QStatusBar::hide);
    }
    return *m_exportNotice;
}

void CMainFrame::ShowExportNotice(const std::u16string& path) {
    ExportNotice().Show(QFile::decodeName(QByteArray::fromStdString(FileNameToBytes(path))));
    statusBar()->show();
}

}  // namespace veldrin
