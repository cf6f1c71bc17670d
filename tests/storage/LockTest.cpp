/*
 * Keeps two holders from writing one diary, through a lock file named after the diary with ".lck"
 * added. A diary opened while the lock is free is writable and keeps the lock until its model is
 * destroyed; otherwise, or in a folder that cannot be written, it opens read-only. The tests use
 * the bare LockFile, then whole diaries, then a second process that is killed while holding the
 * lock. SaveAs takes part as well: it needs the lock of its target and moves to it only when the
 * save succeeds. The permission tests run in a child without privileges, because root is not bound
 * by file modes.
 */
#include "ChildProcess.h"
#include "StorageTestUtil.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace veldrin::test {
namespace {

class Locking : public ::testing::Test {
protected:
    void SetUp() override {
        auto model = NewFileDiary();
        model->pages.push_back(Page(2024, 3, 1, {Row("locked text\r")}));
        ASSERT_EQ(model->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    }

    // Tells only that the file is there, not that someone holds it: a killed holder leaves it
    // behind.
    bool LockFileExists() const { return std::filesystem::exists(path + ".lck"); }

    TempDir dir;
    std::string path = dir.File("diary.dry");
};

TEST_F(Locking, LockFileExistsExactlyWhileHeld) {
    LockFile lock;
    ASSERT_TRUE(lock.Acquire(path + ".lck"));
    EXPECT_TRUE(LockFileExists());
    LockFile second;
    // The lock also excludes a second holder in the same process, and the failed attempt must not
    // remove the holder's file.
    EXPECT_FALSE(second.Acquire(path + ".lck"));
    EXPECT_TRUE(LockFileExists());
    EXPECT_TRUE(lock.Release());
    EXPECT_FALSE(LockFileExists());
    // A second release has nothing to let go and reports false.
    EXPECT_FALSE(lock.Release());
    // An object whose first attempt failed can be used again once the lock is free.
    EXPECT_TRUE(second.Acquire(path + ".lck"));
}

// The file is created empty and closed at once, so nobody holds it. Its mere presence must not
// shut the user out.
TEST_F(Locking, LeftOverLockFileWithoutHolderIsTakenOver) {
    { std::ofstream(path + ".lck") << ""; }
    int result = -1;
    auto model = OpenFileDiary(path, result);
    EXPECT_EQ(result, DiaryModel::kOpenWritable);
    model.reset();
    EXPECT_FALSE(LockFileExists());
}

TEST_F(Locking, SecondProcessGetsReadOnlyUntilTheFirstIsKilled) {
    // The child stays in pause() with its model alive, so it holds the lock until it is killed and
    // no destructor gets to clean up.
    ChildProcess first([&] {
        int result = -1;
        auto model = OpenFileDiary(path, result);
        if (result != DiaryModel::kOpenWritable) return 1;
        ChildProcess::SignalReady();
        pause();
        return 0;
    });
    // Without this wait the open below could come first and take the lock itself.
    ASSERT_TRUE(first.WaitUntilReady());

    int result = -1;
    auto second = OpenFileDiary(path, result);
    EXPECT_EQ(result, DiaryModel::kOpenReadOnly);
    EXPECT_EQ(DayText(second->GetPage(0)), "locked text\r");
    EXPECT_FALSE(second->Storage().IsLocked());
    EXPECT_EQ(second->SaveAs(second->fileName, true), DiaryModel::kSaveWriteFailed);

    first.Kill();
    // Wait() gives the negative signal number for a child ended by a signal, and the exit code
    // otherwise.
    EXPECT_EQ(first.Wait(), -SIGKILL);
    EXPECT_TRUE(LockFileExists());  // a killed holder leaves its file behind

    auto third = OpenFileDiary(path, result);
    EXPECT_EQ(result, DiaryModel::kOpenWritable);
    EXPECT_TRUE(third->Storage().IsLocked());
    // The lock is now held by another model in this same process, and that stops the save just as
    // the child did.
    EXPECT_EQ(second->SaveAs(second->fileName, true), DiaryModel::kSaveWriteFailed);
    third.reset();
    EXPECT_FALSE(LockFileExists());
    // Once the lock is free, a diary that was opened read-only can be saved; the save does not
    // depend on how the file was opened.
    EXPECT_EQ(second->SaveAs(second->fileName, true), DiaryModel::kSaved);
}

TEST_F(Locking, SaveAsToANameInUseKeepsTheOldNameAndLock) {
    int result = -1;
    auto model = OpenFileDiary(path, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    const std::string other = dir.File("other.dry");
    LockFile otherHolder;
    // Only the lock is taken and other.dry itself does not exist, so the check at the end can show
    // that the failed save created nothing.
    ASSERT_TRUE(otherHolder.Acquire(other + ".lck"));

    EXPECT_EQ(model->SaveAs(Utf8ToUtf16(other), false), DiaryModel::kSaveLockFailed);
    EXPECT_EQ(model->fileName, Utf8ToUtf16(path));
    EXPECT_TRUE(model->Storage().IsLocked());
    // The probe asks from outside whether the old lock is still held, not just whether the model
    // says so.
    LockFile probe;
    EXPECT_FALSE(probe.Acquire(path + ".lck"));
    EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(Locking, SaveAsMovesTheLockToTheNewFile) {
    int result = -1;
    auto model = OpenFileDiary(path, result);
    const std::string other = dir.File("other.dry");
    ASSERT_EQ(model->SaveAs(Utf8ToUtf16(other), false), DiaryModel::kSaved);
    // The old lock is given up only now that the new file is saved, and the model's name changes
    // with it.
    EXPECT_FALSE(LockFileExists());
    EXPECT_TRUE(std::filesystem::exists(other + ".lck"));
    EXPECT_EQ(model->fileName, Utf8ToUtf16(other));
}

// Runs body as an unprivileged child; skips when privileges cannot be dropped.
int RunUnprivileged(const std::function<int()>& body) {
    // Privileges are dropped in the child because the test process still needs its own to restore
    // the modes. The exit code 99 is reserved for a failed drop, so body must not return it.
    ChildProcess child([&] { return DropPrivileges() ? body() : 99; });
    return child.Wait();
}

TEST_F(Locking, UnwritableFolderOpensReadOnly) {
    if (!CanTestPermissions()) GTEST_SKIP() << "cannot drop privileges here";
    // No lock file can be created in a folder without write permission, while the diary itself
    // stays readable with 0644.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    const int code = RunUnprivileged([&] {
        int result = -1;
        auto model = OpenFileDiary(path, result);
        return result == DiaryModel::kOpenReadOnly && DayText(model->GetPage(0)) == "locked text\r" ? 0 : 1;
    });
    // The mode is restored before the skip and the checks, so that no way out leaves a folder that
    // cannot be emptied.
    chmod(dir.Path().c_str(), 0755);
    if (code == 99) GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(code, 0);
}

TEST_F(Locking, FullSaveOntoAWriteProtectedFileFailsAndLeavesIt) {
    if (!CanTestPermissions()) GTEST_SKIP() << "cannot drop privileges here";
    // The folder is open to everyone, so temporary and lock files can be created and only the
    // diary's own mode 0444 stands in the way. Replacing a file by renaming needs rights on the
    // folder alone and would succeed here, so the save has to respect the file's mode itself.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const std::string before = ReadFileBytes(path);
    const int code = RunUnprivileged([&] {
        auto model = NewFileDiary();
        model->pages.push_back(Page(2025, 1, 1, {Row("overwrite\r")}));
        return model->SaveAs(Utf8ToUtf16(path), false);
    });
    chmod(dir.Path().c_str(), 0755);
    if (code == 99) GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(code, DiaryModel::kSaveWriteFailed);
    EXPECT_EQ(ReadFileBytes(path), before);
    // Neither a lock file nor a temporary file remains after the failure.
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"diary.dry"});
}

}  // namespace
}  // namespace veldrin::test
