/*
 * Copies a diary file into a backup folder before a save replaces its contents, and takes in files
 * that were merged into a diary. BeforeOverwrite decides whether a copy is due, CopyToBackup makes
 * it and pruning follows. The set handled_ carries the state between calls: a path in it gets no
 * further copy until StartSession empties the set. Plain copies are built under a temporary name
 * and committed when complete; copies for an encrypted diary are sealed in memory first.
 */
#include "storage/DiaryBackups.h"

#include "model/FilePath.h"
#include "model/Log.h"
#include "storage/DatedFiles.h"
#include "storage/EncryptedCopies.h"
#include "storage/EncryptedDiaryFile.h"
#include "storage/FileAccess.h"
#include "storage/SafeReplace.h"
#include "storage/UserFolders.h"
#include "text/Utf.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veldrin {
namespace {

// Without O_CREAT the target must already exist, so callers run SafeReplace::Prepare first. Each
// pass writes just the bytes that read returned: a file of 150000 bytes typically goes as 65536,
// 65536 and 18928, and the read of 0 after that ends the copy.
bool CopyContents(const std::string& source, const std::string& target) {
    const FileDescriptor in(open(source.c_str(), O_RDONLY | O_CLOEXEC));
    const FileDescriptor out(open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (in.Get() < 0 || out.Get() < 0) return false;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(in.Get(), buffer, sizeof buffer);
        // A signal that interrupts the read is no failure; the same read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!WriteAll(out.Get(), buffer, static_cast<std::size_t>(got))) return false;
    }
}

}  // namespace

DiaryBackups::DiaryBackups(std::string folder) : folder_(std::move(folder)) {}

// Only handled_ is emptied; lastCopy_ still names the copy made before.
void DiaryBackups::StartSession() { handled_.clear(); }

bool DiaryBackups::BeforeOverwrite(const std::u16string& target, const DiaryKey* encryptWith, const DiaryKey* fileKey) {
    const std::u16string canonical = CanonicalFilePath(target);
    const std::string path = FileNameToBytes(canonical);
    if (handled_.count(path)) return true;
    struct stat info {};
    const bool exists = stat(path.c_str(), &info) == 0;
    // ENOENT and ENOTDIR mean that no file is there. Any other error, such as EACCES, leaves that
    // open, so the path stays out of handled_ and the next call looks again.
    if (!exists && errno != ENOENT && errno != ENOTDIR) {
        LogError("Backup of \"$0\" failed: $1 ($2)", path, std::string("cannot look at the diary"),
                 std::string(std::strerror(errno)));
        return false;
    }
    // A save that creates the file overwrites nothing of the user's, and one onto anything but a file
    // is refused by the save itself.
    if (!exists || !S_ISREG(info.st_mode)) {
        // A file the save creates now counts as handled too, so later saves in the session make no
        // copy of it.
        handled_.insert(path);
        return true;
    }
    const std::string key = DiaryFileKey(canonical);
    // Returning before the insert is what lets the next save try again.
    if (!CopyToBackup(path, key, encryptWith, fileKey)) return false;
    handled_.insert(path);
    // Pruning comes after the new copy is in place, so a failed copy costs no older one. With ten
    // copies present, the new one makes eleven and the oldest goes.
    KeepNewestDatedFiles(folder_, key, kKeptPerDiary);
    return true;
}

namespace {

// The copy of an encrypted diary is made in memory and written sealed: its plain form never reaches a file.
bool CopySealed(const std::string& source, const std::string& target, const DiaryKey& encryptWith,
                const DiaryKey* fileKey, std::string& error) {
    std::vector<unsigned char> sealed;
    return SealedCopyOf(source, encryptWith, fileKey, sealed, error) && ReplaceFileWith(target, sealed, error);
}

}  // namespace

bool DiaryBackups::CopyNow(const std::u16string& target) {
    handled_.erase(Utf16ToUtf8(CanonicalFilePath(target)));
    return BeforeOverwrite(target);
}

// A rename where the folder is on the same file system, else a copy that is complete before the
// original goes.
bool DiaryBackups::KeepMergedCopy(const std::string& source, const std::u16string& diary) {
    if (!EnsureFolder(folder_)) return false;
    const std::string name = FreeDatedName(folder_, DiaryFileKey(CanonicalFilePath(diary)) + "-merged", std::time(nullptr));
    if (rename(source.c_str(), name.c_str()) == 0) {
        // A rename keeps the mode the source had, so it is narrowed to the owner here.
        chmod(name.c_str(), 0600);
        return true;
    }
    if (errno != EXDEV) {
        LogError("Moving \"$0\" to the backups failed: $1", source, std::string(std::strerror(errno)));
        return false;
    }
    SafeReplace copy(name);
    if (!copy.Prepare()) return false;
    // The mode is set before the contents go in, not after them.
    chmod(copy.TemporaryPath().c_str(), 0600);
    if (!CopyContents(source, copy.TemporaryPath()) || !copy.Commit()) {
        LogError("Moving \"$0\" to the backups failed: $1", source, std::string(std::strerror(errno)));
        return false;
    }
    unlink(source.c_str());
    return true;
}

bool DiaryBackups::CopyToBackup(const std::string& source, const std::string& key, const DiaryKey* encryptWith,
                                const DiaryKey* fileKey) {
    const auto fail = [&](const char* what) {
        LogError("Backup of \"$0\" failed: $1 ($2)", source, what, std::string(std::strerror(errno)));
        return false;
    };
    if (!EnsureFolder(folder_)) return fail("cannot create the backup folder");
    const std::string name = FreeDatedName(folder_, key, std::time(nullptr));
    if (encryptWith != nullptr) {
        std::string error;
        if (!CopySealed(source, name, *encryptWith, fileKey, error)) return fail(error.c_str());
        // Set only on success: after a failed copy, lastCopy_ still names the previous one.
        lastCopy_ = name;
        return true;
    }
    SafeReplace copy(name);
    if (!copy.Prepare()) return fail(copy.FailureText().c_str());
    chmod(copy.TemporaryPath().c_str(), 0600);  // a diary is private whatever the umask says
    if (!CopyContents(source, copy.TemporaryPath())) return fail("cannot copy the diary");
    if (!copy.Commit()) return fail(copy.FailureText().c_str());
    lastCopy_ = name;
    return true;
}

}  // namespace veldrin
