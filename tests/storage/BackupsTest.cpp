// Where per-user files go, the names of dated copies and their rotation, and the copies of a diary made
// before a session first writes over it.
#include "ChildProcess.h"
#include "StorageTestUtil.h"
#include "storage/DatedFiles.h"
#include "storage/DiaryBackups.h"
#include "storage/EncryptedCopies.h"
#include "storage/EncryptedDiaryFile.h"
#include "storage/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the length of a scope and then puts back what was there. An
// empty optional means unset, which is a different state from set to an empty string, both for the
// new value and for the old one.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string at once, because setenv may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after someone else had set it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserFolders, FollowTheXdgVariablesElseTheHomeFolder) {
    struct Case {
        std::optional<std::string> state, data;
        std::string recovery, backups;
    };
    // Unset, empty and relative values all lead to the same fallback below HOME. State and data
    // have separate defaults, .local/state and .local/share.
    const Case cases[] = {
        {"/x/state", "/x/data", "/x/state/Veldrin/recovery", "/x/data/Veldrin/backups"},
        {std::nullopt, std::nullopt, "/home/u/.local/state/Veldrin/recovery", "/home/u/.local/share/Veldrin/backups"},
        {"", "", "/home/u/.local/state/Veldrin/recovery", "/home/u/.local/share/Veldrin/backups"},
        // A relative path is to be ignored, as the base directory rules say.
        {"state", "data", "/home/u/.local/state/Veldrin/recovery", "/home/u/.local/share/Veldrin/backups"},
    };
    const ScopedVariable home("HOME", "/home/u");
    for (const Case& c : cases) {
        // Both variables are restored at the end of each round, so no case sees the values of the
        // one before.
        const ScopedVariable state("XDG_STATE_HOME", c.state);
        const ScopedVariable data("XDG_DATA_HOME", c.data);
        EXPECT_EQ(RecoveryFolder(), c.recovery);
        EXPECT_EQ(BackupFolder(), c.backups);
    }
}

TEST(UserFolders, NewFoldersAreTheUsersAlone) {
    TempDir dir;
    const std::string folder = dir.File("a/b/c");
    ASSERT_TRUE(EnsureFolder(folder));
    ASSERT_TRUE(EnsureFolder(folder)) << "an existing folder is fine";
    // Only the permission bits are compared: 0700 lets the owner in and nobody else.
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    { std::ofstream(dir.File("file")) << "x"; }
    // A plain file in the folder's place, or higher up in its path, makes EnsureFolder return
    // false.
    EXPECT_FALSE(EnsureFolder(dir.File("file")));
    EXPECT_FALSE(EnsureFolder(dir.File("file/below")));
}

