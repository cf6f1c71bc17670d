// Merging the diary's own file as another computer left it, and other diary files, with real files.
#include "DiaryFiles.h"
#include "../storage/SqliteFile.h"
#include "TempDir.h"
#include "merge/DiaryBase.h"
#include "storage/DiaryBackups.h"
#include "storage/DiaryFileStorage.h"
#include "sync/DiaryCopies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;

// A result other than writable is only recorded as a failure; the model is returned all the same.
std::unique_ptr<DiaryModel> Open(const std::string& path) {
    auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    model->SetFileName(Utf8ToUtf16(path));
    EXPECT_EQ(model->Open(), DiaryModel::kOpenWritable);
    return model;
}

// Stands in for typing by replacing the day's page directly, which is why the modified flags of
// both page and model are set by hand.
void Type(DiaryModel& model, int day, const std::string& text) {
    const int index = model.FindPageIndex(March(day));
    // Guards against overwriting another day's page if the wanted day is not in the diary. In this
    // helper a failed ASSERT ends only the helper, not the test that called it.
    ASSERT_EQ(model.GetPage(index).date, March(day));
    model.pages[static_cast<std::size_t>(index)] = PageOf(day, text);
    model.GetPage(index).modified = true;
    model.modified = true;
}

DiaryFileStorage& FileStorage(DiaryModel& model) { return dynamic_cast<DiaryFileStorage&>(model.Storage()); }

class DiskMerge : public ::testing::Test {
protected:
    void SetUp() override { WriteDiaryFile(DiaryText{.days = {{1, "one"}, {2, "two"}, {3, "three"}}}, path); }

    // Must stay declared before path, whose initialiser uses it.
    TempDir dir;
    std::string path = dir.File("journal.dry");
    // Stands between the two versions of a day that are both kept, this computer's first. The
    // label "disk" has to be the one the tests pass to the merge.
    const std::string kSep = "\r" + Utf16ToUtf8(MergeSeparatorText(u"disk")) + "\r";
};

// This computer typed on day 1 and 3 while the laptop's save of days 2 and 3 replaced the file. The merge
// keeps every word, and a save in place after it writes just what the file lacks.
TEST_F(DiskMerge, ChangesOfBothComputersEndUpInTheFile) {
    // Day 1 changed only here, day 2 only on the laptop, day 3 on both, and day 4 is new there.
    // Only day 3 needs both versions, so it alone is in the report.
    auto model = Open(path);
    Type(*model, 1, "one, here");
    Type(*model, 3, "three, here");
    ArriveFromElsewhere(DiaryText{.days = {{1, "one"}, {2, "two, laptop"}, {3, "three, laptop"}, {4, "four"}}}, path);
    ASSERT_TRUE(FileStorage(*model).FileChangedOnDisk(*model));

    const std::optional<MergeReport> report = MergeChangesFromDisk(*model, u"disk");

    ASSERT_TRUE(report);
    EXPECT_EQ(DaysOf(report->bothVersions), std::vector<int>{3});
    const DiaryText expected{.days = {{1, "one, here"}, {2, "two, laptop"}, {3, "three, here" + kSep + "three, laptop"}, {4, "four"}}};
    EXPECT_EQ(Describe(*model), Describe(expected));
    // After the merge the arrived file counts as seen, yet the model stays modified because days 1
    // and 3 are not in that file as merged.
    EXPECT_FALSE(FileStorage(*model).FileChangedOnDisk(*model));
    EXPECT_TRUE(model->modified);

    ASSERT_EQ(model->SaveAs(model->fileName, true), DiaryModel::kSaved);
    // Loads the file afresh, so the check is on what was written and not on the model in memory.
    EXPECT_EQ(Describe(*LoadDiaryCopy(model->fileName)), Describe(expected));
}

