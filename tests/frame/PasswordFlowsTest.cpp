// Encrypted diaries in the file flows: the password asked before an open and again after a wrong one, a
// damaged file reported where it is damaged and left alone, and the three password commands, each of
// which saves the diary at once in its new form.
#include "FakeFrameTitle.h"
#include "FakePrompts.h"
#include "TempDir.h"
#include "TestKeys.h"
#include "../storage/StorageTestUtil.h"
#include "settings/SettingsStore.h"
#include "editing/DiaryEditor.h"
#include "frame/FileCommand.h"
#include "frame/PasswordFlows.h"
#include "model/FilePath.h"
#include "storage/DatedFiles.h"
#include "storage/DiaryBackups.h"
#include "storage/EncryptedDiaryFile.h"
#include "storage/UserFolders.h"
#include "text/StringIds.h"

#include <QString>

#include <sodium.h>

#include <sys/stat.h>

namespace veldrin::test {
namespace {

// Runs the open command and the three password commands against real files, with scripted answers
// in place of dialogs. The fake prompts take those answers in turn, and an empty one means Cancel.
// They also note everything shown, in order, an error as "error " and its string id, so a test can
// compare a whole conversation at once. What ended up on disk is then checked apart from the
// flows, by decrypting or querying the file directly.
const std::string kWrongPassword = "error " + std::to_string(strings::kWrongPassword);
const std::string kSaveError = "error " + std::to_string(strings::kSaveError);
const std::string kPasswordDialog = "password dialog";
using Shown = std::vector<std::string>;

// The database the encrypted file at path holds when password opens it; "<...>" when it does not.
std::string DecryptedWith(const std::string& path, const std::string& password) {
    // Uses the storage functions directly and gives each stage that can fail its own marker, so a
    // failed test tells a broken header from a password that does not fit.
    const EncryptedHeaderRead header = ReadEncryptedHeader(path);
    if (header.status != EncryptedHeaderRead::Status::Readable) return "<not an intact encrypted file>";
    // Salt and cost come from the file's own header, so the password is all a caller has to
    // supply.
    const auto key = DiaryKey::Derive(SecretBytes::CopyOf(password), header.header.kdf);
    if (!key) return "<no key>";
    DecryptedDiary opened = DecryptDiaryFile(path, *key);
    if (opened.status != DecryptedDiary::Status::Opened) return "<does not open>";
    // These are the raw database bytes, in which tests search for the diary's text.
    return std::string(reinterpret_cast<const char*>(opened.database.Data()), opened.database.Size());
}

// Holds what the flows work on without a window: a context with a new, unnamed diary, a real
// editor and real backups. Member order matters: the settings path comes from the temporary
// folder, and the editor is built on the context, so each is declared after what it needs. The
// context gets its pointer to the editor in the constructor body, once the editor exists.
class PasswordFlows : public ::testing::Test {
protected:
    PasswordFlows() : settings(QString::fromStdString(dir.File("config"))) {
        context.state = std::make_unique<EditorState>();
        context.model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
        context.model->Reset(true, true);
        context.editor = &editor;
    }

    // Opens through the same file command as the program; false means that the diary shown before
    // stays.
    bool Open(const std::string& path) {
        return RunFileCommand(FileCommand::kOpenByName, context, prompts, settings, Utf8ToUtf16(path), &backups);
    }

    // Returns false when the command is not available, is cancelled or cannot save.
    bool RunPassword(int kind) {
        return CommandExecutor::Execute(std::make_unique<PasswordCommand>(
            kind, context, prompts, settings, &backups, std::vector<std::string>{backups.Folder()}));
    }

    // A diary of one day, encrypted with a cheap key from password when one is given.
    std::string WriteDiary(const std::string& name, const std::string& text, const std::string& password = {}) {
        auto model = NewFileDiary(password.empty() ? nullptr : CheapKey(password));
        // The paragraph end is added here, which is why the texts read back end in a carriage
        // return.
        model->pages.push_back(Page(2024, 5, 1, {Row(text + "\r")}));
        EXPECT_EQ(model->SaveAs(Utf8ToUtf16(dir.File(name)), false), DiaryModel::kSaved);
        return dir.File(name);
    }

    // Opens a diary as the starting point of a test and then forgets the prompts this took, so
    // that the test sees only those of its own command.
    void OpenCurrent(const std::string& path, const std::string& password = {}) {
        if (!password.empty()) prompts.passwords = {password};
        ASSERT_TRUE(Open(path));
        ASSERT_FALSE(context.readOnly);
        prompts.shown.clear();
    }

    std::string CurrentText() const { return DayText(context.model->GetPage(0)); }
    std::shared_ptr<const DiaryKey> CurrentKey() { return DiaryKeyOf(*context.model); }

