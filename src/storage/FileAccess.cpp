/*
 * Answers questions about a file's access and does the plain descriptor work: flushing, writing
 * and copying. The permission checks read the mode bits, while IsReadableFile really opens the
 * file. Copying first asks the kernel to do it and falls back to a read and write loop only when
 * the kernel turns down the very first request. Calls broken off by a signal are repeated in the
 * read, write and copy loops.
 */
#include "storage/FileAccess.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace veldrin {
namespace {

bool InGroup(gid_t group) {
    // Asked separately because getgroups need not list the effective group.
    if (getegid() == group) return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int filled = getgroups(count, groups.data());
    for (int i = 0; i < filled; ++i)
        if (groups[static_cast<std::size_t>(i)] == group) return true;
    return false;
}

constexpr mode_t kUnknownUmask = 077;

}  // namespace

bool IsReadableFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool IsWriteProtected(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    const uid_t user = geteuid();
    if (user == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    // Only the first class that fits counts. With mode 0464 the owner is refused although the
    // group may write, a group member is not refused, and others are.
    if (user == info.st_uid) return (info.st_mode & S_IWUSR) == 0;
    if (InGroup(info.st_gid)) return (info.st_mode & S_IWGRP) == 0;
    return (info.st_mode & S_IWOTH) == 0;
}

bool SyncPath(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as failure, or the loop might never end.
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}
mode_t ProcessUmask() {
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (status == nullptr) return kUnknownUmask;
    char line[256];
    unsigned mask = kUnknownUmask;
    bool found = false;
    // The mask is printed in octal: "Umask: 0022" gives 022. A line longer than the buffer arrives
    // in pieces, which simply do not match.
    while (!found && std::fgets(line, sizeof line, status) != nullptr)
        found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    return found ? static_cast<mode_t>(mask & 0777) : kUnknownUmask;
}

// A umask of 022 or 077 leaves 0600; one of 0277 leaves 0400.
mode_t PrivateFileMode() { return 0600 & ~ProcessUmask(); }

namespace {

bool CopyByReading(int in, int out) {
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        // 0 is the end of the file and means success; a negative count is an error.
        if (got <= 0) return got == 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
        }
    }
}

// The kernel copies without the bytes passing through here, where the file system lets it.
bool CopyInKernel(int in, int out, bool& unsupported) {
    for (bool first = true;; first = false) {
        const ssize_t moved = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (moved < 0 && errno == EINTR) continue;
        if (moved > 0) continue;
        // Only the first call may report this, while both descriptors still stand at the start and
        // CopyByReading can copy from there. A later error means part of the file is already in
        // out, and the copy fails.
        unsupported = moved < 0 && first && (errno == ENOSYS || errno == EXDEV || errno == EOPNOTSUPP || errno == EINVAL);
        return moved == 0;
    }
}

}  // namespace

bool CopyFileContents(const std::string& source, const std::string& target) {
    const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool copied = false;
    if (in >= 0 && out >= 0) {
        bool unsupported = false;
        copied = CopyInKernel(in, out, unsupported);
        if (unsupported) copied = CopyByReading(in, out);
    }
    if (in >= 0) close(in);
    if (out >= 0) close(out);
    return copied;
}

}  // namespace veldrin
