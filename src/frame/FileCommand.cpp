#include "frame/FileCommand.h"

#include "settings/SettingsStore.h"
#include "text/StringIds.h"
#include "state/DiaryViewContext.h"
#include "editing/DiaryEditor.h"
#include "editing/EditorCommand.h"
#include "editing/RestOfLoad.h"
#include "frame/CopyLabel.h"
#include "frame/MergeListener.h"
#include "frame/PasswordFlows.h"
#include "frame/Prompts.h"
#include "frame/RecoveryController.h"
#include "model/DiaryModel.h"
#include "model/FilePath.h"
#include "model/Log.h"
#include "storage/DiaryBackups.h"
#include "storage/DiaryFileStorage.h"
#include "sync/DiaryCopies.h"
#include "text/ResourceString.h"
#include "text/Utf.h"

#include <optional>

namespace veldrin {

FileCommand::FileCommand(int kind, DiaryViewContext& context, Prompts& prompts, SettingsStore& settings,
                         std::u16string path, DiaryBackups* backups, MergeListener* merges)
    : kind(kind),
      path(std::move(path)),
      context(context),
      prompts_(prompts),
      settings_(settings),
      backups_(backups),
      merges_(merges) {}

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
    case kOpenAfterQuestion: return OpenAfterQuestion(path);
    case kOpenBackup: return OpenBackup(path);
    case kRestoreBackup: return RestoreBackup(path);
    case kReload: return Reload();
    case kOverwrite: return Overwrite();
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
    if (!AskPasswordIfEncrypted(name, prompts_, storage)) return false;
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
        ShowOpenFailure(prompts_, storage);
        return false;
    }
    ReplaceModel(std::move(model));
    context.readOnly = result == DiaryModel::kOpenReadOnly;
    ShowOpenedModel();
    ShowHeldElsewhere(*context.model);
    return true;
}

void FileCommand::ShowHeldElsewhere(DiaryModel& model) {
    const auto* storage = dynamic_cast<const DiaryFileStorage*>(&model.Storage());
    if (storage == nullptr || !storage->LockHeldElsewhere()) return;
    const LockHolder& holder = *storage->LockHeldElsewhere();
    std::u16string text = ResourceString(strings::kOpenElsewhereNotice).Text();
    if (const auto at = text.find(u"%1"); at != std::u16string::npos) text.replace(at, 2, FileNameFromBytes(holder.host));
    if (const auto at = text.find(u"%2"); at != std::u16string::npos)
        text.replace(at, 2, RecoveryController::ChangesTimeText(holder.since));
    prompts_.ShowInformationText(text);
}

// The diary's file read again in place of the diary: the lock stays held throughout, a read-only diary
// stays read-only, and nothing is asked or shown. A file that cannot be read leaves the diary as it was.
bool FileCommand::Reload() {
    if (!context.model || !context.model->hasFileName) return false;
    auto ownedStorage = std::make_unique<DiaryFileStorage>();
    DiaryFileStorage& storage = *ownedStorage;
    // An encrypted diary keeps its key; a password changed on the other computer is asked for.
    storage.SetKey(DiaryKeyOf(*context.model));
    if (!storage.Key() && !AskPasswordIfEncrypted(context.model->fileName, prompts_, storage)) return false;
    auto model = std::make_unique<DiaryModel>(std::move(ownedStorage));
    model->SetFileName(context.model->fileName);
    int result = model->Open();
    if (result == DiaryModel::kOpenFailed && storage.LastLoadProblem().kind == EncryptedLoadProblem::Kind::WrongKey) {
        storage.SetKey(nullptr);
        if (!AskPasswordIfEncrypted(context.model->fileName, prompts_, storage)) return false;
        result = model->Open();
    }
    if (result == DiaryModel::kOpenReadOnly && TakeOverOwnLock(storage, model->fileName))
        result = DiaryModel::kOpenWritable;
    if (result == DiaryModel::kOpenFailed) return false;
    ReplaceModel(std::move(model));
    context.readOnly = context.readOnly || result == DiaryModel::kOpenReadOnly;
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
    // What the file held is known once every day of it is in.
    if (!model.EnsureFullyLoaded()) {
        prompts_.ShowError(strings::kSaveError);
        return false;
    }
    const auto* storage = dynamic_cast<const DiaryFileStorage*>(&model.Storage());
    if (storage != nullptr && storage->FileChangedOnDisk(model)) return SaveOverChangedFile();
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

// Another program (a sync tool bringing another computer's save) wrote the file since this diary was
// loaded or saved: writing over it silently would lose what it holds.
bool FileCommand::SaveOverChangedFile() {
    switch (prompts_.AskChangedOnDisk()) {
    case ChangedOnDiskAnswer::Merge: return MergeAndSave();
    case ChangedOnDiskAnswer::SaveAs: return SaveAs();
    case ChangedOnDiskAnswer::Overwrite: return Overwrite();
    case ChangedOnDiskAnswer::Cancel: break;
    }
    return false;
}

// The other version is backed up first, whatever was backed up before: it is someone's work.
bool FileCommand::MergeAndSave() {
    DiaryModel& model = *context.model;
    if (backups_) backups_->CopyNow(model.fileName);
    const std::u16string label = DiskCopyLabel(model.fileName);
    if (merges_) merges_->BeforeMerge();
    bool saved = false;
    const std::optional<MergeReport> report = MergeWithDiskAndSave(model, label, saved);
    if (report && saved) {
        settings_.SetLastFile(model.fileName);
        ResetModel();
    } else if (context.editor) {
        context.editor->UpdateTitle();
    }
    if (merges_) merges_->AfterMerge(report ? &*report : nullptr, label);
    if (!report) prompts_.ShowError(strings::kMergeReadError);
    else if (!saved) prompts_.ShowError(strings::kSaveError);
    return report && saved;
}

bool FileCommand::Overwrite() {
    if (context.readOnly) {
        prompts_.ShowError(strings::kSaveError);
        return false;
    }
    DiaryModel& model = *context.model;
    if (backups_) backups_->CopyNow(model.fileName);
    if (model.SaveAs(model.fileName, false) != DiaryModel::kSaved) {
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
    if (!backups_) return;
    // The copy of an encrypted diary's own file is encrypted too.
    const std::shared_ptr<const DiaryKey> key = DiaryKeyOf(*context.model);
    if (key && context.model->hasFileName && CanonicalFilePath(target) == context.model->fileName)
        backups_->BeforeOverwrite(target, key.get(), key.get());
    else backups_->BeforeOverwrite(target);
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
                    const std::u16string& path, DiaryBackups* backups, MergeListener* merges) {
    return CommandExecutor::Execute(
        std::make_unique<FileCommand>(kind, context, prompts, settings, path, backups, merges));
}

}  // namespace veldrin
