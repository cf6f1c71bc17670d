#include "storage/LockFile.h"

#include "storage/InstanceFiles.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veldrin {
namespace {

constexpr int kMaxAttempts = 16;
constexpr std::size_t kMaxLockText = 512;

int OpenLockFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
    // The file exists: either a live holder has it, or its holder died and left it behind.
    return open(path.c_str(), O_RDWR | O_CLOEXEC);
}

// After flock succeeded the file may already have been unlinked (and perhaps re-created) by its
// previous holder; only a descriptor on the file still at the path holds the lock.
bool IsFileAtPath(int fd, const std::string& path) {
    struct stat byDescriptor {}, byPath {};
    if (fstat(fd, &byDescriptor) != 0 || stat(path.c_str(), &byPath) != 0) return false;
    return byDescriptor.st_dev == byPath.st_dev && byDescriptor.st_ino == byPath.st_ino;
}

std::string ReadText(int fd) {
    std::string text(kMaxLockText, '\0');
    const ssize_t got = pread(fd, text.data(), text.size(), 0);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

bool WriteText(int fd, const std::string& text) {
    if (ftruncate(fd, 0) != 0) return false;
    return pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

// A sync tool may have put another computer's fresh lock file where this computer's dead one was.
bool HeldByAnotherComputer(int fd) {
    const std::optional<LockHolder> holder = LockFile::ParseHolder(ReadText(fd));
    struct stat info {};
    return holder && fstat(fd, &info) == 0 && std::time(nullptr) - info.st_mtim.tv_sec < LockFile::kFreshSeconds &&
           holder->host != LockFile::ThisHost();
}

}  // namespace

LockFile::~LockFile() { Release(); }

std::string LockFile::ThisHost() {
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::optional<LockHolder> LockFile::ParseHolder(const std::string& text) {
    const auto end = text.find('\n');
    if (end == std::string::npos || end == 0) return std::nullopt;
    LockHolder holder;
    holder.host = text.substr(0, end);
    holder.pid = std::atoi(text.c_str() + end + 1);
    return holder;
}

// Noted before the file may be made, so that a kill at any moment leaves nothing unnoted behind.
bool LockFile::Acquire(const std::string& path) {
    Release();
    NoteInstanceFile(InstanceFileKind::kLock, path);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const int fd = OpenLockFile(path);
        if (fd < 0) break;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);  // a live holder: never touch its file
            break;
        }
        if (IsFileAtPath(fd, path)) {
            fd_ = fd;
            path_ = path;
            ClaimOrKeep();
            return true;
        }
        close(fd);
    }
    ForgetInstanceFile(path);
    return false;
}

// A file of this computer without a live holder is a crashed instance's: it becomes ours. One that
// another computer wrote and keeps fresh is that computer's: rewriting it would make the sync tool
// carry our name over there.
void LockFile::ClaimOrKeep() {
    elsewhere_.reset();
    std::optional<LockHolder> holder = ParseHolder(ReadText(fd_));
    struct stat info {};
    if (holder && fstat(fd_, &info) == 0) {
        holder->since = info.st_mtim.tv_sec;
        const bool fresh = std::time(nullptr) - holder->since < kFreshSeconds;
        if (fresh && holder->host != ThisHost()) {
            elsewhere_ = holder;
            return;
        }
    }
    WriteText(fd_, ThisHost() + "\n" + std::to_string(getpid()) + "\n");
}

void LockFile::Refresh() {
    if (fd_ >= 0 && !elsewhere_) futimens(fd_, nullptr);
}

bool LockFile::Release() {
    if (fd_ < 0) return false;
    if (!elsewhere_ && IsFileAtPath(fd_, path_)) unlink(path_.c_str());
    close(fd_);
    fd_ = -1;
    ForgetInstanceFile(path_);
    path_.clear();
    elsewhere_.reset();
    return true;
}

bool LockFile::RemoveAbandoned(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool abandoned = flock(fd, LOCK_EX | LOCK_NB) == 0 && IsFileAtPath(fd, path) && !HeldByAnotherComputer(fd);
    if (abandoned) unlink(path.c_str());
    close(fd);
    return abandoned;
}

}  // namespace veldrin
