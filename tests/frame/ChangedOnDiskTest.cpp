// Saving a diary whose file another program (a sync tool bringing another computer's save) replaced
// since it was opened: never written over without asking, and each answer keeps what it promises.
#include "FakeFrameTitle.h"
#include "FakePrompts.h"
#include "TempDir.h"
#include "../sync/DiaryFiles.h"
#include "../storage/StorageTestUtil.h"
#include "settings/SettingsStore.h"
#include "editing/DiaryEditor.h"
#include "frame/FileCommand.h"
#include "merge/DiaryMerge.h"
#include "storage/DiaryBackups.h"
#include "text/StringIds.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;

const std::string kChangedQuestion = "changed on disk question";
using Shown = std::vector<std::string>;

// Every test begins with journal.dry open and writable in the context, holding "one" on day 1 and
// "two" on day 2, and with an empty prompt record. Tests then edit the model in memory, replace
// the file behind its back, or both, and run a command.
class ChangedOnDisk : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so dir already exists when settings takes
    // its path from it.
    ChangedOnDisk() : settings(QString::fromStdString(dir.File("config"))) {
        context.state = std::make_unique<EditorState>();
        context.model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
        context.model->Reset(true, true);
        context.editor = &editor;
    }

    // The record is cleared after the open, so that a test's expectations list only the prompts of
    // its own commands.
    void SetUp() override {
        WriteDiaryFile(DiaryText{.days = {{1, "one"}, {2, "two"}}}, diary);
        ASSERT_TRUE(Run(FileCommand::kOpenByName, diary));
        prompts.shown.clear();
    }

    // The backups are handed in here, which is what lets the tests look for the replaced version
    // in the backup folder.
    bool Run(int kind, const std::string& path = {}) {
        return RunFileCommand(kind, context, prompts, settings, Utf8ToUtf16(path), &backups);
    }

    // Neither the context nor its model takes part, so the open diary learns of the new file only
    // when a command looks at the disk.
    void LaptopSaves(const DiaryText& text) { ArriveFromElsewhere(text, diary); }

    // Replaces the whole page and reports the edit, as typing would. The index is used unchecked,
    // so the day must already be in the model.
    void TypeOnDay(int day, const std::string& text) {
        const int index = context.model->FindPageIndex(March(day));
        context.model->pages[static_cast<std::size_t>(index)] = PageOf(day, text);
        editor.DayEdited(index);
    }

    // Reads the file through a second model, independent of the one in the context. The result
    // code is ignored because the context usually still holds the lock, and a read-only open
    // serves just as well.
    std::vector<std::string> OnDisk(const std::string& path) const {
        int result = -1;
        auto model = OpenFileDiary(path, result);
        return Describe(*model);
    }

    // Gives the first day's text of each backup, which is enough to tell the versions apart. No
    // backup folder yet counts as no backups, and a backup without any day makes at() throw.
    std::vector<std::string> BackupsHolding() const {
        std::vector<std::string> held;
        if (!fs::exists(backups.Folder())) return held;
        for (const auto& entry : fs::directory_iterator(backups.Folder())) {
            auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
            model->SetFileName(Utf8ToUtf16(entry.path().string()));
            model->Storage().Load(*model);
            held.push_back(MarkupOf(model->pages.at(0)));
        }
        // A directory iterator promises no order, so the texts are sorted to make them comparable.
        std::sort(held.begin(), held.end());
        return held;
    }

    // Declared first because the paths below come from it; it is also destroyed last, after the
    // diary that has its file in there.
    TempDir dir;
    std::string diary = dir.File("journal.dry");
    FakePrompts prompts;
    FakeFrameTitle title;
    SettingsStore settings;
    DiaryBackups backups{dir.File("backups")};
    DiaryViewContext context;
    DiaryEditor editor{&title, nullptr, context};
    const std::string kSep = "\r" + Utf16ToUtf8(MergeSeparatorText(u"x")) + "\r";
};

TEST_F(ChangedOnDisk, AFileNobodyElseWroteIsSavedWithoutAsking) {
    TypeOnDay(1, "one, here");
    EXPECT_TRUE(Run(FileCommand::kSave));
    EXPECT_EQ(prompts.shown, Shown{});
    EXPECT_EQ(OnDisk(diary), Describe(DiaryText{.days = {{1, "one, here"}, {2, "two"}}}));
}

// Day 1 was changed only here, day 3 exists only on the laptop, and day 2 was changed on both. So
// days 1 and 3 come through as they are, and only day 2 has to carry two texts.
TEST_F(ChangedOnDisk, MergeKeepsTheWordsOfBothComputers) {
    TypeOnDay(1, "one, here");
    TypeOnDay(2, "two, here");
    LaptopSaves(DiaryText{.days = {{1, "one"}, {2, "two, laptop"}, {3, "three, laptop"}}});
    prompts.changedAnswers = {ChangedOnDiskAnswer::Merge};

    EXPECT_TRUE(Run(FileCommand::kSave));

    EXPECT_EQ(prompts.shown, Shown{kChangedQuestion});
    const std::vector<std::string> merged = OnDisk(diary);
    ASSERT_EQ(merged.size(), 6u);
    EXPECT_EQ(merged[0], "1: one, here");
    // This computer's words come first and the laptop's start a row of their own further down. The
    // text between them is left open.
    EXPECT_EQ(merged[1].rfind("2: two, here\r", 0), 0u) << merged[1];
    EXPECT_NE(merged[1].find("\rtwo, laptop"), std::string::npos) << merged[1];
    EXPECT_EQ(merged[2], "3: three, laptop");
    EXPECT_EQ(Describe(*context.model), merged);
    EXPECT_FALSE(context.model->modified);
    // The laptop's version as it came stays in the backups too.
    EXPECT_EQ(BackupsHolding(), (std::vector<std::string>{"one"}));
    prompts.shown.clear();
    // Day 3 can be edited only because the merge brought it into the model. The save that follows
    // must be silent: the merged file now counts as the one this diary knows.
    TypeOnDay(3, "three, here too");
    EXPECT_TRUE(Run(FileCommand::kSave));
    EXPECT_EQ(prompts.shown, Shown{});
}

