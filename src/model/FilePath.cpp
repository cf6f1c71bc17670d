/*
 * Turns a path into one absolute form with links resolved, and tests for regular files. It tries
 * realpath on the whole path first; if that fails, as for a file yet to be created, it resolves
 * the folder alone and puts the name back, and if that fails too it returns the unresolved
 * absolute path.
 */
#include "model/FilePath.h"

#include "text/Utf.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace veldrin {
namespace {

bool RealPath(const std::string& path, std::string& resolved) {
    char* result = realpath(path.c_str(), nullptr);
    if (result == nullptr) return false;
    resolved = result;
    // realpath allocates the result when given no buffer, and the caller must free it.
    std::free(result);
    return true;
}

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string("/");
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace

std::string CanonicalFilePath(const std::string& path) {
    if (path.empty()) return path;
    std::string resolved;
    if (RealPath(path, resolved)) return resolved;
    const std::string absolute = path.front() == '/' ? path : JoinPath(CurrentFolder(), path);
    const auto slash = absolute.rfind('/');
    // For "/a" the slash is at 0, and the folder must be "/", not empty.
    const std::string folder = slash == 0 ? "/" : absolute.substr(0, slash);
    const std::string name = absolute.substr(slash + 1);
    if (RealPath(folder, resolved)) return JoinPath(resolved, name);
    return absolute;
}

std::u16string CanonicalFilePath(const std::u16string& path) {
    return FileNameFromBytes(CanonicalFilePath(FileNameToBytes(path)));
}

bool IsExistingFile(const std::u16string& path) {
    struct stat info {};
    return stat(FileNameToBytes(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace veldrin
