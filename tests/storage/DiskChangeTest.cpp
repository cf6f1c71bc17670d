// Noticing that the diary file was replaced or rewritten underneath an open diary, what the storage
// remembers of the file as loaded or saved, and the lock file that names its holder's computer.
#include "StorageTestUtil.h"

#include "merge/DayFingerprint.h"
#include "storage/FileIdentity.h"
#include "storage/LockFile.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;

DiaryFileStorage& FileStorage(DiaryModel& model) { return dynamic_cast<DiaryFileStorage&>(model.Storage()); }

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Sets the file's modification time back to what it was, as a sync tool does with the copy it writes.
void KeepTime(const std::string& path, const std::function<void()>& change) {
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    change();
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct DiskChangeCase {
    const char* name;
    // What happens to the open diary's file (or to the open diary) after it was opened.
    std::function<void(const std::string& path, DiaryModel& open)> change;
    bool changed;
};

void PrintTo(const DiskChangeCase& c, std::ostream* out) { *out << c.name; }

class DiskChange : public ::testing::TestWithParam<DiskChangeCase> {
protected:
    void SetUp() override {
        auto model = NewFileDiary();
        model->pages.push_back(Page(2024, 3, 1, {Row("first day\r")}));
        model->pages.push_back(Page(2024, 3, 2, {Row("second day\r")}));
        ASSERT_EQ(model->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    }

    TempDir dir;
    std::string path = dir.File("diary.dry");
};

// Another copy of the diary, as the other computer saved it.
std::string OtherCopy(const std::string& folder, const std::string& text) {
    auto model = NewFileDiary();
    model->pages.push_back(Page(2024, 3, 1, {Row(text + "\r")}));
    const std::string copy = folder + "/.other.dry";
    EXPECT_EQ(model->SaveAs(Utf8ToUtf16(copy), false), DiaryModel::kSaved);
    return copy;
}

void ReplaceByRename(const std::string& path, const std::string& text) {
    const std::string copy = OtherCopy(fs::path(path).parent_path().string(), text);
    ASSERT_EQ(rename(copy.c_str(), path.c_str()), 0);
}

void EditAndSave(DiaryModel& model, bool incremental) {
    model.GetRow(0, 0).SetText(u"first day, edited\r");
    model.GetPage(0).modified = true;
    ASSERT_EQ(model.SaveAs(model.fileName, incremental), DiaryModel::kSaved);
    model.ClearModified();
}

const DiskChangeCase kDiskChangeCases[] = {
    {"Untouched", [](const std::string&, DiaryModel&) {}, false},
    {"SavedHereInPlace", [](const std::string&, DiaryModel& open) { EditAndSave(open, true); }, false},
    {"SavedHereWhole", [](const std::string&, DiaryModel& open) { EditAndSave(open, false); }, false},
    {"ReplacedByRename", [](const std::string& path, DiaryModel&) { ReplaceByRename(path, "from the laptop"); }, true},
    {"ReplacedByRenameKeepingItsTime",
     [](const std::string& path, DiaryModel&) { KeepTime(path, [&] { ReplaceByRename(path, "first day"); }); }, true},
    {"WrittenInPlaceBySqlite",
     [](const std::string& path, DiaryModel&) {
         ExecuteSql(path, "UPDATE Diary SET strdata = 'other text' || char(13) WHERE curday = '2024-03-02'");
     },
     true},
    // The same number of bytes at the same time, and SQLite's own counter untouched: only the bytes tell.
    {"SameSizeRewriteWithinOneTick",
     [](const std::string& path, DiaryModel&) {
         KeepTime(path, [&] {
             std::string bytes = ReadFileBytes(path);
             const auto at = bytes.find("second day");
             ASSERT_NE(at, std::string::npos);
             bytes.replace(at, 10, "SECOND DAY");
             WriteBytes(path, bytes);
         });
     },
     true},
    // The same bytes in another file, or the same file touched: nothing to lose.
    {"ReplacedByAnIdenticalCopy",
     [](const std::string& path, DiaryModel&) {
         const std::string copy = path + ".copy";
         fs::copy_file(path, copy);
         ASSERT_EQ(rename(copy.c_str(), path.c_str()), 0);
     },
     false},
    {"Touched", [](const std::string& path, DiaryModel&) { fs::last_write_time(path, fs::file_time_type::clock::now()); },
     false},
    // A save writes the whole diary again: nothing on disk to lose.
    {"Deleted", [](const std::string& path, DiaryModel&) { fs::remove(path); }, false},
};

TEST_P(DiskChange, IsNoticedBeforeTheNextSave) {
    int result = -1;
    auto model = OpenFileDiary(path, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    GetParam().change(path, *model);
    EXPECT_EQ(FileStorage(*model).FileChangedOnDisk(*model), GetParam().changed);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiskChange, ::testing::ValuesIn(kDiskChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiskChange, NothingIsKnownOfADiaryNeverLoadedOrSaved) {
    auto model = NewFileDiary();
    model->SetFileName(Utf8ToUtf16(path));
    EXPECT_FALSE(FileStorage(*model).KnowsDiskState());
    EXPECT_FALSE(FileStorage(*model).FileChangedOnDisk(*model));
}

// The base of a three-way merge is the file's content: as loaded, and after each kind of save.
TEST_F(DiskChange, TheBaseFollowsEveryLoadAndSave) {
    int result = -1;
    auto model = OpenFileDiary(path, result);
    const auto reloaded = [&] {
        int again = -1;
        auto fresh = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
        fresh->SetFileName(model->fileName);
        fresh->Storage().Load(*fresh);
        (void)again;
        return DiaryBase::Of(*fresh).days;
    };
    EXPECT_EQ(FileStorage(*model).DiskBase().days, reloaded());
    EXPECT_EQ(FileStorage(*model).DiskBase().days.size(), 2u);

    model->GetRow(1, 0).SetText(u"second day, edited\r");
    model->GetPage(1).modified = true;
    model->pages.erase(model->pages.begin());
    model->deletedDays.insert(MakeDayDate(2024, 3, 1));
    ASSERT_EQ(model->SaveAs(model->fileName, true), DiaryModel::kSaved);
    model->ClearModified();
    EXPECT_EQ(FileStorage(*model).DiskBase().days, reloaded());

    model->pages.push_back(Page(2024, 3, 9, {Row("new day\r")}));
    ASSERT_EQ(model->SaveAs(model->fileName, false), DiaryModel::kSaved);
    EXPECT_EQ(FileStorage(*model).DiskBase().days, reloaded());
    EXPECT_EQ(FileStorage(*model).DiskIdentity(), ReadFileIdentity(path));
}

// ---------------------------------------------------------------- file identity

TEST(FileIdentityTest, TellsContentOfAnyFileAndSqliteCounter) {
    TempDir dir;
    const std::string plain = dir.File("container.dry");
    WriteBytes(plain, "not a database, same size");
    const FileIdentity first = ReadFileIdentity(plain);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first.sqliteChangeCounter, -1);
    EXPECT_EQ(first.size, 25);
    WriteBytes(plain, "not a database, SAME SIZE");
    EXPECT_NE(ReadFileIdentity(plain).contentHash, first.contentHash);
    EXPECT_EQ(ReadFileIdentity(plain), ReadFileIdentity(plain));

    const std::string database = dir.File("diary.dry");
    auto model = NewFileDiary();
    model->pages.push_back(Page(2024, 3, 1, {Row("text\r")}));
    ASSERT_EQ(model->SaveAs(Utf8ToUtf16(database), false), DiaryModel::kSaved);
    const FileIdentity before = ReadFileIdentity(database);
    EXPECT_GE(before.sqliteChangeCounter, 0);
    ExecuteSql(database, "UPDATE Diary SET keyid = 1");
    EXPECT_GT(ReadFileIdentity(database).sqliteChangeCounter, before.sqliteChangeCounter);

    EXPECT_FALSE(ReadFileIdentity(dir.File("missing.dry")).exists);
    EXPECT_FALSE(ReadFileIdentity(dir.Path().string()).exists);
}

// Read beside the load: the identity of the file as it stood when the reading began, whatever happens
// to it while its content is read; never that of a file put there afterwards.
TEST(FileIdentityTest, ReadBesideTheLoadIsTheFileAsItStoodBefore) {
    TempDir dir;
    const std::string path = dir.File("diary.dry");
    auto model = NewFileDiary();
    model->pages.push_back(Page(2024, 3, 1, {Row("text\r")}));
    ASSERT_EQ(model->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    const FileIdentity stored = ReadFileIdentity(path);
    EXPECT_EQ(IdentityReading(path).Take(), stored);

    const std::string other = dir.File("other.dry");
    fs::copy_file(path, other);
    ExecuteSql(other, "UPDATE Diary SET keyid = 1");
    for (int round = 0; round < 20; ++round) {
        IdentityReading reading(path);
        fs::copy_file(path, dir.File("kept.dry"), fs::copy_options::overwrite_existing);
        fs::rename(other, path);  // as a sync tool puts its copy in place
        const FileIdentity taken = reading.Take();
        EXPECT_NE(taken, ReadFileIdentity(path)) << "round " << round;
        fs::rename(path, other);
        fs::rename(dir.File("kept.dry"), path);
    }
    EXPECT_EQ(IdentityReading(dir.File("missing.dry")).Take().exists, false);
}

// ---------------------------------------------------------------- the lock file names its holder

class HostLock : public ::testing::Test {
protected:
    void WriteLock(const std::string& text, int ageSeconds) {
        WriteBytes(lock, text);
        const struct timespec times[2] = {{time(nullptr) - ageSeconds, 0}, {time(nullptr) - ageSeconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, lock.c_str(), times, 0), 0);
    }

    TempDir dir;
    std::string lock = dir.File("diary.dry.lck");
};

TEST_F(HostLock, NamesThisComputerAndProcess) {
    LockFile file;
    ASSERT_TRUE(file.Acquire(lock));
    const std::optional<LockHolder> holder = LockFile::ParseHolder(ReadFileBytes(lock));
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->host, LockFile::ThisHost());
    EXPECT_FALSE(holder->host.empty());
    EXPECT_EQ(holder->pid, getpid());
    EXPECT_FALSE(file.HolderElsewhere());
}

struct ForeignLockCase {
    const char* name;
    std::string text;
    int ageSeconds;
    bool heldElsewhere;
};

void PrintTo(const ForeignLockCase& c, std::ostream* out) { *out << c.name; }

class ForeignLock : public HostLock, public ::testing::WithParamInterface<ForeignLockCase> {};

// The clean-up after an instance of this computer that ended: a sync tool may have put the other
// computer's lock where its lock was.
TEST_P(ForeignLock, IsRemovedAsAbandonedOnlyWhenNoOtherComputerKeepsItFresh) {
    const ForeignLockCase& c = GetParam();
    WriteLock(c.text, c.ageSeconds);
    EXPECT_EQ(LockFile::RemoveAbandoned(lock), !c.heldElsewhere);
    EXPECT_EQ(fs::exists(lock), c.heldElsewhere);
}

TEST_P(ForeignLock, IsKeptOnlyWhileAnotherComputerKeepsItFresh) {
    const ForeignLockCase& c = GetParam();
    WriteLock(c.text, c.ageSeconds);
    LockFile file;
    ASSERT_TRUE(file.Acquire(lock));
    EXPECT_EQ(file.HolderElsewhere().has_value(), c.heldElsewhere);
    if (c.heldElsewhere) {
        EXPECT_EQ(file.HolderElsewhere()->host, "laptop");
        EXPECT_EQ(file.HolderElsewhere()->pid, 4242);
        EXPECT_EQ(ReadFileBytes(lock), c.text);
        const auto written = fs::last_write_time(lock);
        file.Refresh();
        EXPECT_EQ(fs::last_write_time(lock), written);  // their time says when they were last there
    } else {
        EXPECT_EQ(LockFile::ParseHolder(ReadFileBytes(lock))->host, LockFile::ThisHost());
    }
    file.Release();
    // The other computer's file is its own to remove; ours goes with our lock.
    EXPECT_EQ(fs::exists(lock), c.heldElsewhere);
}

const ForeignLockCase kForeignLockCases[] = {
    {"FreshFromAnotherComputer", "laptop\n4242\n", 60, true},
    {"StaleFromAnotherComputer", "laptop\n4242\n", LockFile::kFreshSeconds + 60, false},
    {"LeftByACrashHere", LockFile::ThisHost() + "\n4242\n", 60, false},
    {"EmptyAsOlderVersionsLeftIt", "", 60, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ForeignLock, ::testing::ValuesIn(kForeignLockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostLock, RefreshRenewsTheTime) {
    LockFile file;
    ASSERT_TRUE(file.Acquire(lock));
    const struct timespec old[2] = {{time(nullptr) - 600, 0}, {time(nullptr) - 600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, lock.c_str(), old, 0), 0);
    file.Refresh();
    struct stat info {};
    ASSERT_EQ(stat(lock.c_str(), &info), 0);
    EXPECT_GE(info.st_mtim.tv_sec, time(nullptr) - 5);
}

// A sync tool that brings the other computer's lock file renames it over ours: letting go of our lock
// must not delete theirs.
TEST_F(HostLock, ReleaseLeavesALockFileThatReplacedOurs) {
    LockFile file;
    ASSERT_TRUE(file.Acquire(lock));
    const std::string theirs = dir.File(".syncthing.diary.dry.lck.tmp");
    WriteBytes(theirs, "laptop\n4242\n");
    ASSERT_EQ(rename(theirs.c_str(), lock.c_str()), 0);
    EXPECT_TRUE(file.Release());
    EXPECT_EQ(ReadFileBytes(lock), "laptop\n4242\n");
}

TEST_F(HostLock, StorageTellsWhoHoldsTheDiaryElsewhere) {
    const std::string path = dir.File("diary.dry");
    auto model = NewFileDiary();
    model->pages.push_back(Page(2024, 3, 1, {Row("text\r")}));
    ASSERT_EQ(model->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    model.reset();
    WriteLock("laptop\n4242\n", 30);
    int result = -1;
    auto opened = OpenFileDiary(path, result);
    EXPECT_EQ(result, DiaryModel::kOpenWritable);
    ASSERT_TRUE(FileStorage(*opened).LockHeldElsewhere());
    EXPECT_EQ(FileStorage(*opened).LockHeldElsewhere()->host, "laptop");
}

}  // namespace
}  // namespace veldrin::test

namespace veldrin::test {
namespace {

// The quick atomic save: the changes go into a copy that then takes the file's place.
TEST_F(DiskChange, SaveByReplacementWritesTheChangesIntoACopy) {
    int result = -1;
    auto model = OpenFileDiary(path, result);
    const std::uint64_t inodeBefore = ReadFileIdentity(path).inode;
    model->GetRow(1, 0).SetText(u"second day, edited\r");
    model->GetPage(1).modified = true;
    model->pages.erase(model->pages.begin());
    model->deletedDays.insert(MakeDayDate(2024, 3, 1));

    ASSERT_TRUE(FileStorage(*model).SaveChangesByReplacement(*model));

    EXPECT_NE(ReadFileIdentity(path).inode, inodeBefore);
    EXPECT_EQ(QueryRows(path, "SELECT curday, strdata FROM Diary ORDER BY curday"),
              (SqlRows{{"2024-03-02", "second day, edited\r"}}));
    for (const std::string& entry : FolderEntries(dir.Path().string())) EXPECT_NE(entry.front(), '.') << entry;
    EXPECT_FALSE(FileStorage(*model).FileChangedOnDisk(*model));
    model->ClearModified();
    EXPECT_EQ(FileStorage(*model).DiskBase().days, DiaryBase::Of(*model).days);
}

TEST_F(DiskChange, SaveByReplacementWritesNothingOverAnotherFile) {
    int result = -1;
    auto model = OpenFileDiary(path, result);
    model->GetPage(0).modified = true;
    ReplaceByRename(path, "from the laptop");
    const std::string theirs = ReadFileBytes(path);
    EXPECT_FALSE(FileStorage(*model).SaveChangesByReplacement(*model));
    EXPECT_EQ(ReadFileBytes(path), theirs);
    for (const std::string& entry : FolderEntries(dir.Path().string())) EXPECT_NE(entry.front(), '.') << entry;
}

}  // namespace
}  // namespace veldrin::test
