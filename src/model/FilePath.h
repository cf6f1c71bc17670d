// File names as the diary keeps them: UTF-16, absolute and canonical, so that every instance
// derives the same lock file for the same diary. Bytes that are not UTF-8 are kept as FileNameFromBytes
// escapes them, and FileNameToBytes gives the system the name byte for byte.
#pragma once

#include <string>

namespace veldrin {

// Absolute, with symbolic links resolved; for a file that does not exist yet its folder is resolved.
std::u16string CanonicalFilePath(const std::u16string& path);
std::string CanonicalFilePath(const std::string& bytes);

// True when path names an existing regular file (after following links).
bool IsExistingFile(const std::u16string& path);

}  // namespace veldrin
