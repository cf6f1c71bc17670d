/*
 * Lists the dated backups of a diary with their size, time and number of days. ListDiaryBackups
 * works out the key that the backup names begin with, gets the matching names from ListDatedFiles
 * and builds an entry for each in reverse order. CountDiaryDays opens each file read-only through
 * SQLite to count its days.
 */
#include "storage/BackupList.h"

#include "model/FilePath.h"
#include "storage/DatedFiles.h"
#include "storage/UserFolders.h"
#include "text/Utf.h"

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <regex>
#include <sys/stat.h>

namespace veldrin {
namespace {

// How long SQLite retries on a locked database before the call fails and the day count becomes -1.
constexpr int kBusyTimeoutMs = 1000;

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// The time written in a backup's name ("<key>-YYYY-MM-DD_HH-MM-SS...") as local time; 0 when it has none.
std::time_t TimeOfName(const std::string& name, const std::string& key) {
    std::tm local {};
    // The name must reach past the key and its hyphen, or the scan would start beyond the text.
    // For key "diary" and "diary-2024-03-05_10-20-30.dry" it starts at index 6, the "2" of the
    // year.
    if (name.size() <= key.size() + 1 ||
        std::sscanf(name.c_str() + key.size() + 1, "%4d-%2d-%2d_%2d-%2d-%2d", &local.tm_year, &local.tm_mon,
                    &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec) != 6)
        return 0;
    // std::tm counts years from 1900 and months from 0, so 2024 and 3 become 124 and 2.
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    // A negative value makes mktime work out whether daylight saving applied at that time.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

DiaryBackupEntry EntryOf(const std::string& folder, const std::string& name, const std::string& key) {
    DiaryBackupEntry entry;
    entry.path = folder + "/" + name;
    struct stat info {};
    if (stat(entry.path.c_str(), &info) == 0) entry.bytes = static_cast<std::uint64_t>(info.st_size);
    entry.made = TimeOfName(name, key);
    // Without a time in the name, the file's modification time serves. info starts zeroed, so a
    // failed stat leaves 0 here.
    if (entry.made == 0) entry.made = info.st_mtime;
    entry.days = CountDiaryDays(entry.path);
    return entry;
}

// A backup shown read-only stands for the diary it was made of: its name carries that diary's key.
std::optional<std::string> KeyOfBackup(const std::string& folder, const std::u16string& canonical) {
    const std::string path = FileNameToBytes(canonical);
    // The closing slash keeps a folder whose name merely begins the same way from matching.
    const std::string inFolder = CanonicalFilePath(folder) + "/";
    if (path.compare(0, inFolder.size(), inFolder) != 0) return std::nullopt;
    // The first group is greedy, so a key that itself contains a date stays whole and only the
    // last date is split off. "diary-2024-03-05_10-20-30-2.dry" gives "diary".
    static const std::regex kBackupName(R"((.+)-\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}(-\d+)?\.dry)");
    std::smatch match;
    const std::string name = path.substr(inFolder.size());
    if (!std::regex_match(name, match, kBackupName)) return std::nullopt;
    return match[1].str();
}

}  // namespace

int CountDiaryDays(const std::string& path) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // SQLite may hand back a handle even when opening fails, so it is owned before the result is
    // checked.
    const std::unique_ptr<sqlite3, SqliteCloser> db(raw);
    if (opened != SQLITE_OK) return -1;
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    sqlite3_stmt* prepared = nullptr;
    // Rows with the same curday text count as one day. A file that is not a database or has no
    // Diary table fails here, not at opening, and gives -1.
    if (sqlite3_prepare_v2(db.get(), "SELECT COUNT(DISTINCT CAST(curday AS TEXT)) FROM Diary", -1, &prepared,
                           nullptr) != SQLITE_OK)
        return -1;
    // Declared after db, so the statement is finalized before the connection closes.
    const std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement(prepared);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) return -1;
    return sqlite3_column_int(statement.get(), 0);
}

std::vector<DiaryBackupEntry> ListDiaryBackups(const std::string& folder, const std::u16string& diaryFileName) {
    std::vector<DiaryBackupEntry> entries;
    if (diaryFileName.empty()) return entries;
    const std::u16string canonical = CanonicalFilePath(diaryFileName);
    const std::string key = KeyOfBackup(folder, canonical).value_or(DiaryFileKey(canonical));
    const std::vector<std::string> names = ListDatedFiles(folder, key);
    for (auto it = names.rbegin(); it != names.rend(); ++it) entries.push_back(EntryOf(folder, *it, key));
    return entries;
}

}  // namespace veldrin
