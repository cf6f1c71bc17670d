/*
 * Finds, offers and clears away the recovery files that ended instances left in one folder.
 * FindOrphans picks files by name, takes each one's lock, reads it and wraps file, lock and
 * content in a RecoveryOrphan, newest first; TakeRecoveryToOffer hands out the first and sets the
 * others aside. Who may touch a file is settled by its lock alone, so the lock is taken before
 * anything is examined, renamed or deleted. FileFor and NewRecoveryToken build the names that
 * IsRecoveryFileOf accepts, so these three must change together.
 */
#include "storage/RecoveryStore.h"

#include "model/Log.h"
#include "storage/DatedFiles.h"
#include "storage/LockFile.h"
#include "storage/UserFolders.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace veldrin {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTokenLength = 8;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }

// "<key>-<digits>-<8 hex digits>.dry"
bool IsRecoveryFileOf(const std::string& name, const std::string& key) {
    const std::string prefix = key + "-";
    const std::string suffix = ".dry";
    // Prefix and suffix may not overlap, otherwise the length passed to substr below would wrap
    // around.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    const std::string rest = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // With key "ab12", "ab12-4711-0f3c9a1e.dry" leaves "4711-0f3c9a1e": the dash is at 4 and 13 -
    // 4 - 1 = 8 characters follow it, so the name passes.
    const auto dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || rest.size() - dash - 1 != kTokenLength) return false;
    return std::all_of(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(dash), IsDigit) &&
           std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(dash) + 1, rest.end(), IsHexDigit);
}

// Gives 0 when the file cannot be examined.
std::int64_t ModificationTime(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_mtime) : 0;
}

// Half-written files of a writer killed in the middle of a write: ".<name>.tmp-XXXXXX".
void RemoveLeftoverTemporaries(const std::string& folder, const std::string& name) {
    const std::string prefix = "." + name + ".tmp-";
    std::error_code error;
    // A successful increment clears error, so a temporary that cannot be removed does not end the
    // loop.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (entry.compare(0, prefix.size(), prefix) == 0) fs::remove(it->path(), error);
    }
}

std::string FileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Renames a recovery file out of the way under the date of its changes and keeps the newest few.
bool RenameAside(const std::string& path, const std::string& key, std::int64_t when) {
    const std::string folder = FolderOf(path);
    // The target lies in the same folder, so the rename stays within one file system.
    const std::string target = FreeDatedName(folder, key, static_cast<std::time_t>(when));
    if (rename(path.c_str(), target.c_str()) != 0) {
        LogError("Cannot set the recovery file \"$0\" aside", path);
        return false;
    }
    rename((path + "-journal").c_str(), (target + "-journal").c_str());  // a cut-short update goes along
    KeepNewestDatedFiles(folder, key, RecoveryStore::kKeptSetAside);
    return true;
}

}  // namespace

RecoveryOrphan::RecoveryOrphan(std::string path, std::string key, std::unique_ptr<LockFile> lock,
                               RecoverySnapshot content)
    : path_(std::move(path)), key_(std::move(key)), lock_(std::move(lock)), content_(std::move(content)) {}

RecoveryOrphan::~RecoveryOrphan() {
    if (lock_) lock_->Release();
}

// A snapshot without a time (takenAt 0) is dated by the file itself. path_ keeps the old name
// after the rename, so Path() and Remove() do not follow the file.
bool RecoveryOrphan::SetAside() {
    const std::int64_t when = content_.takenAt > 0 ? content_.takenAt : ModificationTime(path_);
    return RenameAside(path_, key_, when);
}

void RecoveryOrphan::Remove() {
    unlink(path_.c_str());
    unlink((path_ + "-journal").c_str());
}

RecoveryStore::RecoveryStore(std::string folder) : folder_(std::move(folder)) {}

std::string RecoveryStore::FileFor(const std::u16string& diaryFileName, const std::string& token) const {
    return folder_ + "/" + DiaryFileKey(diaryFileName) + "-" + std::to_string(getpid()) + "-" + token + ".dry";
}

