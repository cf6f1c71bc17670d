// The password side of the file flows: the password of an encrypted diary asked before it is opened, why
// an encrypted diary did not open, and File > "Set password…", "Change password…", "Remove password…",
// each of which saves the diary at once, whole, in its new form.
#pragma once

#include "editing/Command.h"
#include "encryption/DiaryContainer.h"

#include <string>
#include <vector>

namespace veldrin {

struct DiaryViewContext;
class DiaryBackups;
class DiaryFileStorage;
class Prompts;
class SettingsStore;

// When name is an encrypted diary, asks for its password until one fits ("Wrong password" after each
// miss) and gives the key to storage, for the open that follows. A damaged file is reported where it is
// damaged, before any password. False when the open must not go on (cancelled or damaged).
bool AskPasswordIfEncrypted(const std::u16string& name, Prompts& prompts, DiaryFileStorage& storage);

// After a failed open: the damage the storage found in an encrypted diary, else "Error while opening file".
void ShowOpenFailure(Prompts& prompts, const DiaryFileStorage& storage);

// The words after "The file is damaged: " for damage.
std::u16string DamageDescription(const container::Damage& damage);

class PasswordCommand : public Command {
public:
    enum Kind { kSet, kChange, kRemove };

    // backups copies the diary's file before it is written over; the dated copies of the diary in each of
    // copyFolders (backups, recovery files set aside) are sealed with a new password.
    PasswordCommand(int kind, DiaryViewContext& context, Prompts& prompts, SettingsStore& settings,
                    DiaryBackups* backups, std::vector<std::string> copyFolders);

    // True when the diary was saved in its new form.
    bool Execute() override;

    // Set is for a plain diary, Change and Remove for an encrypted one; none for a read-only diary.
    static bool IsAvailable(int kind, const DiaryViewContext& context);

private:
    bool Set();
    bool Change();
    bool Remove();
    // Asks for the diary's current password until it fits; false when cancelled.
    bool ConfirmCurrentPassword(int promptId);
    // Saves the diary whole with newKey (null: plain); on failure the diary keeps its old key.
    bool SaveWith(std::shared_ptr<const DiaryKey> newKey);
    DiaryFileStorage& Storage();

    const int kind_;
    DiaryViewContext& context_;
    Prompts& prompts_;
    SettingsStore& settings_;
    DiaryBackups* backups_;
    std::vector<std::string> copyFolders_;
};

}  // namespace veldrin
