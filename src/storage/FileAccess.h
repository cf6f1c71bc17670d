// What a diary file allows, decided the way the user set it rather than by who runs the program.
#pragma once

#include <string>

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

// Copies the bytes of the file source into the existing file target, replacing what it held; false when
// either cannot be opened or a read or write fails.
bool CopyFileContents(const std::string& source, const std::string& target);

}  // namespace veldrin