std::vector<std::unique_ptr<RecoveryOrphan>> RecoveryStore::FindOrphans(const std::u16string& diaryFileName,
                                                                        const DiaryKey* encryptionKey) {
    const std::string key = DiaryFileKey(diaryFileName);
    // The names are gathered before any file is handled, because the second loop creates locks,
    // deletes temporaries and renames files in the folder being listed.
    std::vector<std::string> candidates;
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (IsRecoveryFileOf(name, key)) candidates.push_back(it->path().string());
    }
    std::vector<std::unique_ptr<RecoveryOrphan>> orphans;
    for (const std::string& path : candidates) {
        auto lock = std::make_unique<LockFile>();
        if (!lock->Acquire(path + ".lck")) continue;  // its writer is running
        struct stat info {};
        // Checked only once the lock is held: a writer deletes its file before releasing the lock,
        // so the file can no longer vanish through its writer after this.
        if (stat(path.c_str(), &info) != 0) continue;  // discarded by its writer meanwhile
        // A writer holds the lock while its temporary exists, so with the lock taken here these
        // are leftovers.
        RemoveLeftoverTemporaries(folder_, FileNameOf(path));
        RecoverySnapshot content;
        // A missing or wrong key also ends here, and the renamed file is not found by later
        // searches: pass the key when the diary is encrypted. The content is unknown, so the
        // file's own time dates it.
        if (!ReadRecoveryFile(path, content, encryptionKey)) {
            LogError("The recovery file \"$0\" cannot be read; it is set aside", path);
            RenameAside(path, key, ModificationTime(path));
            continue;
        }
        if (content.diaryFileName != diaryFileName) continue;  // another diary of the same key
        orphans.push_back(std::make_unique<RecoveryOrphan>(path, key, std::move(lock), std::move(content)));
    }
    // TakeRecoveryToOffer relies on this order.
    std::sort(orphans.begin(), orphans.end(), [](const auto& a, const auto& b) {
        return a->Content().takenAt > b->Content().takenAt;
    });
    return orphans;
}

std::unique_ptr<RecoveryOrphan> RecoveryStore::TakeRecoveryToOffer(const std::u16string& diaryFileName,
                                                                   const DiaryKey* encryptionKey) {
    std::vector<std::unique_ptr<RecoveryOrphan>> orphans = FindOrphans(diaryFileName, encryptionKey);
    if (orphans.empty()) return nullptr;
    // With orphans taken at 300, 200 and 100, the one at 300 is returned and the other two are
    // renamed; their locks go with the vector. One whose rename fails stays an orphan and is found
    // again next time.
    for (std::size_t i = 1; i < orphans.size(); ++i) orphans[i]->SetAside();
    return std::move(orphans.front());
}

int RecoveryStore::RemoveAbandonedFiles() {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    int removed = 0;
    for (const std::string& name : names) {
        const auto tail = name.find(".tmp-");
        if (name.front() != '.' || tail == std::string::npos) continue;
        LockFile lock;  // made when missing, and gone again with the object
        // For ".k-12-0f3c9a1e.dry.tmp-Ab3dE9" tail is 18, and the 17 characters after the leading
        // dot give "k-12-0f3c9a1e.dry", whose lock tells whether the writer still runs.
        const std::string writersLock = folder_ + "/" + name.substr(1, tail - 1) + ".lck";
        if (lock.Acquire(writersLock) && unlink((folder_ + "/" + name).c_str()) == 0) ++removed;
    }
    for (const std::string& name : names)
        if (name.ends_with(".lck") && LockFile::RemoveAbandoned(folder_ + "/" + name)) ++removed;
    return removed;
}

std::string NewRecoveryToken() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> digits(0, 0xFFFFFFFFu);
    char text[kTokenLength + 1];
    // The zero padding matters: 0x2a becomes "0000002a", while a shorter token or capital letters
    // would make IsRecoveryFileOf reject the file name.
    std::snprintf(text, sizeof text, "%08x", digits(device));
    return text;
}

}  // namespace veldrin
