// What an instance killed at any moment leaves behind - lock files, the hidden copy of a save or of a
// recovery write, their journals - goes at the next start, and nothing of a running instance's does. The
// kills are real: SIGKILL to a child process in the middle of its write.
#include "ChildProcess.h"
#include "DiaryGenerator.h"
#include "StorageTestUtil.h"
#include "storage/InstanceFiles.h"
#include "storage/LockFile.h"
#include "storage/RecoveryStore.h"
#include "storage/RecoveryWriter.h"
#include "storage/SafeReplace.h"
#include "storage/UserFolders.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;

// The entries of a note as "<kind><path>".
std::vector<std::string> NoteEntries(const std::string& note) {
    // Each entry ends with a zero byte, which no path can contain. Text behind the last zero byte
    // is not returned: "La", zero, "Tb", zero, "Tc" gives "La" and "Tb".
    std::vector<std::string> entries;
    const std::string content = ReadFileBytes(note);
    std::size_t start = 0;
    for (std::size_t end; (end = content.find('\0', start)) != std::string::npos; start = end + 1)
        entries.push_back(content.substr(start, end - start));
    return entries;
}

// A folder that does not exist counts as empty, since the tests also look into the recovery folder
// when nothing may have created it.
std::vector<std::string> Matching(const std::string& folder, const std::function<bool(const std::string&)>& wanted) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const std::string& name : FolderEntries(folder))
        if (wanted(name)) names.push_back(name);
    return names;
}

// front() needs a name of at least one character, which every directory entry has.
bool IsLeftover(const std::string& name) { return name.front() == '.' || name.ends_with(".lck"); }
// Searching backwards from position 0 can match only at the very start, so this tests for a prefix
// without scanning the rest of the name.
bool IsNote(const std::string& name) { return name.rfind("instance-", 0) == 0; }

