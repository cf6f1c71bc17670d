#include "storage/LockFile.h"

#include "storage/InstanceFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veldrin {
namespace {

constexpr int kMaxAttempts = 16;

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

}  // namespace

LockFile::~LockFile() { Release(); }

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
            return true;
        }
        close(fd);
    }
    ForgetInstanceFile(path);
    return false;
}

bool LockFile::Release() {
    if (fd_ < 0) return false;
    unlink(path_.c_str());
    close(fd_);
    fd_ = -1;
    ForgetInstanceFile(path_);
    path_.clear();
    return true;
}

bool LockFile::RemoveAbandoned(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool abandoned = flock(fd, LOCK_EX | LOCK_NB) == 0 && IsFileAtPath(fd, path);
    if (abandoned) unlink(path.c_str());
    close(fd);
    return abandoned;
}

}  // namespace veldrin
