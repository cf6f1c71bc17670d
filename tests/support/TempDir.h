// A temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace veldrin::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::u16string File16(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// Points XDG_STATE_HOME, XDG_DATA_HOME and XDG_CONFIG_HOME (recovery files, backups, the personal word
// list, Enchant's own lists) at a temporary folder while it lives, so that no test touches the user's
// own folders.
class IsolatedUserFolders {
public:
    IsolatedUserFolders();
    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    TempDir folder_;
};

}  // namespace veldrin::test