TEST_F(DiskMerge, ReadsTheFileOnlyAndKeepsTheModelWhenItCannotBeRead) {
    auto model = Open(path);
    Type(*model, 1, "one, here");
    const std::vector<std::string> before = Describe(*model);
    { std::ofstream(path, std::ios::trunc) << "not a diary"; }
    // A file that cannot be read gives no report, and neither the model nor the file may change:
    // the unsaved text of day 1 stays, and the broken file is not overwritten.
    EXPECT_FALSE(MergeChangesFromDisk(*model, u"disk"));
    EXPECT_EQ(Describe(*model), before);
    EXPECT_EQ(ReadFileBytes(path), "not a diary");
}

TEST_F(DiskMerge, MergeAndSaveWritesTheWholeMergedDiary) {
    auto model = Open(path);
    Type(*model, 2, "two, here");
    ArriveFromElsewhere(DiaryText{.days = {{1, "one, laptop"}, {2, "two"}, {3, "three"}}}, path);
    // Separate from the return value, so that a merge that worked can be told from a save that
    // did.
    bool saved = false;
    ASSERT_TRUE(MergeWithDiskAndSave(*model, u"disk", saved));
    EXPECT_TRUE(saved);
    EXPECT_FALSE(model->modified);
    const DiaryText expected{.days = {{1, "one, laptop"}, {2, "two, here"}, {3, "three"}}};
    EXPECT_EQ(Describe(*LoadDiaryCopy(model->fileName)), Describe(expected));
    EXPECT_FALSE(FileStorage(*model).FileChangedOnDisk(*model));
}

// The copy has no common earlier state to compare with. Day 2 therefore keeps both texts although
// nobody typed here, where a merge with a base would take the changed side alone. Day 3, which the
// copy lacks, stays, and day 5 is added.
TEST_F(DiskMerge, AnotherDiaryFileMergesTwoWay) {
    auto model = Open(path);
    const std::string copy = dir.File("journal.sync-conflict-20240301-142233-7QJ3ZHS.dry");
    WriteDiaryFile(DiaryText{.days = {{1, "one"}, {2, "two, there"}, {5, "five"}}}, copy);
    const std::optional<MergeReport> report = MergeDiaryFile(*model, Utf8ToUtf16(copy), u"disk");
    ASSERT_TRUE(report);
    EXPECT_EQ(Describe(*model), Describe(DiaryText{.days = {{1, "one"}, {2, "two" + kSep + "two, there"}, {3, "three"}, {5, "five"}}}));
    EXPECT_FALSE(MergeDiaryFile(*model, Utf8ToUtf16(dir.File("missing.dry")), u"x"));
    // SQLite can create a file on opening it, so this checks that a failed merge leaves no empty
    // diary behind.
    EXPECT_FALSE(fs::exists(dir.File("missing.dry")));
}

TEST_F(DiskMerge, AMergedCopyMovesIntoTheBackupsForGood) {
    const std::string copy = dir.File("journal (conflicted copy 2024-03-02 101010).dry");
    WriteDiaryFile(DiaryText{.days = {{9, "nine"}}}, copy);
    // Read before the move, since the copy is gone from its place afterwards.
    const std::string bytes = ReadFileBytes(copy);
    DiaryBackups backups(dir.File("backups"));
    ASSERT_TRUE(backups.KeepMergedCopy(copy, Utf8ToUtf16(path)));
    EXPECT_FALSE(fs::exists(copy));
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir.File("backups"))) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFileBytes(kept[0].string()), bytes);
    EXPECT_NE(kept[0].filename().string().find("-merged-"), std::string::npos);
    // The kept copy is readable and writable by its owner alone, whatever the permissions of the
    // file that was moved.
    EXPECT_EQ(fs::status(kept[0]).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // Eleven ordinary backups later it is still there: the newest ten are kept of those only.
    for (int i = 0; i < DiaryBackups::kKeptPerDiary + 1; ++i) ASSERT_TRUE(backups.CopyNow(Utf8ToUtf16(path)));
    EXPECT_TRUE(fs::exists(kept[0]));
}

}  // namespace
}  // namespace veldrin::test