TEST(DiaryFileKey, NamesTheDiaryAndTellsSameNamedDiariesApart) {
    const std::string a = DiaryFileKey(u"/home/u/journal.dry");
    // A key is the stem, a hyphen and eight more characters that depend on the whole path, so
    // journal.dry in two folders gets two keys and the same path gets the same key each time.
    EXPECT_EQ(a.size(), std::string("journal-").size() + 8);
    EXPECT_EQ(a.rfind("journal-", 0), 0u);
    EXPECT_NE(a, DiaryFileKey(u"/home/u/old/journal.dry"));
    EXPECT_EQ(a, DiaryFileKey(u"/home/u/journal.dry"));
    // A diary that has no path yet gets a fixed key without the eight characters.
    EXPECT_EQ(DiaryFileKey(u""), "new-diary");

    struct Case {
        std::u16string path;
        std::string stem;
    };
    // The ending .dry is dropped but another ending stays. Spaces, brackets, quotes and wildcards
    // each become one underscore, a leading dot gets an underscore in front, and Cyrillic letters
    // are kept. In the last case x takes 1 byte and 19 letters take 38, which makes 39; a
    // twentieth letter would end at byte 41, so the stem stops one byte short of the limit.
    const Case cases[] = {
        {u"/d/Tagebuch 2024 (privat).dry", "Tagebuch_2024__privat_"},
        {u"/d/Дневник.dry", "Дневник"},
        {u"/d/notes.txt", "notes.txt"},
        {u"/d/.hidden.dry", "_.hidden"},
        {u"/d/a*b?c:d\"e'f|g.dry", "a_b_c_d_e_f_g"},
        // Cut at 40 bytes, never inside a character: 20 two-byte letters.
        {u"/d/ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ.dry", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"},
        {u"/d/ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖxx.dry", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"},
        {u"/d/xЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ.dry", "xЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"},
    };
    for (const Case& c : cases) {
        const std::string key = DiaryFileKey(c.path);
        // The last nine characters are the hyphen and the eight that follow it; what is left in
        // front is the stem.
        EXPECT_EQ(key.substr(0, key.size() - 9), c.stem) << key;
        EXPECT_EQ(key[key.size() - 9], '-');
    }
}

TEST(DatedFiles, NamesCountOnWithinASecondAndSortByTime) {
    TempDir dir;
    const std::time_t when = 1700000000;
    const std::string stamp = FileTimeStamp(when);
    // The stamp has the form 2024-01-01_10-00-00: ten characters of date, an underscore at index
    // 10, and eight of time.
    EXPECT_EQ(stamp.size(), 19u);
    EXPECT_EQ(stamp[10], '_');
    // The name stays free until a file is created under it, so each name has to be used before the
    // next one is asked for; otherwise the same name would come back.
    const std::string first = FreeDatedName(dir.Path().string(), "diary-1", when);
    EXPECT_EQ(first, dir.File("diary-1-" + stamp + ".dry"));
    { std::ofstream(first) << "1"; }
    const std::string second = FreeDatedName(dir.Path().string(), "diary-1", when);
    EXPECT_EQ(second, dir.File("diary-1-" + stamp + "-2.dry"));
    { std::ofstream(second) << "2"; }
    { std::ofstream(FreeDatedName(dir.Path().string(), "diary-1", when)) << "3"; }
    { std::ofstream(FreeDatedName(dir.Path().string(), "diary-1", when - 1)) << "0"; }
    // Files of other diaries and other names stay out of the list.
    { std::ofstream(dir.File("diary-1x-" + stamp + ".dry")) << ""; }
    { std::ofstream(dir.File("diary-1-" + stamp + ".txt")) << ""; }
    { std::ofstream(dir.File("diary-1-" + stamp + "-x.dry")) << ""; }
    { std::ofstream(dir.File("diary-1-123-0badcafe.dry")) << ""; }
    // Oldest first, and within a second the name without a counter comes before -2 and -3. Sorting
    // the bare strings would not give this, since '-' comes before '.' in ASCII and would put
    // "-2.dry" ahead of ".dry".
    const std::vector<std::string> listed = ListDatedFiles(dir.Path().string(), "diary-1");
    EXPECT_EQ(listed, (std::vector<std::string>{"diary-1-" + FileTimeStamp(when - 1) + ".dry", "diary-1-" + stamp + ".dry",
                                                "diary-1-" + stamp + "-2.dry", "diary-1-" + stamp + "-3.dry"}));
    // The result is the number of files deleted: four match the key, two are kept, two go.
    EXPECT_EQ(KeepNewestDatedFiles(dir.Path().string(), "diary-1", 2), 2);
    EXPECT_EQ(ListDatedFiles(dir.Path().string(), "diary-1"),
              (std::vector<std::string>{"diary-1-" + stamp + "-2.dry", "diary-1-" + stamp + "-3.dry"}));
    // Eight files were made, four dated copies and four others; with two copies deleted, six are
    // left.
    EXPECT_EQ(FolderEntries(dir.Path().string()).size(), 6u) << "other files stay";
}

// Starts each test with one saved diary and a backup folder that does not exist yet, so the tests
// also show when the folder gets created.
class Backups : public ::testing::Test {
protected:
    void SetUp() override {
        auto model = NewFileDiary();
        model->pages.push_back(Page(2024, 3, 1, {Row("Stand vor dem Speichern\r")}));
        ASSERT_EQ(model->SaveAs(diary16, false), DiaryModel::kSaved);
    }

    // Lists oldest first, so the first entry is the oldest copy and the last one the newest. A
    // folder that does not exist counts as having no copies.
    std::vector<std::string> Copies() const {
        return fs::exists(folder) ? ListDatedFiles(folder, DiaryFileKey(diary16)) : std::vector<std::string>{};
    }

    TempDir dir;
    std::string diary = dir.File("diary.dry");
    std::u16string diary16 = Utf8ToUtf16(diary);
    std::string folder = dir.File("data/Veldrin/backups");
    // Takes folder in its initializer and so must be declared after it.
    DiaryBackups backups{folder};
};

TEST_F(Backups, TheFirstOverwriteOfASessionCopiesTheFileAsItWas) {
    const std::string original = ReadFileBytes(diary);
    EXPECT_TRUE(backups.BeforeOverwrite(diary16));
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_EQ(backups.LastCopy(), folder + "/" + Copies()[0]);
    EXPECT_EQ(ReadFileBytes(backups.LastCopy()), original);
    // The copy may be read and written by its owner only, whatever the mode of the diary is.
    struct stat info {};
    ASSERT_EQ(stat(backups.LastCopy().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    { std::ofstream(diary, std::ios::app) << "changed by the first save"; }
    // True means the save may go ahead, not that a copy was made: here the session already has one
    // and nothing is written.
    EXPECT_TRUE(backups.BeforeOverwrite(diary16));
    EXPECT_EQ(Copies().size(), 1u) << "later saves of the session are not copied";

    // A new session forgets that the diary was copied, so the next overwrite saves the state left
    // by the previous session.
    backups.StartSession();
    EXPECT_TRUE(backups.BeforeOverwrite(diary16));
    ASSERT_EQ(Copies().size(), 2u) << "the diary was opened again";
    EXPECT_NE(ReadFileBytes(folder + "/" + Copies()[1]), original);
}

TEST_F(Backups, AFileThatDoesNotExistYetIsNotCopied) {
    // There is nothing to lose in a file that does not exist, so the call succeeds and does not
    // even create the backup folder.
    EXPECT_TRUE(backups.BeforeOverwrite(dir.File16("new.dry")));
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(Backups, OnlyTheNewestTenPerDiaryAreKept) {
    ASSERT_TRUE(EnsureFolder(folder));
    const std::string key = DiaryFileKey(diary16);
    // Twelve copies one day apart (86400 seconds). BeforeOverwrite adds a thirteenth with the
    // current time and keeps ten, so the copies with i = 0, 1 and 2 go and the one with i = 3
    // becomes the oldest.
    for (int i = 0; i < 12; ++i) {
        std::ofstream(FreeDatedName(folder, key, 1600000000 + 86400 * i)) << "old copy " << i;
    }
    // Older than all the others, so it would be the first to go if the limit applied to the whole
    // folder instead of to one diary.
    std::ofstream(folder + "/" + DiaryFileKey(dir.File16("other.dry")) + "-" + FileTimeStamp(1500000000) + ".dry")
        << "another diary's copy";
    EXPECT_TRUE(backups.BeforeOverwrite(diary16));
    const std::vector<std::string> kept = Copies();
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(kept.front(), key + "-" + FileTimeStamp(1600000000 + 86400 * 3) + ".dry");
    EXPECT_EQ(folder + "/" + kept.back(), backups.LastCopy());
    EXPECT_EQ(FolderEntries(folder).size(), 11u) << "another diary's copies are not counted";
}

TEST_F(Backups, ACopyThatCannotBeMadeIsLoggedAndReported) {
    { std::ofstream(dir.File("data")) << "a file where the folder should be"; }
    // The capture has to exist before the call whose message it should catch.
    LogCapture log;
    EXPECT_FALSE(backups.BeforeOverwrite(diary16));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Messages()[0].getText().find("Backup of \"" + diary + "\" failed"), std::string::npos)
        << log.Messages()[0].getText();
    // With the obstacle gone, the same session makes its copy after all: a failed attempt does not
    // count as the session's copy.
    fs::remove(dir.File("data"));
    EXPECT_TRUE(backups.BeforeOverwrite(diary16)) << "the next save tries again";
    EXPECT_EQ(Copies().size(), 1u);
}

// Diaries in folders whose names are Latin-1 and differ in that one byte: each is found byte for byte,
// copied, and its copies are counted apart from the other's.
TEST(BackupsOfPathsThatAreNotUtf8, AreMadeAndKeptApart) {
    TempDir dir;
    DiaryBackups backups(dir.File("backups"));
    // The literals are split because a hex escape takes in every hex digit that follows, and the c
    // of "cher" is one. Neither byte is valid UTF-8 in this place.
    for (const std::string folder : {"Tageb\xFC" "cher", "Tageb\xF6" "cher"}) {
        fs::create_directory(dir.File(folder));
        const std::string diary = dir.File(folder + "/journal.dry");
        auto model = NewFileDiary();
        model->pages.push_back(Page(2024, 3, 1, {Row(folder + "\r")}));
        // The path goes through FileNameFromBytes and not through Utf8ToUtf16, so that the odd
        // byte survives the way to UTF-16 and back to the file system.
        ASSERT_EQ(model->SaveAs(FileNameFromBytes(diary), false), DiaryModel::kSaved);
        LogCapture log;
        // The same DiaryBackups serves both diaries without StartSession in between, so having
        // copied one must not stop the copy of the other.
        EXPECT_TRUE(backups.BeforeOverwrite(FileNameFromBytes(diary)));
        EXPECT_TRUE(log.Messages().empty());
        ASSERT_FALSE(backups.LastCopy().empty()) << "the diary was taken for a new file";
        EXPECT_EQ(ReadFileBytes(backups.LastCopy()), ReadFileBytes(diary));
        // If both bytes turned into the same replacement character, the two paths would share a
        // key and the second round would count two copies.
        EXPECT_EQ(ListDatedFiles(backups.Folder(), DiaryFileKey(FileNameFromBytes(diary))).size(), 1u);
    }
}

// A diary the program cannot even look at (its folder may not be searched) is not taken for a new file:
// no copy is made, and the log says so.
TEST(BackupsOfPathsThatAreNotUtf8, ADiaryThatCannotBeLookedAtIsLogged) {
    if (!CanTestPermissions()) GTEST_SKIP() << "cannot drop privileges here";
    TempDir dir;
    fs::create_directory(dir.File("closed"));
    const std::string diary = dir.File("closed/journal.dry");
    { std::ofstream(diary) << "a diary"; }
    ASSERT_EQ(chmod(dir.File("closed").c_str(), 0700), 0);
    // The other user must be able to enter the outer folder and create backups there, so that the
    // closed folder is the only obstacle.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
    // Privileges are dropped in a child process so that the test program keeps its own. The child
    // reports by its result: 0 for success, 99 if privileges could not be dropped, 1 if a copy was
    // claimed, 2 for a wrong number of messages and 3 for the wrong text.
    ChildProcess other([&] {
        if (!DropPrivileges()) return 99;
        LogCapture log;
        DiaryBackups backups(dir.File("backups"));
        if (backups.BeforeOverwrite(Utf8ToUtf16(diary))) return 1;
        if (log.Messages().size() != 1) return 2;
        return log.Messages()[0].getText().find("Backup of \"" + diary + "\" failed") == std::string::npos ? 3 : 0;
    });
    const int result = other.Wait();
    if (result == 99) GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace veldrin::test

namespace veldrin::test {
namespace {

// What a copy of an encrypted diary opens to: the database inside, or a note why it does not open.
std::string OpenedWith(const std::string& path, const DiaryKey& key) {
    DecryptedDiary opened = DecryptDiaryFile(path, key);
    if (opened.status != DecryptedDiary::Status::Opened) return "<does not open>";
    // The length is passed along because a database contains zero bytes, at which a plain C string
    // would end.
    return std::string(reinterpret_cast<const char*>(opened.database.Data()), opened.database.Size());
}

// Encrypts a file in place: the content is read completely before the same path is written. A
// failed ASSERT leaves only this function, and the calling test goes on.
void Seal(const std::string& path, const DiaryKey& key) {
    const std::string plain = ReadFileBytes(path);
    std::string error;
    ASSERT_TRUE(WriteEncryptedFile(path, container::Bytes(reinterpret_cast<const unsigned char*>(plain.data()), plain.size()),
                                   key, error))
        << error;
}

// An encrypted diary's backup opens with the diary's password, whatever form its file had on disk.
TEST_F(Backups, ACopyOfAnEncryptedDiaryOpensWithItsCurrentPassword) {
    const std::string plain = ReadFileBytes(diary);
    const auto oldKey = CheapKey("old", 1);
    const auto newKey = CheapKey("new", 2);
    struct Case {
        const char* what;
        const DiaryKey* sealedWith;  // the file on disk; null: plain
        // The key handed over for opening the file on disk; null when none is known.
        const DiaryKey* fileKey;
        bool copied;
    };
    const Case cases[] = {
        {"a plain file (the password was just set)", nullptr, nullptr, true},
        {"sealed with the earlier password (it was just changed)", oldKey.get(), oldKey.get(), true},
        {"sealed with the diary's password", newKey.get(), newKey.get(), true},
        {"sealed with a password nobody gave", oldKey.get(), nullptr, false},
    };
    for (const Case& c : cases) {
        // Each case starts from the plain bytes again, so the seal of the previous case is gone.
        ASSERT_EQ(WriteFileBytes(diary, plain), true);
        if (c.sealedWith != nullptr) Seal(diary, *c.sealedWith);
        const std::string onDisk = ReadFileBytes(diary);
        // Without a new session, later cases would count as already copied and return true without
        // a new file.
        backups.StartSession();
        // The copy has to open with the first key, and the second one opens the file as it is on
        // disk. A sealed file with no key to open it cannot be brought under the new password, so
        // that case reports failure.
        EXPECT_EQ(backups.BeforeOverwrite(diary16, newKey.get(), c.fileKey), c.copied) << c.what;
        if (!c.copied) continue;
        const std::string copy = ReadFileBytes(backups.LastCopy());
        // SQLite stores text as it is, so these words would be found in a copy that had been left
        // unencrypted.
        EXPECT_EQ(copy.find("Stand vor"), std::string::npos) << c.what;
        EXPECT_EQ(OpenedWith(backups.LastCopy(), *newKey), plain) << c.what;
        if (c.sealedWith == newKey.get()) {
            EXPECT_EQ(copy, onDisk) << "taken as it is";
        }
        struct stat info {};
        ASSERT_EQ(stat(backups.LastCopy().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

TEST_F(Backups, NewPasswordsSealTheDiarysEarlierCopiesAndNothingElse) {
    const std::string plain = ReadFileBytes(diary);
    const auto oldKey = CheapKey("old", 1);
    const auto newKey = CheapKey("new", 2);
    ASSERT_TRUE(EnsureFolder(folder));
    const std::string key = DiaryFileKey(diary16);
    // Uses EXPECT and not ASSERT because the lambda returns a path, and ASSERT works only in
    // functions that return void.
    const auto copyAt = [&](const char* stamp, const DiaryKey* sealedWith) {
        const std::string path = folder + "/" + key + "-" + stamp + ".dry";
        EXPECT_TRUE(WriteFileBytes(path, plain));
        if (sealedWith != nullptr) Seal(path, *sealedWith);
        return path;
    };
    const std::string wasPlain = copyAt("2024-01-01_10-00-00", nullptr);
    const std::string wasOld = copyAt("2024-01-02_10-00-00", oldKey.get());
    // The temporary key lives until the end of the full statement, so the pointer stays valid
    // while copyAt runs.
    const std::string unknown = copyAt("2024-01-03_10-00-00", CheapKey("forgotten", 3).get());
    const std::string alreadyNew = copyAt("2024-01-04_10-00-00", newKey.get());
    const std::string otherDiary = folder + "/other-12345678-2024-01-01_10-00-00.dry";
    ASSERT_TRUE(WriteFileBytes(otherDiary, plain));
    const std::string unknownBefore = ReadFileBytes(unknown);
    const std::string alreadyNewBefore = ReadFileBytes(alreadyNew);

    // Two copies are sealed: the plain one and the one that opens with the old key. The copy with
    // a forgotten password opens with neither key and the last one already has the new key, so
    // neither is counted or rewritten.
    EXPECT_EQ(SealDatedCopies(folder, key, oldKey.get(), *newKey), 2);
    EXPECT_EQ(OpenedWith(wasPlain, *newKey), plain);
    EXPECT_EQ(OpenedWith(wasOld, *newKey), plain);
    EXPECT_EQ(ReadFileBytes(unknown), unknownBefore);
    EXPECT_EQ(ReadFileBytes(alreadyNew), alreadyNewBefore);
    EXPECT_EQ(ReadFileBytes(otherDiary), plain) << "another diary's copy is not touched";
}

}  // namespace
}  // namespace veldrin::test
