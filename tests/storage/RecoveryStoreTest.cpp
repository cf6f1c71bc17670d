// The recovery folder: a writer thread that keeps one instance's file up to date and holds its lock, and
// the search for files left by instances that ended, which never touches a running instance's file.
#include "ChildProcess.h"
#include "StorageTestUtil.h"
#include "storage/DatedFiles.h"
#include "storage/LockFile.h"
#include "storage/RecoveryStore.h"
#include "storage/RecoveryWriter.h"
#include "storage/UserFolders.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;

// Exercises recovery files through their whole life. A RecoveryWriter takes snapshots and writes
// them on its own thread, so a test calls Flush, or lets the destructor finish, before it looks at
// the disk. A RecoveryStore over the same folder then searches by diary name and hands out
// RecoveryOrphan objects, which are removed, set aside under a dated name, or dropped so that the
// file is offered again. Ownership rests on a ".lck" file beside each recovery file: while a
// writer holds it, the search must pass that file over.
const std::u16string kDiary = u"/home/user/Дневник.dry";

// Builds a one-day snapshot with a fixed takenAt, so that age order and dated names can be
// predicted. The appended "\r" ends the paragraph, which is why the expected texts below end in it
// too. An empty diary name leaves the model unnamed, as for a diary not yet saved.
RecoverySnapshot SnapshotWith(const std::string& text, std::int64_t takenAt, const std::u16string& diary = kDiary) {
    auto model = MakeModel();
    if (!diary.empty()) model->SetFileName(diary);
    model->pages.push_back(Page(2024, 3, 1, {Row(text + "\r")}));
    // The flags are set before the snapshot is taken, because it is made from the model as it
    // stands at that call.
    model->pages[0].modified = true;
    model->modified = true;
    RecoverySnapshot snapshot = TakeRecoverySnapshot(*model);
    snapshot.takenAt = takenAt;
    return snapshot;
}

// A recovery file as a crashed instance leaves it: written, its lock file left behind unheld.
std::string LeaveOrphan(RecoveryStore& store, const std::string& text, std::int64_t takenAt,
                        const std::string& token, const std::u16string& diary = kDiary) {
    const std::string path = store.FileFor(diary, token);
    std::string error;
    EXPECT_TRUE(EnsureFolder(store.Folder()));
    EXPECT_TRUE(WriteRecoveryFile(path, SnapshotWith(text, takenAt, diary), error)) << error;
    // The temporary stream closes at the end of the statement, leaving an empty lock file that
    // nobody holds.
    std::ofstream(path + ".lck") << "";
    return path;
}

// The at(0) throws when the snapshot has no day, so an empty recovery fails the test instead of
// reading out of bounds.
std::string RecoveredText(const RecoveryOrphan& orphan) { return Utf16ToUtf8(orphan.Content().days.at(0)->text); }

// Joins inode, modification time and bytes, so replacing the file or rewriting it with the same
// content normally shows up as a difference. A file that cannot be examined gives "missing".
std::string Stamp(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return "missing";
    return std::to_string(info.st_ino) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec) + ":" + ReadFileBytes(path);
}

class RecoveryStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    // Declared after dir because its initializer uses dir. The recovery folder lies several levels
    // down, and tests that only use a writer leave making it to the writer.
    RecoveryStore store{dir.File("state/Veldrin/recovery")};
};

