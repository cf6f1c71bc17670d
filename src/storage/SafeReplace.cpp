#include "storage/SafeReplace.h"

#include "model/FilePath.h"
#include "storage/FileAccess.h"
#include "storage/InstanceFiles.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace veldrin {
namespace {

// What SQLite keeps beside a database while it writes it.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};
// mkstemp demands that the name end in six X; IsReplacementOf takes the length of the random part
// from here.
constexpr std::string_view kTemporaryTail = "-XXXXXX";

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool IsTemporaryNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// ".<name>-" followed by the six characters mkstemp chose, alone or with a companion suffix.
bool IsReplacementOf(std::string_view entry, const std::string& name) {
    // For "diary.dry", ".diary.dry-a1B2c3" and ".diary.dry-a1B2c3-journal" match, while
    // ".diary.dry-a1B2c3x" does not.
    const std::string prefix = "." + name + "-";
    if (entry.substr(0, prefix.size()) != prefix) return false;
    entry.remove_prefix(prefix.size());
    const std::size_t uniqueLength = kTemporaryTail.size() - 1;
    if (entry.size() < uniqueLength || !std::all_of(entry.begin(), entry.begin() + uniqueLength, IsTemporaryNameChar))
        return false;
    entry.remove_prefix(uniqueLength);
    return entry.empty() || std::any_of(std::begin(kCompanionSuffixes), std::end(kCompanionSuffixes),
                                        [&](const char* suffix) { return entry == suffix; });
}

}  // namespace

SafeReplace::SafeReplace(std::string target) : target_(std::move(target)) {}

SafeReplace::~SafeReplace() {
    if (committed_ || temporary_.empty()) return;
    unlink(temporary_.c_str());
    unlink((temporary_ + "-journal").c_str());
    ForgetInstanceFile(temporary_);
}

bool SafeReplace::Fail(const char* text) {
    // Read before the string assignment, which may allocate and change errno. Prepare sets errno
    // itself where its own checks refuse the target.
    error_ = errno;
    failure_ = text;
    return false;
}

bool SafeReplace::Prepare() {
    target_ = CanonicalFilePath(target_);
    folder_ = FolderOf(target_);
    const std::string name = NameOf(target_);

    struct stat info {};
    mode_t mode = PrivateFileMode();  // a new file; an existing one keeps its own
    if (stat(target_.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            errno = EISDIR;
            return Fail("Error deleting file");
        }
        if (IsWriteProtected(target_)) {
            errno = EACCES;
            return Fail("Error deleting file");
        }
        mode = info.st_mode & 07777;
    }

    // Noted before it exists: a kill during the write leaves nothing the next start does not know of.
    const int fd = CreateNotedTemporary(folder_ + (folder_ == "/" ? "." : "/.") + name + "-", temporary_);
    if (fd < 0) return Fail("Error creating file");
    const bool permitted = fchmod(fd, mode) == 0;
    close(fd);
    if (!permitted) return Fail("Error creating file");
    return true;
}

bool SafeReplace::Commit() {
    if (!SyncPath(temporary_, O_RDONLY)) return Fail("Error writing file");
    if (rename(temporary_.c_str(), target_.c_str()) != 0) return Fail("Error replacing file");
    committed_ = true;
    ForgetInstanceFile(temporary_);
    // A journal the old file left behind (an interrupted save) would be played back onto the new one
    // at its next opening and cut it to pieces: it belonged to a file that no longer exists.
    for (const char* suffix : kCompanionSuffixes) unlink((target_ + suffix).c_str());
    SyncPath(folder_, O_RDONLY | O_DIRECTORY);
    return true;
}

void RemoveStaleReplacements(const std::string& target) {
    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr) return;
    // Names are collected first and deleted after closedir, so the listing is not changed while it
    // is being read.
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(entries))
        if (IsReplacementOf(entry->d_name, name)) stale.emplace_back(entry->d_name);
    closedir(entries);
    for (const std::string& entry : stale) {
        const std::string path = folder + (folder == "/" ? "" : "/") + entry;
        struct stat info {};
        // lstat does not follow links, so a symbolic link with a matching name is left alone.
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) unlink(path.c_str());
    }
}

}  // namespace veldrin
