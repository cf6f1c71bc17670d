/*
 * Creates a uniquely named folder with mkdtemp and deletes it in the destructor;
 * IsolatedUserFolders owns one and points the XDG variables into it.
 */
#include "TempDir.h"

#include "text/Utf.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace veldrin::test {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/veldrin-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    // Symbolic links are resolved, so paths built from here match those that code under test has
    // made canonical.
    path_ = std::filesystem::canonical(buffer.data());
}

TempDir::~TempDir() {
    std::error_code ignored;
    // A test may have taken away write access to the folder, which would stop the removal. Errors
    // are ignored because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

IsolatedUserFolders::IsolatedUserFolders() {
    setenv("XDG_STATE_HOME", folder_.File("state").c_str(), 1);
    setenv("XDG_DATA_HOME", folder_.File("data").c_str(), 1);
    // Enchant reads the user's own word lists from the configuration folder.
    setenv("XDG_CONFIG_HOME", folder_.File("config").c_str(), 1);
}

std::u16string TempDir::File16(const std::string& name) const { return Utf8ToUtf16(File(name)); }

}  // namespace veldrin::test