TEST_F(RecoveryStoreTest, FilesAreNamedByDiaryProcessAndToken) {
    const std::string path = store.FileFor(kDiary, "0badcafe");
    const std::string name = fs::path(path).filename().string();
    EXPECT_EQ(fs::path(path).parent_path().string(), store.Folder());
    EXPECT_EQ(name, DiaryFileKey(kDiary) + "-" + std::to_string(getpid()) + "-0badcafe.dry");
    // A search with rfind from position 0 can only match at the start, so this is a prefix test.
    // The Cyrillic name has to survive in the file name.
    EXPECT_EQ(name.rfind("Дневник-", 0), 0u);
    // A diary without a name still gets a usable prefix, with the process id and token keeping the
    // same places.
    EXPECT_EQ(fs::path(store.FileFor(u"", "0badcafe")).filename().string(),
              "new-diary-" + std::to_string(getpid()) + "-0badcafe.dry");
    const std::string token = NewRecoveryToken();
    EXPECT_EQ(token.size(), 8u);
    // Finding no character outside the set means that all eight are lowercase hex digits.
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(RecoveryStoreTest, WriterKeepsTheFileLockedUntilDiscarded) {
    const std::string path = store.FileFor(kDiary, "0badcafe");
    {
        RecoveryWriter writer;
        writer.Submit(path, SnapshotWith("first", 100));
        // Submit only queues the snapshot, so the file can be checked only after Flush has
        // reported the write as done.
        ASSERT_TRUE(writer.Flush());
        writer.Submit(path, SnapshotWith("second", 200));
        ASSERT_TRUE(writer.Flush());
        EXPECT_EQ(writer.CurrentPath(), path);
        RecoverySnapshot read;
        ASSERT_TRUE(ReadRecoveryFile(path, read));
        EXPECT_EQ(read.days.at(0)->text, u"second\r");
        LockFile other;
        // The competing lock is in the same process as the writer, so the lock must also exclude a
        // second holder within one process.
        EXPECT_FALSE(other.Acquire(path + ".lck")) << "the writer holds the lock";
        EXPECT_TRUE(store.FindOrphans(kDiary).empty()) << "a live writer's file is no orphan";

        writer.Discard();
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(fs::exists(path + ".lck"));
        EXPECT_EQ(writer.CurrentPath(), "");
    }
    // Checked after the writer's destructor has run: stopping must not write the discarded
    // snapshot again.
    EXPECT_TRUE(FolderEntries(store.Folder()).empty());
}

TEST_F(RecoveryStoreTest, LaterWritesUpdateTheFileInPlace) {
    const std::string path = store.FileFor(kDiary, "0badcafe");
    RecoveryWriter writer;
    writer.Submit(path, SnapshotWith("first", 100));
    ASSERT_TRUE(writer.Flush());
    struct stat first {};
    ASSERT_EQ(stat(path.c_str(), &first), 0);
    writer.Submit(path, SnapshotWith("second", 200));
    ASSERT_TRUE(writer.Flush());
    struct stat second {};
    ASSERT_EQ(stat(path.c_str(), &second), 0);
    // An unchanged inode shows that the second write went into the existing file and did not
    // rename a new one over it.
    EXPECT_EQ(second.st_ino, first.st_ino);
    RecoverySnapshot read;
    ASSERT_TRUE(ReadRecoveryFile(path, read));
    EXPECT_EQ(read.days.at(0)->text, u"second\r");
    EXPECT_EQ(read.takenAt, 200);

    fs::remove(path);  // gone behind the writer's back: written whole again
    writer.Submit(path, SnapshotWith("third", 300));
    ASSERT_TRUE(writer.Flush());
    ASSERT_TRUE(ReadRecoveryFile(path, read));
    EXPECT_EQ(read.days.at(0)->text, u"third\r");
    writer.Discard();
}

TEST_F(RecoveryStoreTest, AWriterThatEndsLeavesItsFileForTheNextStart) {
    const std::string path = store.FileFor(kDiary, "0badcafe");
    {
        RecoveryWriter writer;
        writer.Submit(path, SnapshotWith("unsaved words", 100));
        // No Flush: the destructor writes what is queued before it stops.
    }
    // An orderly end removes the lock file but keeps the recovery, so the search has to accept a
    // recovery file that has no lock file beside it.
    EXPECT_FALSE(fs::exists(path + ".lck"));
    const auto orphans = store.FindOrphans(kDiary);
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(RecoveredText(*orphans[0]), "unsaved words\r");
}

TEST_F(RecoveryStoreTest, ANewFileNameMovesTheRecovery) {
    const std::string unnamed = store.FileFor(u"", "0badcafe");
    const std::string named = store.FileFor(kDiary, "0badcafe");
    RecoveryWriter writer;
    writer.Submit(unnamed, SnapshotWith("text", 100, u""));
    ASSERT_TRUE(writer.Flush());
    writer.Submit(named, SnapshotWith("text", 200));
    ASSERT_TRUE(writer.Flush());
    // Entries come back sorted, and a name sorts before the same name with ".lck" added. Exact
    // equality also proves that the unnamed file and its lock are gone.
    EXPECT_EQ(FolderEntries(store.Folder()),
              (std::vector<std::string>{fs::path(named).filename().string(), fs::path(named).filename().string() + ".lck"}));
    writer.Discard();
}

TEST_F(RecoveryStoreTest, AFolderThatCannotBeMadeFailsTheWriteQuietlyForTheUser) {
    { std::ofstream(dir.File("state")) << "a file where the folder should be"; }
    // Declared before the writer and so destroyed after it: whatever the writer logs while
    // stopping still lands in the capture.
    LogCapture log;
    RecoveryWriter writer;
    writer.Submit(store.FileFor(kDiary, "0badcafe"), SnapshotWith("text", 100));
    EXPECT_FALSE(writer.Flush());
    // Same diary, process and token, so the same path fails twice, yet only the first failure may
    // be logged.
    writer.Submit(store.FileFor(kDiary, "0badcafe"), SnapshotWith("text", 200));
    EXPECT_FALSE(writer.Flush());
    ASSERT_EQ(log.Messages().size(), 1u) << "one line per failing file, not one per attempt";
    EXPECT_NE(log.Messages()[0].getText().find("recovery file"), std::string::npos);
}

TEST_F(RecoveryStoreTest, TheNewestOrphanIsOfferedAndOlderOnesAreSetAside) {
    // Neither the order of creation nor that of the tokens matches the age: token 00000003 is
    // written last for this diary but holds the middle time, so only a choice by takenAt yields
    // "newest". The other diary's file is later still, at 1700000500, and must not win.
    LeaveOrphan(store, "oldest", 1700000000, "00000001");
    LeaveOrphan(store, "newest", 1700000300, "00000002");
    LeaveOrphan(store, "middle", 1700000100, "00000003");
    const std::string other = LeaveOrphan(store, "other diary", 1700000500, "00000004", u"/home/user/other.dry");

    std::unique_ptr<RecoveryOrphan> offered = store.TakeRecoveryToOffer(kDiary);
    ASSERT_TRUE(offered);
    EXPECT_EQ(RecoveredText(*offered), "newest\r");
    const std::string key = DiaryFileKey(kDiary);
    const auto aside = FolderEntries(store.Folder());
    const auto count = std::count_if(aside.begin(), aside.end(), [&](const std::string& name) {
        return name.rfind(key + "-20", 0) == 0 && name.ends_with(".dry");
    });
    EXPECT_EQ(count, 2) << "the two older ones, renamed with their dates";
    EXPECT_TRUE(fs::exists(other)) << "another diary's file is left alone";
    // Dropping the object without Remove or SetAside counts as no answer, so the file must stay
    // and be found by the next search.
    offered.reset();
    EXPECT_TRUE(store.FindOrphans(u"/home/user/other.dry").size() == 1);
    std::unique_ptr<RecoveryOrphan> again = store.TakeRecoveryToOffer(kDiary);
    ASSERT_TRUE(again) << "not yet answered: offered again";
    EXPECT_EQ(RecoveredText(*again), "newest\r");
}

TEST_F(RecoveryStoreTest, SetAsideRenamesWithTheDateOfTheChangesAndKeepsTen) {
    const std::string key = DiaryFileKey(kDiary);
    for (int i = 0; i < 12; ++i) {
        // Times lie one hour apart, so each set-aside file gets its own dated name. Tokens repeat
        // after ten rounds: round 10 uses 00000000 again, which works because round 0 has renamed
        // its file away.
        LeaveOrphan(store, "words " + std::to_string(i), 1700000000 + 3600 * i, "0000000" + std::to_string(i % 10));
        auto orphan = store.TakeRecoveryToOffer(kDiary);
        ASSERT_TRUE(orphan);
        // Copied before SetAside, so the next check looks at the old name whatever Path returns
        // afterwards.
        const std::string original = orphan->Path();
        EXPECT_TRUE(orphan->SetAside());
        EXPECT_FALSE(fs::exists(original));
        EXPECT_EQ(orphan->Content().takenAt, 1700000000 + 3600 * i);
    }
    const auto names = FolderEntries(store.Folder());
    ASSERT_EQ(names.size(), 10u) << "set-aside files are never offered again and only the newest ten stay";
    // Twelve rounds minus the ten kept drops rounds 0 and 1. The oldest survivor is round 2, taken
    // at 1700000000 + 7200 = 1700007200, and it sorts first.
    EXPECT_EQ(names.front(), key + "-" + FileTimeStamp(1700000000 + 3600 * 2) + ".dry");
    EXPECT_TRUE(store.FindOrphans(kDiary).empty());
}

TEST_F(RecoveryStoreTest, RemovedOrphanLeavesNoFileAndNoLock) {
    const std::string path = LeaveOrphan(store, "taken over", 100, "00000001");
    {
        auto orphan = store.TakeRecoveryToOffer(kDiary);
        ASSERT_TRUE(orphan);
        orphan->Remove();
    }
    // Looked at only after the orphan object is destroyed, so its destructor must not leave a lock
    // file behind either.
    EXPECT_TRUE(FolderEntries(store.Folder()).empty());
}

TEST_F(RecoveryStoreTest, UnreadableOrphansAreSetAsideAndHalfWrittenFilesRemoved) {
    ASSERT_TRUE(EnsureFolder(store.Folder()));
    const std::string broken = store.FileFor(kDiary, "00000001");
    { std::ofstream(broken) << "not a database"; }
    const std::string name = fs::path(broken).filename().string();
    // A leftover temporary file is named after its target, with a leading dot and a ".tmp-"
    // suffix, and that is how the search can tie it to this diary.
    const std::string halfWritten = store.Folder() + "/." + name + ".tmp-Ab12Cd";
    { std::ofstream(halfWritten) << "partial"; }
    LogCapture log;
    EXPECT_TRUE(store.FindOrphans(kDiary).empty());
    EXPECT_FALSE(fs::exists(broken));
    EXPECT_FALSE(fs::exists(halfWritten));
    const auto names = FolderEntries(store.Folder());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind(DiaryFileKey(kDiary) + "-20", 0), 0u);
    EXPECT_FALSE(log.Messages().empty());
}

