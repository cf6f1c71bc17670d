// What the backup folder holds of one diary, for the user to look at: each backup's time, size and
// number of days, newest first.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace veldrin {

struct DiaryBackupEntry {
    std::string path;        // the backup file, as the system names it
    std::time_t made = 0;    // when the backup was made
    std::uint64_t bytes = 0;
    int days = -1;           // the days the backup holds; -1 when it cannot be read as a diary
};

// The backups of diaryFileName in folder, newest first; for a backup in folder, those of the diary it was
// made of. A diary without a file has none.
std::vector<DiaryBackupEntry> ListDiaryBackups(const std::string& folder, const std::u16string& diaryFileName);

// The number of days a diary file holds, read without writing anything; -1 when it is no readable diary.
int CountDiaryDays(const std::string& path);

}  // namespace veldrin
