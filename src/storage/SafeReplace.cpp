#include "storage/SafeReplace.h"

#include "model/FilePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace veldrin {
namespace {

mode_t DefaultFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool SyncPath(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

}  // namespace

SafeReplace::SafeReplace(std::string target) : target_(std::move(target)) {}

SafeReplace::~SafeReplace() {
    if (committed_ || temporary_.empty()) return;
    unlink(temporary_.c_str());
    unlink((temporary_ + "-journal").c_str());
}

bool SafeReplace::Fail(const char* text) {
    error_ = errno;
    failure_ = text;
    return false;
}

bool SafeReplace::Prepare() {
    target_ = CanonicalFilePath(target_);
    const auto slash = target_.rfind('/');
    folder_ = slash == 0 ? "/" : target_.substr(0, slash);
    const std::string name = target_.substr(slash + 1);

    struct stat info {};
    mode_t mode = DefaultFileMode();
    if (stat(target_.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            errno = EISDIR;
            return Fail("Error deleting file");
        }
        if (access(target_.c_str(), W_OK) != 0) return Fail("Error deleting file");
        mode = info.st_mode & 07777;
    }

    std::string pattern = folder_ + (folder_ == "/" ? "." : "/.") + name + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd < 0) return Fail("Error creating file");
    temporary_ = buffer.data();
    const bool permitted = fchmod(fd, mode) == 0;
    close(fd);
    if (!permitted) return Fail("Error creating file");
    return true;
}

bool SafeReplace::Commit() {
    if (!SyncPath(temporary_, O_RDONLY)) return Fail("Error writing file");
    if (rename(temporary_.c_str(), target_.c_str()) != 0) return Fail("Error replacing file");
    committed_ = true;
    SyncPath(folder_, O_RDONLY | O_DIRECTORY);
    return true;
}

}  // namespace veldrin