// Diaries in folders whose names are Latin-1 and differ in that one byte: each finds its own orphan, which
// goes once taken over, instead of staying for good.
TEST_F(RecoveryStoreTest, OrphansOfPathsThatAreNotUtf8AreFoundByTheirOwnDiary) {
    // The literal is split after \xFC because a hex escape takes every hex digit that follows, and
    // the "c" of "cher" would become part of it.
    const std::u16string umlautU = FileNameFromBytes("/home/user/Tageb\xFC" "cher/journal.dry");
    const std::u16string umlautO = FileNameFromBytes("/home/user/Tageb\xF6" "cher/journal.dry");
    EXPECT_NE(DiaryFileKey(umlautU), DiaryFileKey(umlautO));
    LeaveOrphan(store, "ü words", 100, "00000001", umlautU);
    LeaveOrphan(store, "ö words", 200, "00000002", umlautO);
    // The first round must return "ü words" although "ö words" has the later takenAt, which shows
    // that the two diaries' files are not mixed up.
    for (const auto& [diary, text] : {std::pair{umlautU, "ü words\r"}, std::pair{umlautO, "ö words\r"}}) {
        auto offered = store.TakeRecoveryToOffer(diary);
        ASSERT_TRUE(offered) << text;
        EXPECT_EQ(RecoveredText(*offered), text);
        EXPECT_EQ(offered->Content().diaryFileName, diary);
        offered->Remove();
    }
    EXPECT_TRUE(FolderEntries(store.Folder()).empty());
}

