// What happens around the diary file on the disk: journals and temporary files that interrupted saves
// left behind, other programs holding the database, write protection, and names that are not UTF-8.
#include "ChildProcess.h"
#include "StorageTestUtil.h"

#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace veldrin::test {
namespace {

// Every test works in a temporary folder of its own. path takes its value from dir, so dir has to
// stay declared before it.
class FileSafety : public ::testing::Test {
protected:
    // Days of forty repetitions of word, enough for many database pages.
    std::unique_ptr<DiaryModel> DiaryOf(const std::string& word, int days) {
        // Day numbers map to ascending dates that exist in every year. 300 numbers fill one year
        // in months of 28 days: d = 329 gives inYear 29 and so 2021-02-02, and the highest inYear,
        // 299, gives day 20 of month 11.
        auto model = NewFileDiary();
        for (int d = 0; d < days; ++d) {
            std::string text;
            for (int i = 0; i < 40; ++i) text += word + " " + std::to_string(d) + " ";
            const int inYear = d % 300;
            model->pages.push_back(Page(2020 + d / 300, 1 + inYear / 28, 1 + inYear % 28, {Row(text + "\r")}));
        }
        return model;
    }

    // Returns the model even when the result differs from the expected one, because EXPECT_EQ
    // records the failure without leaving the function.
    std::unique_ptr<DiaryModel> Reopen(int expected = DiaryModel::kOpenWritable) const {
        int result = -1;
        auto model = OpenFileDiary(path, result);
        EXPECT_EQ(result, expected);
        return model;
    }

    TempDir dir;
    std::string path = dir.File("diary.dry");
};

// A save killed in the middle of its transaction: the rollback journal stays beside the file.
void LeaveHotJournal(const std::string& path) {
    // The save runs in a child process, since only the end of a whole process drops SQLite's locks
    // without any clean-up. Exit codes 1 and 2 tell a failed open from a failed statement.
    ChildProcess killedSave([&] {
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return 1;
        // The cache of two pages is far too small for the update, so SQLite has to write changed
        // pages into the database file before any commit. That makes the journal hot: without it
        // the file would be half changed.
        if (sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN; UPDATE Diary SET strdata = 'x' || strdata;", nullptr,
                         nullptr, nullptr) != SQLITE_OK)
            return 2;
        _exit(0);  // killed: no commit, no rollback, no close
    });
    ASSERT_EQ(killedSave.Wait(), 0);
    ASSERT_TRUE(std::filesystem::exists(path + "-journal"));
}

