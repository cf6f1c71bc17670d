// The file flows that open a diary given to the program rather than chosen in the open dialog: a
// dropped file, and a backup shown read-only or restored as a new file.
#include "frame/FileCommand.h"

#include "editing/DiaryEditor.h"
#include "frame/Prompts.h"
#include "model/DiaryModel.h"
#include "model/FilePath.h"
#include "settings/SettingsStore.h"
#include "state/DiaryViewContext.h"
#include "storage/DiaryFileStorage.h"
#include "text/StringIds.h"

#include <optional>

namespace veldrin {

bool FileCommand::OpenAfterQuestion(const std::u16string& name) { return SaveChangesIfWanted() && OpenByName(name); }

std::unique_ptr<DiaryModel> FileCommand::LoadBackup(const std::u16string& backup) {
    auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    model->SetFileName(backup);
    if (model->Open() == DiaryModel::kOpenFailed) {
        prompts_.ShowError(strings::kOpenError);
        return nullptr;
    }
    model->Storage().Unlock();
    return model;
}

bool FileCommand::OpenBackup(const std::u16string& backup) {
    if (!SaveChangesIfWanted()) return false;
    std::unique_ptr<DiaryModel> model = LoadBackup(backup);
    if (!model) return false;
    ReplaceModel(std::move(model));
    context.readOnly = true;
    ShowOpenedModel();
    return true;
}

// The backup is written whole to the chosen file, which then is the diary shown, writable. The open
// diary's own file is refused: the window holds it, and its text would be gone without a word.
bool FileCommand::RestoreBackup(const std::u16string& backup) {
    if (!SaveChangesIfWanted()) return false;
    std::unique_ptr<DiaryModel> model = LoadBackup(backup);
    if (!model) return false;
    const std::optional<std::u16string> chosen = prompts_.AskSavePath(CurrentDiaryName());
    if (!chosen) return false;
    const std::u16string target = CanonicalFilePath(*chosen);
    if (target == CurrentDiaryName()) {
        prompts_.ShowError(strings::kRestoreOverOpenDiary);
        return false;
    }
    BackUpBeforeSaving(target);
    if (model->SaveAs(target, false) != DiaryModel::kSaved) {
        prompts_.ShowError(strings::kSaveError);
        return false;
    }
    ReplaceModel(std::move(model));
    context.readOnly = false;
    settings_.SetLastFile(context.model->fileName);
    ResetModel();
    return true;
}

}  // namespace veldrin