// Two instances: the first writes its recovery file and keeps running; the second, looking for files
// left behind, finds none and leaves the first one's file exactly as it was. Once the first is killed its
// file is an orphan.
TEST_F(RecoveryStoreTest, ASecondInstanceNeverTouchesARunningInstancesFile) {
    const std::string folder = store.Folder();
    // The body runs in a forked process, so the lock belongs to another process and the file name
    // carries the child's id.
    ChildProcess first([&] {
        RecoveryStore own(folder);
        RecoveryWriter writer;
        writer.Submit(own.FileFor(kDiary, "0badcafe"), SnapshotWith("first instance's words", 100));
        // Returning before the signal makes WaitUntilReady false in the parent, so a failed write
        // stops the test there.
        if (!writer.Flush()) return 1;
        ChildProcess::SignalReady();
        // Keeps the writer alive, and its lock held, until the parent kills the child.
        pause();
        return 0;
    });
    ASSERT_TRUE(first.WaitUntilReady());
    const auto names = FolderEntries(folder);
    ASSERT_EQ(names.size(), 2u);
    // The sorted list puts the recovery file first and its lock file second.
    const std::string path = folder + "/" + names[0];
    const std::string before = Stamp(path);
    const std::string lockBefore = Stamp(path + ".lck");

    EXPECT_TRUE(store.FindOrphans(kDiary).empty());
    EXPECT_FALSE(store.TakeRecoveryToOffer(kDiary));
    EXPECT_EQ(Stamp(path), before);
    EXPECT_EQ(Stamp(path + ".lck"), lockBefore);
    EXPECT_EQ(FolderEntries(folder), names);

    first.Kill();
    // Waiting makes sure that the child is gone, and its lock with it, before the search is
    // repeated.
    first.Wait();
    const auto orphans = store.FindOrphans(kDiary);
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(RecoveredText(*orphans[0]), "first instance's words\r");
    EXPECT_NE(orphans[0]->Content().writerPid, static_cast<int>(getpid())) << "the child's process id";
    EXPECT_GT(orphans[0]->Content().writerPid, 0);
}

}  // namespace
}  // namespace veldrin::test