TEST_F(FileSafety, SaveAsOverAKilledSaveReopensIntact) {
    ASSERT_EQ(DiaryOf("old", 600)->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    LeaveHotJournal(path);

    // Fewer days and another word than in the old diary, so that a single old row or page
    // surviving in the file would change Content.
    auto replacement = DiaryOf("new", 400);
    const std::string expected = Content(*replacement);
    ASSERT_EQ(replacement->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    // A journal left here would belong to the old database. SQLite would play it back into the new
    // file at the next open and mix old pages into it.
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    // The writing model goes first, so Reopen reads from the disk with no other holder of the
    // diary.
    replacement.reset();
    EXPECT_EQ(Content(*Reopen()), expected);
    EXPECT_EQ(QueryRows(path, "PRAGMA integrity_check"), (SqlRows{{"ok"}}));
}

TEST_F(FileSafety, FullSaveRemovesEveryCompanionOfTheOldFile) {
    ASSERT_EQ(DiaryOf("old", 10)->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) std::ofstream(path + suffix) << "stale";
    ASSERT_EQ(DiaryOf("new", 10)->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    // The exact list also shows that neither a lock file nor a hidden temporary stays: the model
    // that saved was a temporary object and is gone by now.
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"diary.dry"});
}

TEST_F(FileSafety, TakingTheLockRemovesTemporaryFilesOfKilledSaves) {
    ASSERT_EQ(DiaryOf("old", 10)->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    // The names to be removed are a dot, the diary's file name, a hyphen and six characters, alone
    // or with "-journal" behind them.
    const std::vector<std::string> stale = {".diary.dry-Ab12Cd", ".diary.dry-Ab12Cd-journal", ".diary.dry-x9Y8z7"};
    // Near misses: seven characters instead of six, a further suffix, another diary's name, no
    // leading dot. The last one is the lock file, which is still there at the end because model is
    // alive and holds it.
    const std::vector<std::string> kept = {".diary.dry-notmine", ".diary.dry-Ab12Cd.bak", ".other.dry-Ab12Cd",
                                           "diary.dry-Ab12Cd", "diary.dry.lck"};
    for (const std::string& name : stale) std::ofstream(dir.File(name)) << "left by a killed save";
    for (const std::string& name : kept) std::ofstream(dir.File(name)) << "someone else's";
    // The name fits the pattern with its six characters. Only being a directory keeps this entry
    // from removal.
    std::filesystem::create_directory(dir.File(".diary.dry-Dir123"));

    auto model = Reopen();  // takes over the lock file its dead holder left
    std::vector<std::string> expected = kept;
    expected.push_back(".diary.dry-Dir123");
    expected.push_back("diary.dry");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(dir.Path()), expected);
}

TEST_F(FileSafety, BusyDiaryFailsSoonAndASaveCanBeRetried) {
    ASSERT_EQ(DiaryOf("old", 20)->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    // The whole scenario runs in a child so that the alarm can end it without ending the test
    // program. Each exit code from 10 to 15 names the step that failed.
    ChildProcess user([&] {
        alarm(20);  // a freeze ends the child with SIGALRM
        int result = -1;
        auto model = OpenFileDiary(path, result);
        if (result != DiaryModel::kOpenWritable) return 10;
        model->GetRow(0, 0).InsertCharAt(0, u'#');
        model->GetPage(0).modified = true;
        model->modified = true;

        ChildProcess otherProgram([&] {
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a user that froze and was ended
            sqlite3* db = nullptr;
            if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return 1;
            // An exclusive transaction shuts out readers as well as writers, so both the open and
            // the save below meet a locked database.
            if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) return 2;
            ChildProcess::SignalReady();
            pause();
            return 0;
        });
        if (!otherProgram.WaitUntilReady()) return 11;

        int busyOpen = -1;
        auto second = OpenFileDiary(path, busyOpen);
        if (busyOpen != DiaryModel::kOpenFailed) return 12;  // never a diary of "version 0"
        second.reset();
        if (model->SaveAs(model->fileName, true) != DiaryModel::kSaveWriteFailed) return 13;
        // After a failed save both flags must still be set, or the edit would count as saved
        // although it never reached the disk.
        if (!model->modified || !model->GetPage(0).modified) return 14;

        otherProgram.Kill();
        // Kill only sends the signal. The database lock is surely gone once the process has been
        // waited for, so the retry comes after that.
        otherProgram.Wait();
        if (model->SaveAs(model->fileName, true) != DiaryModel::kSaved) return 15;
        return 0;
    });
    EXPECT_EQ(user.Wait(), 0);
    // The first day's text began with "old 0 ". With the mark in front it is "#old 0 ", whose
    // first five characters are "#old ".
    EXPECT_EQ(QueryRows(path, "SELECT substr(strdata, 1, 5) FROM Diary ORDER BY curday, code LIMIT 1"),
              (SqlRows{{"#old "}}));
}

TEST_F(FileSafety, UnreadableDiaryFailsAtOnce) {
    if (!CanTestPermissions()) GTEST_SKIP() << "cannot drop privileges here";
    ASSERT_EQ(DiaryOf("old", 5)->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    // The folder is opened to everyone so that the unprivileged child can create files beside the
    // diary. Then only the mode of the diary itself can make the open fail.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // Privileges are dropped in the child alone, so this process can still restore the folder's
    // mode afterwards. Code 99 is kept apart from a failure and leads to a skip.
    ChildProcess user([&] {
        if (!DropPrivileges()) return 99;
        alarm(20);  // a freeze ends the child with SIGALRM
        int result = -1;
        auto model = OpenFileDiary(path, result);
        return result == DiaryModel::kOpenFailed ? 0 : 1;
    });
    const int code = user.Wait();
    chmod(dir.Path().c_str(), 0755);
    if (code == 99) GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(code, 0);
}

// One way of saving. name becomes the end of the test's name, so it may hold only letters, digits
// and underscores.
struct ProtectedSave {
    const char* name;
    bool incremental;
};

class WriteProtection : public FileSafety, public ::testing::WithParamInterface<ProtectedSave> {};

// Also as root, who could write the file anyway: the permission bits say the diary is not to be changed.
TEST_P(WriteProtection, SaveOntoAReadOnlyFileFailsAndLeavesIt) {
    ASSERT_EQ(DiaryOf("old", 10)->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    int result = -1;
    auto model = OpenFileDiary(path, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    // The protection comes after a writable open, so it is the save that has to notice it.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const std::string before = ReadFileBytes(path);
    model->GetRow(0, 0).InsertCharAt(0, u'#');
    model->MarkAllModified();
    LogCapture log;
    EXPECT_EQ(model->SaveAs(model->fileName, GetParam().incremental), DiaryModel::kSaveWriteFailed);
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_FALSE(log.Messages().empty());
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mode is compared too: a save may not lift the protection, even if it then leaves the
    // bytes alone.
    EXPECT_EQ(info.st_mode & 07777, 0444u);
}

INSTANTIATE_TEST_SUITE_P(Saves, WriteProtection,
                         ::testing::Values(ProtectedSave{"Full", false}, ProtectedSave{"Incremental", true}),
                         [](const ::testing::TestParamInfo<ProtectedSave>& info) { return info.param.name; });

TEST_F(FileSafety, NamesThatAreNotUtf8ReachTheDiskByteForByte) {
    // The byte E4 opens a three-byte sequence in UTF-8, and the dot after it cannot continue one,
    // so the name is invalid there. The dot also ends the hex escape, which would otherwise
    // swallow following hex digits.
    const std::string latin1 = dir.File("tagebuch\xE4.dry");
    RunSqliteTool(latin1, "CREATE TABLE Diary (curday VARCHAR(10), code INTEGER, strdata VARCHAR(255), keyid INTEGER, "
                          "PRIMARY KEY(curday ASC, code ASC));"
                          "CREATE TABLE KeyGroups (keyid INTEGER, name VARCHAR(255), color INTEGER, PRIMARY KEY(keyid ASC));"
                          "INSERT INTO KeyGroups VALUES(0,'Main text',0);"
                          "INSERT INTO Diary VALUES('2024-03-05',1,'Grüße'||char(13),0);");
    auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    model->SetFileName(FileNameFromBytes(latin1));
    ASSERT_EQ(model->Open(), DiaryModel::kOpenWritable);
    EXPECT_EQ(DayText(model->GetPage(0)), "Grüße\r");
    EXPECT_TRUE(std::filesystem::exists(latin1 + ".lck"));

    model->GetRow(0, 0).InsertCharAt(0, u'!');
    model->GetPage(0).modified = true;
    ASSERT_EQ(model->SaveAs(model->fileName, true), DiaryModel::kSaved);
    ASSERT_EQ(model->SaveAs(FileNameFromBytes(dir.File("kopie\xFC.dry")), false), DiaryModel::kSaved);
    // The model has to go before the folder is listed, because it holds a lock file beside the
    // diary it has open.
    model.reset();
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"kopie\xFC.dry", "tagebuch\xE4.dry"}));
    EXPECT_EQ(QueryRows(dir.File("kopie\xFC.dry"), "SELECT strdata FROM Diary"), (SqlRows{{"!Grüße\r"}}));
}

}  // namespace
}  // namespace veldrin::test