// Waits until a file whose name begins with prefix is in folder: the write is under way.
bool WaitForFile(const std::string& folder, const std::string& prefix) {
    // Up to 2000 looks with a millisecond between them, so it gives up after two seconds or
    // somewhat more and returns false.
    for (int i = 0; i < 2000; ++i) {
        if (!Matching(folder, [&](const std::string& name) { return name.rfind(prefix, 0) == 0; }).empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Joins inode, the nanoseconds of the modification time, and content. A file replaced by an
// identical copy gets another inode, and one rewritten in place with the same bytes another time,
// so both show as a change.
std::string Stamp(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return "missing";
    return std::to_string(info.st_ino) + ":" + std::to_string(info.st_mtim.tv_nsec) + ":" + ReadFileBytes(path);
}

// The clean-up of a start in one call: files listed in notes of ended instances, and unlisted ones
// in the recovery folder. C++ leaves open which operand runs first, so tests may rely on the sum
// and the final state only.
int RemoveLeftovers(const std::string& folder) {
    return RemoveLeftoversOfEndedInstances(folder) + RecoveryStore(folder).RemoveAbandonedFiles();
}

class Leftovers : public ::testing::Test {
protected:
    // Thousands of days: a full save or a first recovery write takes long enough to be killed in.
    static const std::vector<DiaryPage>& LongDiary() {
        // Generated at the first call and then shared by the tests of this process. A child
        // started before that call generates its own copy.
        static const std::vector<DiaryPage> pages = [] {
            auto model = MakeModel();
            GenerateDiary(*model, DiaryShape{.days = 2500, .charactersPerDay = 1500});
            return model->pages;
        }();
        return pages;
    }

    TempDir dir;
    std::string folder = dir.File("state/recovery");
    std::string diaries = dir.File("diaries");
    // The fixed seed gives the same sequence of delays in each run of a test. What a kill hits
    // still depends on the machine.
    std::mt19937 random{4711};

    // Creates only the folder for diaries. The recovery folder is left to the code under test,
    // which has to cope with its absence.
    void SetUp() override { fs::create_directories(diaries); }
};

TEST_F(Leftovers, TheNoteListsWhatIsHeldOrBeingWrittenAndForgetsWhatWent) {
    const std::string diary = diaries + "/journal.dry";
    {
        // notes is declared before the locks and saves in this block, so it is destroyed after
        // them and their entries are gone by the time it ends.
        InstanceFiles notes(folder);
        EXPECT_TRUE(notes.NotePath().empty()) << "no note before there is something to note";
        LockFile lock;
        ASSERT_TRUE(lock.Acquire(diary + ".lck"));
        ASSERT_FALSE(notes.NotePath().empty());
        EXPECT_EQ(fs::path(notes.NotePath()).parent_path().string(), folder);
        // "L" marks a lock file and, further down, "T" the temporary copy of a save. The full path
        // follows directly.
        EXPECT_EQ(NoteEntries(notes.NotePath()), std::vector<std::string>{"L" + diary + ".lck"});
        LockFile second;
        EXPECT_FALSE(second.Acquire(diary + ".lck")) << "held";
        EXPECT_EQ(NoteEntries(notes.NotePath()).size(), 1u) << "a lock not taken is not noted";
        {
            SafeReplace save(diary);
            ASSERT_TRUE(save.Prepare());
            // The temporary is on the note as soon as Prepare returns, before anything is written
            // to it. A kill at any later point therefore finds it listed.
            EXPECT_EQ(NoteEntries(notes.NotePath()),
                      (std::vector<std::string>{"L" + diary + ".lck", "T" + save.TemporaryPath()}));
            ASSERT_TRUE(save.Commit());
            EXPECT_EQ(NoteEntries(notes.NotePath()).size(), 1u) << "renamed into place";
        }
        {
            // Never committed: the destructor has to remove both the temporary file and its entry.
            SafeReplace abandoned(diary);
            ASSERT_TRUE(abandoned.Prepare());
            EXPECT_EQ(NoteEntries(notes.NotePath()).size(), 2u);
        }
        EXPECT_EQ(NoteEntries(notes.NotePath()).size(), 1u) << "removed when given up";
        lock.Release();
        EXPECT_TRUE(NoteEntries(notes.NotePath()).empty());
    }
    EXPECT_TRUE(Matching(folder, IsNote).empty()) << "a clean end leaves no note";
    // journal.dry exists only through the Commit above, which put the still empty temporary in its
    // place.
    EXPECT_EQ(FolderEntries(diaries), std::vector<std::string>{"journal.dry"});
}

// The save of a long diary to a new name, killed at a random moment of its write, many times over.
TEST_F(Leftovers, KilledSavesToANewNameLeaveNothingAfterTheNextStart) {
    int runsWithLeftovers = 0;
    for (int run = 0; run < 8; ++run) {
        // A name of its own for each run, so that the wait below cannot take a file of an earlier
        // run for this one's.
        const std::string name = "copy" + std::to_string(run) + ".dry";
        const std::string target = diaries + "/" + name;
        ChildProcess saving([&] {
            // Has to exist before the save starts, or the lock and the temporary of the save would
            // go unlisted.
            InstanceFiles notes(folder);
            auto model = NewFileDiary();
            model->pages = LongDiary();
            return model->SaveAs(Utf8ToUtf16(target), false) == DiaryModel::kSaved ? 0 : 1;
        });
        ASSERT_TRUE(WaitForFile(diaries, "." + name + "-"));
        // The copy has appeared, so the write has begun. A further 0 to 39 milliseconds moves the
        // kill to different points of it.
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
        saving.Kill();
        // The clean-up tells an ended instance from a running one, so the child must really be
        // gone before it starts.
        saving.Wait();
        // Counted and not demanded of each run, because a kill may also come when the save has
        // already finished. The check after the loop asks for at least one hit.
        if (!Matching(diaries, IsLeftover).empty()) ++runsWithLeftovers;

        RemoveLeftovers(folder);
        EXPECT_EQ(Matching(diaries, IsLeftover), std::vector<std::string>{}) << "run " << run;
        EXPECT_EQ(Matching(folder, IsNote), std::vector<std::string>{}) << "run " << run;
        if (fs::exists(target)) {  // the kill came after the rename: a whole diary
            int result = -1;
            EXPECT_EQ(OpenFileDiary(target, result)->PageCount(), static_cast<int>(LongDiary().size()));
            EXPECT_EQ(result, DiaryModel::kOpenWritable);
        }
    }
    EXPECT_GT(runsWithLeftovers, 0) << "the kills came during the writes";
}

// The first recovery write of a diary whose every day changed, killed at a random moment.
TEST_F(Leftovers, KilledRecoveryWritesLeaveNothingButWholeRecoveries) {
    const std::u16string diary = Utf8ToUtf16(diaries + "/journal.dry");
    auto model = MakeModel();
    model->SetFileName(diary);
    model->pages = LongDiary();
    model->MarkAllModified();
    // Taken once, before the children start, so that each of them writes the same days and spends
    // no time on preparing them.
    const RecoverySnapshot snapshot = TakeRecoverySnapshot(*model);
    int runsWithLeftovers = 0;
    for (int run = 0; run < 8; ++run) {
        const std::string token = "0000000" + std::to_string(run);
        ChildProcess writing([&] {
            InstanceFiles notes(folder);
            RecoveryWriter writer;
            writer.Submit(RecoveryStore(folder).FileFor(diary, token), snapshot);
            writer.Flush();
            // Keeps a child that finished early alive until the kill. Returning would be a clean
            // end, which tidies up by itself.
            pause();
            return 0;
        });
        ASSERT_TRUE(WaitForFile(folder, ".journal-"));
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
        writing.Kill();
        writing.Wait();
        if (!Matching(folder, IsLeftover).empty()) ++runsWithLeftovers;

        RemoveLeftovers(folder);
        EXPECT_EQ(Matching(folder, IsLeftover), std::vector<std::string>{}) << "run " << run;
        EXPECT_EQ(Matching(folder, IsNote), std::vector<std::string>{}) << "run " << run;
        // A recovery file that was completed before the kill is not a leftover: it survives the
        // clean-up and has to hold every day.
        for (const auto& orphan : RecoveryStore(folder).FindOrphans(diary)) {  // written whole before the kill
            EXPECT_EQ(orphan->Content().days.size(), LongDiary().size());
            // Removed so that the next run finds only its own recovery, as all runs write for the
            // same diary.
            orphan->Remove();
        }
    }
    EXPECT_GT(runsWithLeftovers, 0) << "the kills came during the writes";
}

// One instance running, one killed, with files of every kind: only the killed one's go, and its
// unsaved changes stay to be offered.
TEST_F(Leftovers, ARunningInstancesFilesAreNeverTouched) {
    const auto instance = [&](const std::string& who) {
        // who is copied, because the parameter is gone when the child runs the returned function.
        // The folders are captured by reference and outlive it.
        return [&, who] {
            InstanceFiles notes(folder);
            LockFile lock;
            if (!lock.Acquire(diaries + "/" + who + ".dry.lck")) return 1;
            SafeReplace save(diaries + "/" + who + ".dry");
            if (!save.Prepare()) return 2;
            RecoveryWriter writer;
            auto model = MakeModel();
            model->SetFileName(Utf8ToUtf16(diaries + "/" + who + ".dry"));
            model->pages.push_back(Page(2024, 3, 1, {Row(who + "'s words\r")}));
            model->MarkAllModified();
            // Both instances use the same token, so their recovery files differ by the diary's
            // name alone.
            writer.Submit(RecoveryStore(folder).FileFor(model->fileName, "0badcafe"), TakeRecoverySnapshot(*model));
            if (!writer.Flush()) return 3;
            // Sent only when the lock, the hidden copy and the recovery file are all in place, so
            // the parent never looks at a half-built state.
            ChildProcess::SignalReady();
            pause();
            return 0;
        };
    };
    ChildProcess running(instance("running"));
    ASSERT_TRUE(running.WaitUntilReady());
    ChildProcess killed(instance("killed"));
    ASSERT_TRUE(killed.WaitUntilReady());
    killed.Kill();
    killed.Wait();
    ASSERT_EQ(Matching(folder, IsNote).size(), 2u);

    // Notes do not carry an instance's name, so both are recorded for the count of six but skipped
    // in the comparison. That one note remains is checked separately.
    std::map<std::string, std::string> before;
    for (const std::string& where : {diaries, folder})
        for (const std::string& name : FolderEntries(where))
            if (name.find("running") != std::string::npos || IsNote(name)) before[where + "/" + name] = Stamp(where + "/" + name);
    ASSERT_EQ(before.size(), 6u) << "lock, hidden copy, recovery file and its lock, two notes";

    // The killed instance's note goes as well but is not part of the count, and its recovery file
    // stays.
    EXPECT_EQ(RemoveLeftovers(folder), 3) << "the killed one's diary lock, hidden copy and recovery lock";
    for (const auto& [path, stamp] : before) {
        if (path.find("running") == std::string::npos) continue;
        EXPECT_EQ(Stamp(path), stamp) << path;
    }
    EXPECT_EQ(Matching(diaries, [](const std::string& name) { return name.find("killed") != std::string::npos; }),
              std::vector<std::string>{});
    EXPECT_EQ(Matching(folder, IsNote).size(), 1u) << "the running one's note stays";
    const auto orphans = RecoveryStore(folder).FindOrphans(Utf8ToUtf16(diaries + "/killed.dry"));
    ASSERT_EQ(orphans.size(), 1u) << "the killed one's changes are still offered";
    EXPECT_EQ(orphans[0]->Content().days.at(0)->text, u"killed's words\r");
}

// A kill while a diary is open leaves its lock file: it goes at the next start, the diary stays as it was.
TEST_F(Leftovers, AKilledInstancesDiaryLockGoesAndTheDiaryStays) {
    const std::string diary = diaries + "/journal.dry";
    auto model = NewFileDiary();
    model->pages.push_back(Page(2024, 3, 1, {Row("gespeichert\r")}));
    ASSERT_EQ(model->SaveAs(Utf8ToUtf16(diary), false), DiaryModel::kSaved);
    // Gives up the diary's lock so that the child can open the file as writable.
    model.reset();
    const std::string saved = ReadFileBytes(diary);
    ChildProcess open([&] {
        InstanceFiles notes(folder);
        int result = -1;
        auto opened = OpenFileDiary(diary, result);
        if (result != DiaryModel::kOpenWritable) return 1;
        ChildProcess::SignalReady();
        pause();
        return 0;
    });
    ASSERT_TRUE(open.WaitUntilReady());
    open.Kill();
    open.Wait();
    ASSERT_TRUE(fs::exists(diary + ".lck"));
    // Only the lock file is counted. The note that led to it is not.
    EXPECT_EQ(RemoveLeftovers(folder), 1);
    EXPECT_EQ(FolderEntries(diaries), std::vector<std::string>{"journal.dry"});
    EXPECT_EQ(ReadFileBytes(diary), saved);
}

// What killed writers of an earlier version left, which no note lists: a temporary whose writer is gone,
// lock files nobody holds. Those of a live writer stay.
TEST_F(Leftovers, AbandonedFilesInTheRecoveryFolderGoWithoutANote) {
    // No instance runs here that would create the folder, so the test does it.
    ASSERT_TRUE(EnsureFolder(folder));
    const auto make = [&](const std::string& name) { std::ofstream(folder + "/" + name) << "x"; };
    // Four cases: a is a temporary without a lock file, b a lock without a recovery, c a finished
    // recovery with a dead lock, and d a temporary whose lock is held below.
    make(".a-1a2b3c4d-42-00000001.dry.tmp-Ab12Cd");
    make("b-1a2b3c4d-42-00000002.dry.lck");
    make("c-1a2b3c4d-42-00000003.dry");
    make("c-1a2b3c4d-42-00000003.dry.lck");
    make(".d-1a2b3c4d-42-00000004.dry.tmp-Ef34Gh");
    LockFile live;
    ASSERT_TRUE(live.Acquire(folder + "/d-1a2b3c4d-42-00000004.dry.lck"));
    // The three are a's temporary and the locks of b and c. c's recovery stays because it may hold
    // unsaved changes, and d's files because the lock is live.
    EXPECT_EQ(RecoveryStore(folder).RemoveAbandonedFiles(), 3);
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{".d-1a2b3c4d-42-00000004.dry.tmp-Ef34Gh",
                                                                "c-1a2b3c4d-42-00000003.dry",
                                                                "d-1a2b3c4d-42-00000004.dry.lck"}));
}

TEST(LockFileRemoveAbandoned, RemovesOnlyALockNobodyHolds) {
    TempDir dir;
    const std::string path = dir.File("diary.dry.lck");
    EXPECT_FALSE(LockFile::RemoveAbandoned(path)) << "none there";
    LockFile held;
    ASSERT_TRUE(held.Acquire(path));
    // Tested apart from a lock of another process, because some kinds of file lock do not conflict
    // within one process.
    EXPECT_FALSE(LockFile::RemoveAbandoned(path));
    EXPECT_TRUE(fs::exists(path));
    ChildProcess holder([&] {
        LockFile lock;
        if (!lock.Acquire(dir.File("other.lck"))) return 1;
        ChildProcess::SignalReady();
        pause();
        return 0;
    });
    ASSERT_TRUE(holder.WaitUntilReady());
    EXPECT_FALSE(LockFile::RemoveAbandoned(dir.File("other.lck"))) << "another process holds it";
    holder.Kill();
    // The lock counts as abandoned only when its holder has ended, so the removal is tried after
    // the wait.
    holder.Wait();
    EXPECT_TRUE(LockFile::RemoveAbandoned(dir.File("other.lck")));
    EXPECT_FALSE(fs::exists(dir.File("other.lck")));
}

}  // namespace
}  // namespace veldrin::test
