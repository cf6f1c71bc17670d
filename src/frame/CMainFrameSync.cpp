// The frame's side of keeping one diary on several computers: the watch over the diary file on disk,
// the status bar that tells what it did, and File > "Merge diary...".
#include "frame/CMainFrame.h"

#include "editing/DiaryEditor.h"
#include "frame/CommandIds.h"
#include "frame/DiarySync.h"
#include "frame/FileCommand.h"
#include "model/Log.h"
#include "text/StringIds.h"
#include "view/CDiaryView.h"

#include <QStatusBar>

namespace veldrin {
namespace {

constexpr int kStatusShownMs = 15000;

}  // namespace

void CMainFrame::CreateSync() {
    DiarySync::Hooks hooks;
    hooks.diary = [this]() -> DiaryViewContext* { return IsAnalysisOpen() ? nullptr : m_context.get(); };
    hooks.runFileCommand = [this](int kind) {
        return RunFileCommand(kind, *m_context, *m_prompts, m_settings, {}, m_backups.get(), m_sync.get());
    };
    hooks.diaryReplaced = [this] { ShowDiaryFromDisk(); };
    hooks.goToDate = [this](const DayDate& date) {
        if (IsAnalysisOpen()) return;
        m_view->GoToDate(date);
        FocusView();
    };
    hooks.showStatus = [this](const QString& text) { statusBar()->showMessage(text, kStatusShownMs); };
    m_sync = std::make_unique<DiarySync>(std::move(hooks), *m_prompts, *m_backups);
    statusBar()->setObjectName(QStringLiteral("status"));
}

void CMainFrame::AddSyncCommands() {
    AddCommand(commands::kFileMergeDiary, strings::kMenuMergeDiary, nullptr, [this] { OnFileMergeDiary(); });
}

void CMainFrame::OnFileMergeDiary() {
    LogDebug("CMainFrame::OnFileMergeDiary");
    m_sync->MergeDiaryFile();
    FocusView();
}

// The days and themes came from the file: laid out again where the view stood, the palette filled anew.
void CMainFrame::ShowDiaryFromDisk() {
    emit paletteRefillRequested();
    if (!m_context->model->keyGroups.count(m_context->state->markTheme)) ResetMarkTheme();
    m_view->ForceRecalcView();
    m_view->Refresh();
    m_view->Editor().UpdateTitle();
}

}  // namespace veldrin
