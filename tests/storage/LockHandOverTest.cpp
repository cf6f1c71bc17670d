/*
 * Passes the lock of an open diary from one model's storage to another's without a moment in which
 * a third party could take it. The fixture saves a one-day diary, and the tests open it more than
 * once in this process: the first model gets the lock, a later one is read-only until the lock is
 * handed over. LockIsTaken() looks at the lock from outside by trying to take it, while
 * HoldsLockFor() and IsLocked() tell what a storage believes. The tests compare both views with
 * the .lck file, which has to disappear with the last holder.
 */
#include "StorageTestUtil.h"

#include <filesystem>

namespace veldrin::test {
namespace {

// The cast is unchecked, so the model must be one whose storage is a DiaryFileStorage, as those
// from OpenFileDiary are here.
DiaryFileStorage& FileStorageOf(DiaryModel& model) { return static_cast<DiaryFileStorage&>(model.Storage()); }

class LockHandOver : public ::testing::Test {
protected:
    void SetUp() override {
        auto model = NewFileDiary();
        model->pages.push_back(Page(2024, 3, 1, {Row("held text\r")}));
        ASSERT_EQ(model->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    }

    // Whether anyone, this process included, holds the diary's lock.
    bool LockIsTaken() const {
        // If the lock is free, the probe takes it for a moment and creates the .lck file; it lets
        // go when it leaves scope, and a later writable open relies on that.
        LockFile probe;
        return !probe.Acquire(path + ".lck");
    }

    std::unique_ptr<DiaryModel> Open(int expected) {
        int result = -1;
        auto model = OpenFileDiary(path, result);
        EXPECT_EQ(result, expected);
        return model;
    }

    TempDir dir;
    std::string path = dir.File("diary.dry");
};

TEST_F(LockHandOver, HoldsLockForNamesOnlyTheLockedDiary) {
    auto holder = Open(DiaryModel::kOpenWritable);
    DiaryFileStorage& storage = FileStorageOf(*holder);
    EXPECT_TRUE(storage.HoldsLockFor(holder->fileName));
    EXPECT_FALSE(storage.HoldsLockFor(Utf8ToUtf16(dir.File("other.dry"))));
    EXPECT_FALSE(storage.HoldsLockFor(holder->fileName + u".lck"));
    // The model keeps its file name after unlocking, so a false answer now shows that the held
    // lock counts and not just an equal name.
    storage.Unlock();
    EXPECT_FALSE(storage.HoldsLockFor(holder->fileName));
}

TEST_F(LockHandOver, TheLockMovesWithoutEverBeingFree) {
    // The order of the two opens decides the roles: the first takes the lock, the second finds it
    // taken.
    auto giver = Open(DiaryModel::kOpenWritable);
    auto receiver = Open(DiaryModel::kOpenReadOnly);  // this process already holds the lock

    ASSERT_TRUE(FileStorageOf(*giver).HandOverLockTo(FileStorageOf(*receiver)));
    EXPECT_FALSE(giver->Storage().IsLocked());
    EXPECT_TRUE(receiver->Storage().IsLocked());
    EXPECT_TRUE(FileStorageOf(*receiver).HoldsLockFor(receiver->fileName));
    EXPECT_TRUE(LockIsTaken());

    giver.reset();  // the old holder goes away without touching the lock it gave up
    EXPECT_TRUE(LockIsTaken());
    EXPECT_TRUE(std::filesystem::exists(path + ".lck"));

    // The receiver was opened read-only. That this save succeeds shows that the lock it was given
    // is enough to write with.
    receiver->GetPage(0).rows[0] = Row("changed\r");
    receiver->GetPage(0).modified = true;
    EXPECT_EQ(receiver->SaveAs(receiver->fileName, true), DiaryModel::kSaved);

    receiver.reset();
    // Look for the file before calling LockIsTaken(), whose probe creates a lock file of its own.
    EXPECT_FALSE(std::filesystem::exists(path + ".lck"));
    EXPECT_FALSE(LockIsTaken());
    auto reader = Open(DiaryModel::kOpenWritable);
    EXPECT_EQ(DayText(reader->GetPage(0)), "changed\r");
}

TEST_F(LockHandOver, NothingMovesWhenNoLockIsHeld) {
    auto giver = Open(DiaryModel::kOpenWritable);
    // With the lock released the second open becomes writable, so the giver has nothing to give
    // and the receiver has a lock to lose.
    FileStorageOf(*giver).Unlock();
    auto receiver = Open(DiaryModel::kOpenWritable);

    EXPECT_FALSE(FileStorageOf(*giver).HandOverLockTo(FileStorageOf(*receiver)));
    EXPECT_TRUE(receiver->Storage().IsLocked());
    EXPECT_FALSE(giver->Storage().IsLocked());
    // Handing over to oneself is refused too, and the lock stays where it is.
    EXPECT_FALSE(FileStorageOf(*receiver).HandOverLockTo(FileStorageOf(*receiver)));
    EXPECT_TRUE(receiver->Storage().IsLocked());
}

TEST_F(LockHandOver, TheReceiverLetsGoOfItsOwnLockFirst) {
    const std::string otherPath = dir.File("other.dry");
    {
        // The inner block destroys this model and frees its lock before the same file is opened
        // below.
        auto other = NewFileDiary();
        ASSERT_EQ(other->SaveAs(Utf8ToUtf16(otherPath), false), DiaryModel::kSaved);
    }
    int result = -1;
    auto receiver = OpenFileDiary(otherPath, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    auto giver = Open(DiaryModel::kOpenWritable);

    ASSERT_TRUE(FileStorageOf(*giver).HandOverLockTo(FileStorageOf(*receiver)));
    // A storage holds one lock at a time, so the one for other.dry is released and its file
    // removed. The receiver then answers for the giver's path, although it was opened from
    // another.
    EXPECT_FALSE(std::filesystem::exists(otherPath + ".lck"));
    EXPECT_TRUE(FileStorageOf(*receiver).HoldsLockFor(Utf8ToUtf16(path)));
    EXPECT_TRUE(LockIsTaken());
}

}  // namespace
}  // namespace veldrin::test
