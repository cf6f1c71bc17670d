// The frame's side of encrypted diaries: File > "Set password…", "Change password…", "Remove password…"
// and the warning before an encrypted diary is exported.
#include "frame/CMainFrame.h"

#include "frame/CommandIds.h"
#include "frame/PasswordFlows.h"
#include "frame/Prompts.h"
#include "frame/RecoveryController.h"
#include "model/DiaryModel.h"
#include "storage/DiaryBackups.h"
#include "storage/DiaryFileStorage.h"
#include "text/StringIds.h"

namespace veldrin {

void CMainFrame::CreatePasswordActions() {
    using namespace commands;
    AddCommand(kSetPassword, strings::kMenuSetPassword, nullptr, [this] { RunPasswordCommand(PasswordCommand::kSet); });
    AddCommand(kChangePassword, strings::kMenuChangePassword, nullptr,
               [this] { RunPasswordCommand(PasswordCommand::kChange); });
    AddCommand(kRemovePassword, strings::kMenuRemovePassword, nullptr,
               [this] { RunPasswordCommand(PasswordCommand::kRemove); });
}

// Only the diary itself, not the analysis shown in its place, has a password to set or change.
void CMainFrame::UpdatePasswordCommands() {
    const bool diaryShown = !IsAnalysisOpen();
    SetEnabled(commands::kSetPassword, diaryShown && PasswordCommand::IsAvailable(PasswordCommand::kSet, *m_context));
    SetEnabled(commands::kChangePassword,
               diaryShown && PasswordCommand::IsAvailable(PasswordCommand::kChange, *m_context));
    SetEnabled(commands::kRemovePassword,
               diaryShown && PasswordCommand::IsAvailable(PasswordCommand::kRemove, *m_context));
}

void CMainFrame::RunPasswordCommand(int kind) {
    if (IsAnalysisOpen()) return;
    CommandExecutor::Execute(std::make_unique<PasswordCommand>(
        kind, *m_context, *m_prompts, m_settings, m_backups.get(),
        std::vector<std::string>{m_backups->Folder(), m_recovery->Store().Folder()}));
    FocusView();
}

bool CMainFrame::ConfirmUnencryptedExport() {
    return DiaryKeyOf(*DiaryContext().model) == nullptr || m_prompts->AskExportUnencrypted();
}

}  // namespace veldrin
