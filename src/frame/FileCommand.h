// The user-facing flows around a diary file: new, open, open by name, save, save as, the check before
// closing and opening the last saved diary. Each runs once and reports whether the diary was replaced or
// saved; every question and message goes through the frame's prompts.
#pragma once

#include "editing/Command.h"
#include "view/FileCommandRunner.h"

#include <memory>
#include <string>

namespace veldrin {

struct DiaryViewContext;
class DiaryBackups;
class DiaryFileStorage;
class DiaryModel;
class MergeListener;
class Prompts;
class SettingsStore;

class FileCommand : public Command {
public:
    // The kinds are the view's file-command numbers.
    static constexpr int kNew = FileCommandRunner::kNew;
    static constexpr int kOpen = FileCommandRunner::kOpen;
    static constexpr int kOpenByName = FileCommandRunner::kOpenByName;
    static constexpr int kSave = FileCommandRunner::kSave;
    static constexpr int kSaveAs = FileCommandRunner::kSaveAs;
    static constexpr int kCloseCheck = FileCommandRunner::kCloseCheck;
    static constexpr int kOpenLastFile = FileCommandRunner::kOpenLastFile;
    static constexpr int kOpenAfterQuestion = FileCommandRunner::kOpenAfterQuestion;
    static constexpr int kOpenBackup = FileCommandRunner::kOpenBackup;
    static constexpr int kRestoreBackup = FileCommandRunner::kRestoreBackup;
    // Only the frame's watch over the diary file runs these: the diary's file read again in place of the
    // diary, silently (for a diary without unsaved changes); the diary written whole over its file.
    static constexpr int kReload = 20;
    static constexpr int kOverwrite = 21;
    static constexpr int kAbandonLoad = FileCommandRunner::kAbandonLoad;

    // path is the diary of kOpenByName; the other kinds ignore it. backups, when given, copies a diary
    // file before a save first writes over it; merges, when given, is told around a merge.
    FileCommand(int kind, DiaryViewContext& context, Prompts& prompts, SettingsStore& settings,
                std::u16string path = {}, DiaryBackups* backups = nullptr, MergeListener* merges = nullptr);

    // True when the diary was replaced or saved; for kCloseCheck, when closing may go on. Any other
    // kind does nothing and gives false.
    bool Execute() override;

    const int kind;
    const std::u16string path;
    DiaryViewContext& context;

private:
    bool New();
    bool Open();
    bool OpenByName(const std::u16string& name);
    bool OpenLastFile();
    bool Save();
    bool SaveAs();
    bool CloseCheck();
    bool OpenAfterQuestion(const std::u16string& name);
    // Opens the backup file read-only; its lock is let go at once, so nothing ever writes into it.
    bool OpenBackup(const std::u16string& backup);
    bool RestoreBackup(const std::u16string& backup);
    // The backup read into a model of its own; nothing when it cannot be read (the error is shown).
    std::unique_ptr<DiaryModel> LoadBackup(const std::u16string& backup);
    bool Reload();
    // The diary's file changed on disk since it was loaded or saved: the user chooses how to save.
    bool SaveOverChangedFile();
    bool MergeAndSave();
    bool Overwrite();
    // Tells the user when the diary's lock file says that it may be open on another computer.
    void ShowHeldElsewhere(DiaryModel& model);
    // Shows the open error and puts a new diary in place of one whose rest could not be read: it holds
    // only its last days, and nothing of it may be written.
    bool AbandonLoad();

    // Asks whether a modified diary should be saved and saves it on Yes; false when the flow must stop
    // (Cancel, or a save that failed). An unmodified diary asks nothing.
    bool SaveChangesIfWanted();
    // Takes over the lock this instance already holds on fileName, so that re-opening the open diary
    // does not find it in use; false when the current diary does not hold that lock.
    bool TakeOverOwnLock(DiaryFileStorage& receiver, const std::u16string& fileName);
    void ReplaceModel(std::unique_ptr<DiaryModel> model);
    // The shown diary's file, empty when it has none: the file dialogs start beside it.
    std::u16string CurrentDiaryName() const;
    // Clears the modified flags after the model was replaced or saved and updates the window title.
    void ResetModel();
    // Updates the window title for a diary just opened, leaving its flags as the load set them.
    void ShowOpenedModel();

    // Copies target before the save that follows writes over it (once per diary session).
    void BackUpBeforeSaving(const std::u16string& target);

    Prompts& prompts_;
    SettingsStore& settings_;
    DiaryBackups* backups_;
    MergeListener* merges_;
};

// Creates, executes and destroys one file command.
bool RunFileCommand(int kind, DiaryViewContext& context, Prompts& prompts, SettingsStore& settings,
                    const std::u16string& path = {}, DiaryBackups* backups = nullptr, MergeListener* merges = nullptr);

}  // namespace veldrin
