// What a diary file allows, decided the way the user set it rather than by who runs the program.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace veldrin {

// True when the file can be opened for reading now.
bool IsReadableFile(const std::string& path);

// True when the file's permission bits do not let this process write it. The bits decide even for
// root, who may write anything: a diary made read-only stays so. Root is refused only when no write
// bit is set at all; others by the bits of their class (owner, group, others).
bool IsWriteProtected(const std::string& path);

// Opens path with flags (O_RDONLY for a file, O_RDONLY | O_DIRECTORY for a folder) and flushes it to
// the disk; false when it cannot be opened or flushed.
bool SyncPath(const std::string& path, int flags);

// An open file descriptor, closed when the object goes; negative for none.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Writes all size bytes to fd, resuming after interruptions; false on failure.
bool WriteAll(int fd, const char* data, std::size_t size);
// The process's file mode creation mask, read from /proc/self/status without changing it: setting it
// to learn it would give a file that another thread creates meanwhile the wrong mode. 077 (the most
// private) where the system does not tell.
mode_t ProcessUmask();

// The mode of a file the program creates for the user (a diary, an export, a copy): read and write for
// the user alone, less what the umask takes away.
mode_t PrivateFileMode();

// Copies the bytes of the file source into the existing file target, replacing what it held; false when
// either cannot be opened or a read or write fails.
bool CopyFileContents(const std::string& source, const std::string& target);

}  // namespace veldrin