// The laptop's file has no day 2, and only day 1 was edited here. Finding "two" on disk afterwards
// shows that the whole diary is written, not just the changed day.
TEST_F(ChangedOnDisk, OverwriteWritesThisVersionAndBacksUpTheOther) {
    TypeOnDay(1, "one, here");
    LaptopSaves(DiaryText{.days = {{1, "one, laptop"}}});
    prompts.changedAnswers = {ChangedOnDiskAnswer::Overwrite};
    EXPECT_TRUE(Run(FileCommand::kSave));
    EXPECT_EQ(OnDisk(diary), Describe(DiaryText{.days = {{1, "one, here"}, {2, "two"}}}));
    EXPECT_EQ(BackupsHolding(), (std::vector<std::string>{"one, laptop"}));
}

TEST_F(ChangedOnDisk, SaveAsLeavesTheChangedFileAlone) {
    TypeOnDay(1, "one, here");
    LaptopSaves(DiaryText{.days = {{1, "one, laptop"}}});
    // Read after the laptop's save and before the command, so the comparison below would catch any
    // write to the old path.
    const std::vector<std::string> theirs = OnDisk(diary);
    prompts.changedAnswers = {ChangedOnDiskAnswer::SaveAs};
    prompts.savePaths = {Utf8ToUtf16(dir.File("mine.dry"))};
    EXPECT_TRUE(Run(FileCommand::kSave));
    EXPECT_EQ(prompts.shown, (Shown{kChangedQuestion, "save dialog"}));
    EXPECT_EQ(OnDisk(diary), theirs);
    EXPECT_EQ(OnDisk(dir.File("mine.dry")), Describe(DiaryText{.days = {{1, "one, here"}, {2, "two"}}}));
}

TEST_F(ChangedOnDisk, CancelWritesNothingAndKeepsTheChanges) {
    TypeOnDay(1, "one, here");
    LaptopSaves(DiaryText{.days = {{1, "one, laptop"}}});
    const std::string theirs = ReadFileBytes(diary);
    prompts.changedAnswers = {ChangedOnDiskAnswer::Cancel};
    EXPECT_FALSE(Run(FileCommand::kSave));
    EXPECT_EQ(ReadFileBytes(diary), theirs);
    EXPECT_TRUE(context.model->modified);
    // Closing asks the save question, and its Yes the same question again.
    prompts.saveAnswers = {SaveChangesAnswer::Yes};
    prompts.changedAnswers = {ChangedOnDiskAnswer::Cancel};
    // The shown list is not cleared after the first save, so the expectation below covers both
    // rounds. A cancelled save makes the close check fail, which keeps the unsaved words.
    EXPECT_FALSE(Run(FileCommand::kCloseCheck));
    EXPECT_EQ(prompts.shown, (Shown{kChangedQuestion, "save question", kChangedQuestion}));
    EXPECT_EQ(ReadFileBytes(diary), theirs);
}

// The merge cannot take in a file it cannot read, so the save has to stop with an error, leaving
// both the bytes on disk and the modified mark as they were.
TEST_F(ChangedOnDisk, AFileThatCannotBeReadIsNotMergedOver) {
    TypeOnDay(1, "one, here");
    { std::ofstream(diary, std::ios::trunc) << "half a file"; }
    prompts.changedAnswers = {ChangedOnDiskAnswer::Merge};
    EXPECT_FALSE(Run(FileCommand::kSave));
    EXPECT_EQ(prompts.shown, (Shown{kChangedQuestion, "error " + std::to_string(strings::kMergeReadError)}));
    EXPECT_EQ(ReadFileBytes(diary), "half a file");
    EXPECT_TRUE(context.model->modified);
}

TEST_F(ChangedOnDisk, ReloadReadsTheFileAgainSilentlyAndKeepsTheLock) {
    LaptopSaves(DiaryText{.days = {{1, "one, laptop"}}});
    EXPECT_TRUE(Run(FileCommand::kReload));
    EXPECT_EQ(prompts.shown, Shown{});
    EXPECT_EQ(Describe(*context.model), Describe(DiaryText{.days = {{1, "one, laptop"}}}));
    EXPECT_FALSE(context.readOnly);
    EXPECT_TRUE(context.model->Storage().IsLocked());
    // IsLocked is only what the storage believes; a second lock object being refused shows that
    // the lock is really held after the reload.
    LockFile probe;
    EXPECT_FALSE(probe.Acquire(diary + ".lck"));
}

// The lock file came from the laptop through the sync tool: the diary may be open there.
TEST_F(ChangedOnDisk, OpeningADiaryHeldOnAnotherComputerSaysSo) {
    // A new diary makes the context let go of journal.dry, so a lock file with the laptop's name
    // can be put in place before the diary is opened again.
    ASSERT_TRUE(Run(FileCommand::kNew));
    { std::ofstream(diary + ".lck") << "laptop\n4242\n"; }
    ASSERT_TRUE(Run(FileCommand::kOpenByName, diary));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].rfind("information text This diary may be open on the computer \"laptop\"", 0), 0u)
        << prompts.shown[0];
    // The lock file names another computer but nothing here holds it, so the user is told and can
    // still write.
    EXPECT_FALSE(context.readOnly);
}

}  // namespace
}  // namespace veldrin::test
