/*
 * Asks for passwords, derives keys from them and hands the fitting key to the diary's storage,
 * either before an encrypted file is opened or when a diary is to be saved with a new password or
 * none. Opening goes from header check to prompt to key test, and the key reaches the storage only
 * once it fits the header. A password command checks that it is available, confirms the current
 * password where there is one, then leaves the saving to one shared method. That method swaps the
 * storage's key before it writes and puts the old one back if the save fails.
 */
#include "frame/PasswordFlows.h"

#include "settings/SettingsStore.h"
#include "editing/EditorCommand.h"
#include "frame/Prompts.h"
#include "model/DiaryModel.h"
#include "model/FilePath.h"
#include "model/Log.h"
#include "state/DiaryViewContext.h"
#include "storage/DiaryBackups.h"
#include "storage/DiaryFileStorage.h"
#include "storage/EncryptedCopies.h"
#include "storage/EncryptedDiaryFile.h"
#include "storage/UserFolders.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "text/Utf.h"

#include <initializer_list>

namespace veldrin {
namespace {

// The text of id with "%1", "%2", ... replaced by the numbers given.
std::u16string FilledIn(int id, std::initializer_list<std::uint64_t> numbers) {
    std::u16string text = ResourceString(id).Text();
    int n = 0;
    for (const std::uint64_t number : numbers) {
        // The marks count from 1 in the order of the numbers, and only the first place where a
        // mark stands is filled. With {5, 9} the text "%1 of %2" becomes "5 of 9". A mark the text
        // lacks is skipped, so a text may leave a number out.
        const std::u16string mark = u"%" + Utf8ToUtf16(std::to_string(++n));
        const auto at = text.find(mark);
        if (at != std::u16string::npos) text.replace(at, mark.size(), Utf8ToUtf16(std::to_string(number)));
    }
    return text;
}

// The diary as the password prompt names it: its file's name, without the folders.
std::u16string ShownName(const std::u16string& fileName) {
    // "/home/a/diary.dry" has its last slash at 7, so "diary.dry" is shown.
    const auto slash = fileName.rfind(u'/');
    return slash == std::u16string::npos ? fileName : fileName.substr(slash + 1);
}

// A newer format has its own message and must be picked out here, since DamageDescription would
// give it the words for a damaged header.
void ShowDamage(Prompts& prompts, const container::Damage& damage) {
    if (damage.kind == container::Damage::Kind::NewerFormat) prompts.ShowError(strings::kNewerEncryption);
    else prompts.ShowFileDamaged(DamageDescription(damage));
}

// The wait pointer stays up for exactly the derivation.
std::shared_ptr<const DiaryKey> DeriveKey(Prompts& prompts, const SecretBytes& password, const KdfParameters& kdf) {
    prompts.ShowBusy(true);
    std::optional<DiaryKey> key = DiaryKey::Derive(password, kdf);
    // Ended before the result is tested, so that a failed derivation does not leave the wait
    // pointer up.
    prompts.ShowBusy(false);
    if (!key) {
        LogError("The key could not be derived from the password (not enough memory?)");
        return nullptr;
    }
    return std::make_shared<const DiaryKey>(std::move(*key));
}

}  // namespace

std::u16string DamageDescription(const container::Damage& damage) {
    using Kind = container::Damage::Kind;
    switch (damage.kind) {
    case Kind::Block:
        return FilledIn(strings::kDamagedBlock, {damage.block, damage.blocks, damage.firstByte, damage.lastByte});
    case Kind::CutShort:
        // An expected size of 0 selects the text that gives the file's size alone, without a full
        // size to set beside it.
        if (damage.expectedSize == 0) return FilledIn(strings::kDamagedCutInHeader, {damage.fileSize});
        return FilledIn(strings::kDamagedCutShort, {damage.fileSize, damage.expectedSize});
    case Kind::TrailingBytes: return FilledIn(strings::kDamagedTrailing, {damage.fileSize, damage.expectedSize});
    case Kind::None:
    case Kind::Header:
    case Kind::NewerFormat: break;
    }
    return FilledIn(strings::kDamagedHeader, {container::kHeaderSize});
}

bool AskPasswordIfEncrypted(const std::u16string& name, Prompts& prompts, DiaryFileStorage& storage) {
    const std::string path = FileNameToBytes(CanonicalFilePath(name));
    if (!IsEncryptedDiaryFile(path)) return true;
    const EncryptedHeaderRead read = ReadEncryptedHeader(path);
    if (read.status == EncryptedHeaderRead::Status::Unreadable) return true;  // the open reports it
    if (read.status == EncryptedHeaderRead::Status::Damaged) {
        ShowDamage(prompts, read.damage);
        return false;
    }
    for (;;) {
        const std::optional<SecretBytes> password = prompts.AskPassword(ShownName(name), strings::kPasswordPrompt);
        if (!password) return false;
        // Derived with the parameters stored in the file's header, because the same password gives
        // another key under other parameters.
        std::shared_ptr<const DiaryKey> key = DeriveKey(prompts, *password, read.header.kdf);
        if (!key) {
            prompts.ShowError(strings::kOpenError);
            return false;
        }
        // A key that does not fit is dropped and the loop asks again; otherwise it ends only on
        // cancelling or a failed derivation.
        if (container::KeyFits(read.header, *key)) {
            storage.SetKey(std::move(key));
            return true;
        }
        prompts.ShowError(strings::kWrongPassword);
    }
}

void ShowOpenFailure(Prompts& prompts, const DiaryFileStorage& storage) {
    const EncryptedLoadProblem& problem = storage.LastLoadProblem();
    if (problem.kind == EncryptedLoadProblem::Kind::Damaged) ShowDamage(prompts, problem.damage);
    else prompts.ShowError(strings::kOpenError);
}

// ---------------------------------------------------------------- the password commands

PasswordCommand::PasswordCommand(int kind, DiaryViewContext& context, Prompts& prompts, SettingsStore& settings,
                                 DiaryBackups* backups, std::vector<std::string> copyFolders)
    : kind_(kind), context_(context), prompts_(prompts), settings_(settings), backups_(backups),
      copyFolders_(std::move(copyFolders)) {}

bool PasswordCommand::IsAvailable(int kind, const DiaryViewContext& context) {
    // Execute relies on this test: past it the model exists and its storage is a DiaryFileStorage,
    // which Storage() then casts to without asking again.
    if (context.readOnly || !context.model || dynamic_cast<DiaryFileStorage*>(&context.model->Storage()) == nullptr)
        return false;
    const bool encrypted = DiaryKeyOf(*context.model) != nullptr;
    return kind == kSet ? !encrypted : encrypted;
}

bool PasswordCommand::Execute() {
    LogDebug("PasswordCommand::Execute kind=$0", kind_);
    if (!IsAvailable(kind_, context_)) return false;
    switch (kind_) {
    case kSet: return Set();
    case kChange: return Change();
    case kRemove: return Remove();
    default: return false;
    }
}

DiaryFileStorage& PasswordCommand::Storage() { return static_cast<DiaryFileStorage&>(context_.model->Storage()); }

bool PasswordCommand::Set() {
    const std::optional<SecretBytes> password = prompts_.AskNewPassword(strings::kSetPasswordCaption);
    if (!password) return false;
    std::shared_ptr<const DiaryKey> key = DeriveKey(prompts_, *password, KdfParameters::Fresh());
    // A null key must stop here, because SaveWith takes null as the order to save the diary plain.
    return key && SaveWith(std::move(key));
}

bool PasswordCommand::Change() {
    if (!ConfirmCurrentPassword(strings::kCurrentPasswordPrompt)) return false;
    const std::optional<SecretBytes> password = prompts_.AskNewPassword(strings::kChangePasswordCaption);
    if (!password) return false;
    std::shared_ptr<const DiaryKey> key = DeriveKey(prompts_, *password, KdfParameters::Fresh());
    return key && SaveWith(std::move(key));
}

bool PasswordCommand::Remove() { return ConfirmCurrentPassword(strings::kRemovePasswordPrompt) && SaveWith(nullptr); }

// Whoever sits at an open diary can read it, but only who knows its password may change or remove it.
bool PasswordCommand::ConfirmCurrentPassword(int promptId) {
    const std::shared_ptr<const DiaryKey> current = Storage().Key();
    for (;;) {
        const std::optional<SecretBytes> password = prompts_.AskPassword(ShownName(context_.model->fileName), promptId);
        if (!password) return false;
        // current is not null here: Change and Remove are available only for a diary with a key.
        // Its own parameters are reused so that the same password gives an equal key.
        const std::shared_ptr<const DiaryKey> typed = DeriveKey(prompts_, *password, current->Parameters());
        if (!typed) return false;
        if (typed->SameAs(*current)) return true;
        prompts_.ShowError(strings::kWrongPassword);
    }
}

// The diary is written whole under its own name (asked for when it has none yet), so that the file on disk
// takes its new form now; its backup and earlier copies follow.
bool PasswordCommand::SaveWith(std::shared_ptr<const DiaryKey> newKey) {
    DiaryModel& model = *context_.model;
    DiaryFileStorage& storage = Storage();
    const std::shared_ptr<const DiaryKey> oldKey = storage.Key();
    std::u16string target = model.fileName;
    // Asked before anything is touched, so cancelling leaves the key and the files as they were.
    if (!model.hasFileName) {
        const std::optional<std::u16string> chosen = prompts_.AskSavePath(std::u16string());
        if (!chosen) return false;
        target = *chosen;
    }
    if (backups_ != nullptr) {
        // Another diary's file that the new one overwrites is copied as it is.
        if (model.hasFileName) backups_->BeforeOverwrite(target, newKey.get(), oldKey.get());
        else backups_->BeforeOverwrite(target);
    }
    // Set before SaveAs, so that the diary is written in its new form; oldKey, fetched above, is
    // what a failed save returns to.
    storage.SetKey(newKey);
    if (model.SaveAs(target, false) != DiaryModel::kSaved) {
        storage.SetKey(oldKey);
        prompts_.ShowError(strings::kSaveError);
        return false;
    }
    settings_.SetLastFile(model.fileName);
    // The modified mark is cleared directly only when the editor command returns false.
    if (!RunEditorCommand(context_, EditorCommand::kModelReset)) model.ClearModified();
    // Runs only once the diary is saved, so a failed save leaves the dated copies untouched;
    // removing the password skips it too.
    if (newKey)
        for (const std::string& folder : copyFolders_)
            SealDatedCopies(folder, DiaryFileKey(model.fileName), oldKey.get(), *newKey);
    return true;
}

}  // namespace veldrin
