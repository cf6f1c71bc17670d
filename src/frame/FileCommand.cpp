#include "frame/FileCommand.h"

#include "app/SettingsStore.h"
#include "text/StringIds.h"
#include "state/DiaryViewContext.h"
#include "editing/DiaryEditor.h"
#include "editing/EditorCommand.h"
#include "editing/RestOfLoad.h"
#include "frame/Prompts.h"
#include "model/DiaryModel.h"
#include "model/Log.h"
#include "storage/DiaryBackups.h"
#include "storage/DiaryFileStorage.h"

#include <optional>

namespace veldrin {

FileCommand::FileCommand(int kind, DiaryViewContext& context, Prompts& prompts, SettingsStore& settings,
                         std::u16string path, DiaryBackups* backups)
    : kind(kind), path(std::move(path)), context(context), prompts_(prompts), settings_(settings), backups_(backups) {}

bool FileCommand::Execute() {
    LogDebug("FileCommand::Execute kind=$0", kind);
    switch (kind) {
    case kNew: return New();
    case kOpen: return Open();
    case kOpenByName: return OpenByName(path);
    case kSave: return Save();
    case kSaveAs: return SaveAs();
    case kCloseCheck: return CloseCheck();
    case kOpenLastFile: return OpenLastFile();
    case kAbandonLoad: return AbandonLoad();
    default: return false;
    }
}

bool FileCommand::SaveChangesIfWanted() {
    if (!context.model->modified) return true;
    switch (prompts_.AskSaveChanges()) {
    case SaveChangesAnswer::Yes: return Save();
    case SaveChangesAnswer::No: return true;
    case SaveChangesAnswer::Cancel: break;
    }
    return false;
}

// The read-only flag stays: a new diary made while a read-only one is shown is read-only too.
bool FileCommand::New() {
    if (!SaveChangesIfWanted()) return false;
    auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    model->Reset(true, true);
    ReplaceModel(std::move(model));
    ResetModel();
    return true;
}

bool FileCommand::Open() {
    if (!SaveChangesIfWanted()) return false;
    const std::optional<std::u16string> chosen = prompts_.AskOpenPath(CurrentDiaryName());
    return chosen && OpenByName(*chosen);
}

bool FileCommand::OpenByName(const std::u16string& name) {
    auto ownedStorage = std::make_unique<DiaryFileStorage>();
    DiaryFileStorage& storage = *ownedStorage;
    auto model = std::make_unique<DiaryModel>(std::move(ownedStorage));
    model->SetFileName(name);
    // The window is in use once the days it opens on are read; the rest follows.
    int result = model->Open(DiaryModel::LoadOrder::kShownDaysFirst);
    // Only a diary that loaded takes the lock over: a failed open leaves the current diary as it was.
    if (result == DiaryModel::kOpenReadOnly && TakeOverOwnLock(storage, model->fileName))
        result = DiaryModel::kOpenWritable;
    if (result == DiaryModel::kOpenReadOnly) {
        prompts_.ShowError(strings::kReadOnlyNotice);
    } else if (result != DiaryModel::kOpenWritable) {
        prompts_.ShowError(strings::kOpenError);
        return false;
    }
    ReplaceModel(std::move(model));
    context.readOnly = result == DiaryModel::kOpenReadOnly;
    ShowOpenedModel();
    return true;
}

std::u16string FileCommand::CurrentDiaryName() const {
    const DiaryModel* model = context.model.get();
    return model != nullptr && model->hasFileName ? model->fileName : std::u16string();
}

bool FileCommand::TakeOverOwnLock(DiaryFileStorage& receiver, const std::u16string& fileName) {
    if (!context.model) return false;
    auto* current = dynamic_cast<DiaryFileStorage*>(&context.model->Storage());
    return current != nullptr && current->HoldsLockFor(fileName) && current->HandOverLockTo(receiver);
}

bool FileCommand::OpenLastFile() {
    std::u16string name;
    return settings_.GetLastFile(name) && OpenByName(name);
}

// A read-only diary is never written under its own name: once the instance that holds it has saved its
// work, this stale copy would overwrite it. Reached through the save question's Yes, the refusal is
// reported as a failed save, so the flow that asked stops and nothing is lost unasked.
bool FileCommand::Save() {
    if (context.readOnly) {
        prompts_.ShowError(strings::kSaveError);
        return false;
    }
    DiaryModel& model = *context.model;
    if (!model.hasFileName) return SaveAs();
    BackUpBeforeSaving(model.fileName);
    if (model.SaveAs(model.fileName, true) != DiaryModel::kSaved) {
        prompts_.ShowError(strings::kSaveError);
        return false;
    }
    settings_.SetLastFile(model.fileName);
    ResetModel();
    return true;
}

// Allowed while read-only: the copy goes to another file and the window stays read-only.
bool FileCommand::SaveAs() {
    const std::optional<std::u16string> chosen = prompts_.AskSavePath(CurrentDiaryName());
    if (!chosen) return false;
    DiaryModel& model = *context.model;
    BackUpBeforeSaving(*chosen);
    if (model.SaveAs(*chosen, false) != DiaryModel::kSaved) {
        prompts_.ShowError(strings::kSaveError);
        return false;
    }
    settings_.SetLastFile(model.fileName);
    ResetModel();
    return true;
}

bool FileCommand::AbandonLoad() {
    prompts_.ShowError(strings::kOpenError);
    auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    model->Reset(true, true);
    ReplaceModel(std::move(model));
    ResetModel();
    return true;
}

// After No the diary is about to close unsaved: its flags are cleared so that nothing asks again.
bool FileCommand::CloseCheck() {
    if (!context.model->modified) return true;
    if (!SaveChangesIfWanted()) return false;
    ResetModel();
    return true;
}

// The previous model goes with its storage, which lets go of its file and lock.
void FileCommand::ReplaceModel(std::unique_ptr<DiaryModel> model) {
    context.model = std::move(model);
    FollowRestOfLoad(context);
    if (backups_) backups_->StartSession();
}

// A copy that cannot be made is logged by the backups and never stops the save.
void FileCommand::BackUpBeforeSaving(const std::u16string& target) {
    if (backups_) backups_->BeforeOverwrite(target);
}

// A diary just loaded is unmodified as it stands; the days its load had to mend stay marked for
// writing, so that the next save stores them in the program's own form.
void FileCommand::ShowOpenedModel() {
    if (context.editor != nullptr) context.editor->UpdateTitle();
}

void FileCommand::ResetModel() {
    // Without a view there is no editor to run the command; the flags are cleared all the same.
    if (!RunEditorCommand(context, EditorCommand::kModelReset)) context.model->ClearModified();
}

bool RunFileCommand(int kind, DiaryViewContext& context, Prompts& prompts, SettingsStore& settings,
                    const std::u16string& path, DiaryBackups* backups) {
    return CommandExecutor::Execute(std::make_unique<FileCommand>(kind, context, prompts, settings, path, backups));
}

}  // namespace veldrin