namespace veldrin::test {
namespace {

// An encrypted diary's orphan is read with the diary's key; without it, or with another, it cannot be read
// and is set aside, still sealed.
TEST_F(RecoveryStoreTest, AnEncryptedOrphanIsOfferedWithTheDiarysKeyOnly) {
    const auto key = CheapKey("pw");
    const std::string path = store.FileFor(kDiary, "0000000a");
    ASSERT_TRUE(EnsureFolder(store.Folder()));
    RecoverySnapshot snapshot = SnapshotWith("sealed words", 1700000000);
    snapshot.encryptWith = key;
    std::string error;
    ASSERT_TRUE(WriteRecoveryFile(path, snapshot, error)) << error;
    std::ofstream(path + ".lck") << "";

    std::unique_ptr<RecoveryOrphan> offered = store.TakeRecoveryToOffer(kDiary, CheapKey("pw").get());
    ASSERT_TRUE(offered);
    EXPECT_EQ(RecoveredText(*offered), "sealed words\r");
    // Lets go of the orphan unanswered, so the same file is there for the attempt with the wrong
    // key.
    offered.reset();

    EXPECT_FALSE(store.TakeRecoveryToOffer(kDiary, CheapKey("not it").get()));
    EXPECT_FALSE(fs::exists(path));
    const std::vector<std::string> aside = ListDatedFiles(store.Folder(), DiaryFileKey(kDiary));
    ASSERT_EQ(aside.size(), 1u);
    RecoverySnapshot read;
    // Reading the renamed file with the right key proves that the failed attempt neither damaged
    // nor decrypted it.
    EXPECT_TRUE(ReadRecoveryFile(store.Folder() + "/" + aside[0], read, key.get())) << "set aside as it was";
}

}  // namespace
}  // namespace veldrin::test
