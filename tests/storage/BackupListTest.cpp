// The backups of one diary as the user sees them listed: newest first, with their time, size and days.
#include "StorageTestUtil.h"
#include "storage/BackupList.h"
#include "storage/DatedFiles.h"
#include "storage/DiaryBackups.h"
#include "storage/UserFolders.h"

#include <filesystem>
#include <fstream>

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;

// Tests that look into the backup folder create it first or let DiaryBackups do so, because the
// fixture only names it.
class BackupList : public ::testing::Test {
protected:
    // Saves a diary of the given days to path.
    void SaveDiary(const std::string& path, int days) {
        auto model = NewFileDiary();
        // One page per day from 1 March 2024 on, so the number of pages is the day count that the
        // listing must report.
        for (int day = 1; day <= days; ++day) model->pages.push_back(Page(2024, 3, day, {Row("Tag\r")}));
        ASSERT_EQ(model->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    }

    // A backup of the diary as it is now, dated when.
    std::string BackUp(std::time_t when) {
        // FreeDatedName only picks a name and creates nothing. copy_file throws if its target
        // exists, so two backups of the same second work only because the second call finds the
        // first file and moves on to another name.
        const std::string copy = FreeDatedName(folder, DiaryFileKey(diary16), when);
        fs::copy_file(diary, copy);
        return copy;
    }

    // Members are initialized in the order they are declared, so dir has to stay ahead of the
    // paths built from it.
    TempDir dir;
    std::string diary = dir.File("tagebuch.dry");
    std::u16string diary16 = Utf8ToUtf16(diary);
    std::string folder = dir.File("backups");
};

TEST_F(BackupList, ListsTheDiarysBackupsNewestFirstWithTimeSizeAndDays) {
    ASSERT_TRUE(EnsureFolder(folder));
    SaveDiary(diary, 2);
    const std::string older = BackUp(1700000000);
    SaveDiary(dir.File("other.dry"), 1);
    fs::remove(diary);
    SaveDiary(diary, 5);
    const std::string newer = BackUp(1710000000);
    // Same second as the copy before it: the counter in the name decides, and the later copy is
    // listed first.
    const std::string sameSecond = BackUp(1710000000);
    // Another diary's backup and a damaged one of this diary.
    std::ofstream(folder + "/" + DiaryFileKey(dir.File16("other.dry")) + "-" + FileTimeStamp(1720000000) + ".dry")
        << "another diary";
    const std::string damaged = FreeDatedName(folder, DiaryFileKey(diary16), 1690000000);
    std::ofstream(damaged) << "not a database";

    // Five files lie in the folder and four are expected. The other diary's copy is left out by
    // its key, while the damaged one stays in the list with -1 days and comes last because
    // 1690000000 is the earliest time.
    const std::vector<DiaryBackupEntry> listed = ListDiaryBackups(folder, diary16);
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0].path, sameSecond);
    EXPECT_EQ(listed[1].path, newer);
    EXPECT_EQ(listed[2].path, older);
    EXPECT_EQ(listed[3].path, damaged);
    EXPECT_EQ(listed[1].made, 1710000000);
    EXPECT_EQ(listed[2].made, 1700000000);
    EXPECT_EQ(listed[1].days, 5);
    EXPECT_EQ(listed[2].days, 2);
    EXPECT_EQ(listed[3].days, -1);
    EXPECT_EQ(listed[1].bytes, fs::file_size(newer));
    EXPECT_EQ(listed[3].bytes, std::string("not a database").size());
}

TEST_F(BackupList, TheBackupsThatSavingMakesAreListedAndReadingThemWritesNothing) {
    SaveDiary(diary, 3);
    DiaryBackups backups(folder);
    // The folder does not exist before this call; BeforeOverwrite creates it.
    ASSERT_TRUE(backups.BeforeOverwrite(diary16));
    const auto before = fs::last_write_time(backups.LastCopy());
    const std::vector<DiaryBackupEntry> listed = ListDiaryBackups(folder, diary16);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].path, backups.LastCopy());
    EXPECT_EQ(listed[0].days, 3);
    EXPECT_EQ(fs::last_write_time(backups.LastCopy()), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no journal, no lock";
}

TEST_F(BackupList, ABackupShownStandsForItsDiary) {
    SaveDiary(diary, 1);
    ASSERT_TRUE(EnsureFolder(folder));
    const std::string first = BackUp(1700000000);
    const std::string second = BackUp(1700000000);
    for (const std::string& shown : {first, second}) {
        // A path inside the backup folder is resolved to the diary whose key its name carries, so
        // either copy leads to the full list of both.
        const std::vector<DiaryBackupEntry> listed = ListDiaryBackups(folder, Utf8ToUtf16(shown));
        ASSERT_EQ(listed.size(), 2u) << shown;
        EXPECT_EQ(listed[0].path, second);
    }
    const std::string elsewhere = dir.File(fs::path(first).filename().string());
    fs::copy_file(first, elsewhere);
    EXPECT_TRUE(ListDiaryBackups(folder, Utf8ToUtf16(elsewhere)).empty()) << "a copy outside is a diary of its own";
}

TEST_F(BackupList, ADiaryWithoutFileOrBackupsHasNone) {
    // No path, no folder and an empty folder all give an empty list, not an error.
    EXPECT_TRUE(ListDiaryBackups(folder, u"").empty());
    EXPECT_TRUE(ListDiaryBackups(folder, diary16).empty()) << "no folder yet";
    ASSERT_TRUE(EnsureFolder(folder));
    EXPECT_TRUE(ListDiaryBackups(folder, diary16).empty());
    EXPECT_EQ(CountDiaryDays(dir.File("missing.dry")), -1);
    EXPECT_FALSE(fs::exists(dir.File("missing.dry"))) << "counting never creates a file";
}

}  // namespace
}  // namespace veldrin::test