    // Gives bare file names, to be joined to the backup folder. Backups are filed under a key made
    // from the canonical path, so the path has to be made canonical first.
    std::vector<std::string> Backups(const std::string& path) const {
        return ListDatedFiles(backups.Folder(), DiaryFileKey(CanonicalFilePath(Utf8ToUtf16(path))));
    }

    TempDir dir;
    FakePrompts prompts;
    FakeFrameTitle title;
    SettingsStore settings;
    DiaryViewContext context;
    DiaryEditor editor{&title, nullptr, context};
    DiaryBackups backups{BackupFolder()};
};

TEST_F(PasswordFlows, AnEncryptedDiaryOpensAfterItsPasswordAndAsksAgainAfterAWrongOne) {
    const std::string path = WriteDiary("secret.dry", "Hidden words", "right");
    // "Right" differs from the password only in its capital, and must be refused like any other
    // wrong one.
    prompts.passwords = {"wrong", "Right", "right"};
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(prompts.shown, (Shown{kPasswordDialog, kWrongPassword, kPasswordDialog, kWrongPassword, kPasswordDialog}));
    EXPECT_EQ(prompts.passwordDiary, u"secret.dry");
    EXPECT_EQ(prompts.passwordPrompt, strings::kPasswordPrompt);
    // One key derivation for each of the three answers, the wrong ones included.
    EXPECT_EQ(prompts.busyShown, 3) << "each derivation shows the wait pointer";
    EXPECT_FALSE(prompts.busy);
    EXPECT_EQ(CurrentText(), "Hidden words\r");
    EXPECT_EQ(title.Current(), CanonicalFilePath(Utf8ToUtf16(path)));
    ASSERT_NE(CurrentKey(), nullptr);
    // CheapKey gives the key the file was written with, so the open diary has kept exactly that
    // one.
    EXPECT_TRUE(CurrentKey()->SameAs(*CheapKey("right")));
}

TEST_F(PasswordFlows, CancellingThePasswordKeepsTheShownDiaryAndTouchesNothing) {
    const std::string plain = WriteDiary("plain.dry", "Shown before");
    OpenCurrent(plain);
    const std::string path = WriteDiary("secret.dry", "Hidden", "pw");
    const std::string before = ReadFileBytes(path);
    // An empty answer is Cancel.
    prompts.passwords = {std::nullopt};
    EXPECT_FALSE(Open(path));
    EXPECT_EQ(prompts.shown, (Shown{kPasswordDialog}));
    EXPECT_EQ(CurrentText(), "Shown before\r");
    EXPECT_EQ(ReadFileBytes(path), before);
    // No lock file may stay behind for a diary that was never opened.
    EXPECT_FALSE(std::filesystem::exists(path + ".lck"));
}

// One way to spoil the file: damage changes a copy of the intact bytes in place, and shown is the
// full list of prompts expected. A password dialog at its start means that the header passed its
// check.
struct DamageCase {
    const char* name;
    std::function<void(std::string&)> damage;
    Shown shown;
};

// Damage the header can tell is reported before any password; damage inside a block once the password fits.
TEST_F(PasswordFlows, ADamagedFileSaysWhereAndIsNeitherOpenedNorWritten) {
    const std::string path = WriteDiary("secret.dry", "Hidden words", "pw");
    const std::string sealed = ReadFileBytes(path);
    const std::string size = std::to_string(sealed.size());
    // The message gives byte positions from zero with the last one included, so a file of 1200
    // bytes would end at 1199.
    const std::string lastByte = std::to_string(sealed.size() - 1);
    // The header takes the first 140 bytes, so a change at 30 is found without a password.
    // Position 200 and the last byte lie in the only block, whose check needs the key, so there
    // the dialog comes first. Length errors need no key either, because the header tells how long
    // the file should be.
    const std::vector<DamageCase> cases = {
        {"a byte of the salt", [](std::string& f) { f[30] ^= 1; },
         {"damaged: its header (the first 140 bytes) is not intact."}},
        {"a byte of the text", [](std::string& f) { f[200] ^= 1; },
         {kPasswordDialog, "damaged: block 1 of 1 (bytes 140 to " + lastByte + ") fails its check."}},
        {"a byte of the tag", [](std::string& f) { f.back() ^= 1; },
         {kPasswordDialog, "damaged: block 1 of 1 (bytes 140 to " + lastByte + ") fails its check."}},
        {"cut short", [](std::string& f) { f.resize(1000); },
         {"damaged: it ends after 1000 of its " + size + " bytes."}},
        {"cut within the header", [](std::string& f) { f.resize(60); },
         {"damaged: it ends after 60 bytes, within its header."}},
        {"lengthened", [](std::string& f) { f += "xy"; },
         {"damaged: it has " + std::to_string(sealed.size() + 2) + " bytes where " + size + " were written."}},
        {"a newer format", [](std::string& f) {
             // The header ends with a 32-byte hash of its first 108 bytes, at 108 to 139. It is
             // computed again after the change, since otherwise the header would be reported as
             // damaged and not as newer.
             f[8] = 2;
             crypto_generichash(reinterpret_cast<unsigned char*>(f.data()) + 108, 32,
                                reinterpret_cast<const unsigned char*>(f.data()), 108, nullptr, 0);
         },
         {"error " + std::to_string(strings::kNewerEncryption)}},
    };
    for (const DamageCase& c : cases) {
        std::string damaged = sealed;
        c.damage(damaged);
        ASSERT_TRUE(WriteFileBytes(path, damaged));
        prompts.shown.clear();
        // Set again for each case, because those that stop at the header leave the answer unused.
        prompts.passwords = {"pw"};
        EXPECT_FALSE(Open(path)) << c.name;
        EXPECT_EQ(prompts.shown, c.shown) << c.name;
        // Compared with the damaged bytes, not the intact ones: a refused open must not repair or
        // rewrite anything.
        EXPECT_EQ(ReadFileBytes(path), damaged) << c.name;
        EXPECT_EQ(FolderEntries(dir.Path().string()), (std::vector<std::string>{"secret.dry"})) << c.name;
        EXPECT_EQ(context.model->hasFileName, false) << c.name << ": the new diary stays";
    }
}

TEST_F(PasswordFlows, SetPasswordSavesTheDiaryEncryptedAtOnceWithItsEditsAndItsBackupEncryptedToo) {
    const std::string path = WriteDiary("diary.dry", "Before the password");
    OpenCurrent(path);
    // The row is replaced behind the editor's back, so DayEdited has to report it. The edit is
    // left unsaved to show that setting a password saves it too.
    context.model->GetPage(0).rows = {Row("Typed, not saved\r")};
    editor.DayEdited(0);
    prompts.newPasswords = {"new secret"};
    ASSERT_TRUE(RunPassword(PasswordCommand::kSet));
    // Neither a current password nor a file name is asked for, as the diary is plain and already
    // has its file.
    EXPECT_EQ(prompts.shown, (Shown{"new password dialog " + std::to_string(strings::kSetPasswordCaption)}));
    EXPECT_TRUE(IsEncryptedDiaryFile(path));
    EXPECT_FALSE(context.model->modified);
    EXPECT_EQ(ReadFileBytes(path).find("Typed"), std::string::npos);
    EXPECT_NE(DecryptedWith(path, "new secret").find("Typed, not saved"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // Only the owner may read or write the encrypted file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The key has the cost and a salt of its own.
    EXPECT_EQ(CurrentKey()->Parameters().memLimit, KdfParameters::kDefaultMemLimit);
    EXPECT_NE(CurrentKey()->Parameters().salt, CheapKdf().salt);

    const std::vector<std::string> copies = Backups(path);
    ASSERT_EQ(copies.size(), 1u);
    const std::string backup = backups.Folder() + "/" + copies[0];
    // The backup holds the diary as it was before this save, when it was still plain. It has to be
    // sealed with the new key, or the old text would stay readable beside the encrypted diary.
    EXPECT_EQ(ReadFileBytes(backup).find("Before the password"), std::string::npos);
    EXPECT_NE(DecryptedWith(backup, "new secret").find("Before the password"), std::string::npos);
    EXPECT_FALSE(PasswordCommand::IsAvailable(PasswordCommand::kSet, context));
    EXPECT_TRUE(PasswordCommand::IsAvailable(PasswordCommand::kChange, context));
    EXPECT_TRUE(PasswordCommand::IsAvailable(PasswordCommand::kRemove, context));
}

TEST_F(PasswordFlows, ChangePasswordAsksTheCurrentOneFirstAndSealsTheDiaryWithTheNewOne) {
    const std::string path = WriteDiary("diary.dry", "Words", "old");
    OpenCurrent(path, "old");
    // The first answer is wrong on purpose: the current password is asked again until it fits, and
    // only then the new one.
    prompts.passwords = {"olde", "old"};
    prompts.newPasswords = {"newer"};
    ASSERT_TRUE(RunPassword(PasswordCommand::kChange));
    EXPECT_EQ(prompts.shown, (Shown{kPasswordDialog, kWrongPassword, kPasswordDialog,
                                    "new password dialog " + std::to_string(strings::kChangePasswordCaption)}));
    EXPECT_EQ(prompts.passwordPrompt, strings::kCurrentPasswordPrompt);
    EXPECT_NE(DecryptedWith(path, "newer").find("Words"), std::string::npos);
    // The header is intact and a key can be derived from any password, so the old one fails only
    // at decryption.
    EXPECT_EQ(DecryptedWith(path, "old"), "<does not open>");
    // The backup of the file as it was opens with the new password as well.
    const std::vector<std::string> copies = Backups(path);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(DecryptedWith(backups.Folder() + "/" + copies[0], "newer").find("Words"), std::string::npos);
}

TEST_F(PasswordFlows, CancelAtAnyStepLeavesTheDiaryAndItsFileAsTheyWere) {
    const std::string path = WriteDiary("diary.dry", "Words", "old");
    OpenCurrent(path, "old");
    const std::string before = ReadFileBytes(path);
    // The first change takes the empty answer and stops at the current password. The second takes
    // "old", gets past that step and stops at the new password.
    prompts.passwords = {std::nullopt, "old"};
    prompts.newPasswords = {std::nullopt};
    EXPECT_FALSE(RunPassword(PasswordCommand::kChange));
    EXPECT_FALSE(RunPassword(PasswordCommand::kChange));
    prompts.passwords = {std::nullopt};
    EXPECT_FALSE(RunPassword(PasswordCommand::kRemove));
    EXPECT_EQ(ReadFileBytes(path), before);
    // The key in memory must be unchanged as well, or the next save would seal the file with
    // another one.
    EXPECT_TRUE(CurrentKey()->SameAs(*CheapKey("old")));
}

TEST_F(PasswordFlows, RemovePasswordSavesAPlainDiary) {
    const std::string path = WriteDiary("diary.dry", "Words", "old");
    OpenCurrent(path, "old");
    prompts.passwords = {"old"};
    ASSERT_TRUE(RunPassword(PasswordCommand::kRemove));
    EXPECT_EQ(prompts.passwordPrompt, strings::kRemovePasswordPrompt);
    EXPECT_FALSE(IsEncryptedDiaryFile(path));
    // The query reads the file directly as a database, which works only when it is no longer
    // encrypted.
    EXPECT_EQ(QueryRows(path, "SELECT strdata FROM Diary"), (SqlRows{{"Words\r"}}));
    EXPECT_EQ(CurrentKey(), nullptr);
    EXPECT_TRUE(PasswordCommand::IsAvailable(PasswordCommand::kSet, context));
}

TEST_F(PasswordFlows, ANewDiaryGetsItsFileNameWhenThePasswordIsSet) {
    prompts.newPasswords = {"pw"};
    prompts.savePaths = {Utf8ToUtf16(dir.File("fresh.dry"))};
    ASSERT_TRUE(RunPassword(PasswordCommand::kSet));
    // The name is asked for after the password, and the name kept is the canonical path.
    EXPECT_EQ(prompts.shown.back(), "save dialog");
    EXPECT_TRUE(IsEncryptedDiaryFile(dir.File("fresh.dry")));
    EXPECT_EQ(context.model->fileName, CanonicalFilePath(Utf8ToUtf16(dir.File("fresh.dry"))));
}

TEST_F(PasswordFlows, AFailedSaveKeepsTheDiaryPlainAndSaysSo) {
    prompts.newPasswords = {"pw"};
    // The folder does not exist, so the save fails after both questions have been answered.
    prompts.savePaths = {Utf8ToUtf16(dir.File("no such folder/fresh.dry"))};
    EXPECT_FALSE(RunPassword(PasswordCommand::kSet));
    EXPECT_EQ(prompts.shown.back(), kSaveError);
    // The new key must go again with the failed save, and the diary must not keep the name it was
    // never saved under.
    EXPECT_EQ(CurrentKey(), nullptr);
    EXPECT_FALSE(context.model->hasFileName);
}

TEST_F(PasswordFlows, AReadOnlyDiaryHasNoPasswordToSetOrChange) {
    const std::string path = WriteDiary("diary.dry", "Words", "pw");
    OpenCurrent(path, "pw");
    // Set only after the open, because OpenCurrent insists on a diary that can be written.
    context.readOnly = true;
    for (const int kind : {PasswordCommand::kSet, PasswordCommand::kChange, PasswordCommand::kRemove}) {
        EXPECT_FALSE(PasswordCommand::IsAvailable(kind, context));
        // The command itself refuses too, so it does not depend on a menu entry being disabled.
        EXPECT_FALSE(RunPassword(kind));
    }
    // OpenCurrent emptied the list, so nothing here means that no dialog came up for any of the
    // three.
    EXPECT_TRUE(prompts.shown.empty());
}

}  // namespace
}  // namespace veldrin::test
