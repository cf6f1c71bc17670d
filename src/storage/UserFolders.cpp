#include "storage/UserFolders.h"

#include "text/Utf.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veldrin {
namespace {

// With a possible leading "_", the dash and eight hash digits, a key has at most 50 bytes, which
// leaves room in a file name for what is added after it.
constexpr std::size_t kMaxStemBytes = 40;

// A relative HOME is passed over, since the result would then depend on the working directory; the
// password database comes next and /tmp last.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
    return "/tmp";
}

// The variable's value when it names an absolute path; otherwise the home folder's fallback.
std::string BaseFolder(const char* variable, const char* fallbackUnderHome) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
    return HomeFolder() + "/" + fallbackUnderHome;
}

// 64-bit FNV-1a; the multiplication is meant to wrap. The bytes are taken as unsigned, so those
// from 0x80 up are not sign-extended. Any change here alters the keys, and existing recovery files
// would no longer be found.
std::uint64_t Fnv1a(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Letters, digits and the marks of ordinary names stay; any other ASCII character becomes "_".
// Bytes of other scripts stay whole, so that a Cyrillic or German name is still readable.
std::string SafeStem(const std::string& utf8Name) {
    std::string stem = utf8Name;
    // A name that is nothing but ".dry" keeps it and ends up as "_.dry".
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".dry") == 0) stem.resize(stem.size() - 4);
    std::string safe;
    for (const char c : stem) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= 'A' && byte <= 'Z') || byte == '-' || byte == '_' || byte == '.';
        safe.push_back(plain || byte >= 0x80 ? c : '_');
    }
    if (safe.size() > kMaxStemBytes) {
        // If a two-byte character fills bytes 39 and 40, safe[40] is its second byte, so cut steps
        // back to 39 and the character is dropped whole.
        std::size_t cut = kMaxStemBytes;
        while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        safe.resize(cut);
    }
    // A leading dot would make the file hidden.
    if (safe.empty() || safe.front() == '.') safe.insert(safe.begin(), '_');
    return safe;
}

}  // namespace

std::string RecoveryFolder() { return BaseFolder("XDG_STATE_HOME", ".local/state") + "/Veldrin/recovery"; }

std::string BackupFolder() { return BaseFolder("XDG_DATA_HOME", ".local/share") + "/Veldrin/backups"; }

std::string SpellingFolder() { return BaseFolder("XDG_DATA_HOME", ".local/share") + "/Veldrin/spelling"; }

bool EnsureFolder(const std::string& folder) {
    if (folder.empty()) return false;
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    const auto slash = folder.rfind('/');
    // Parents are made first by recursion, which stops at the root or at a name without a slash.
    if (slash != std::string::npos && slash > 0 && !EnsureFolder(folder.substr(0, slash))) return false;
    // EEXIST counts as success because another process may have made the folder since the stat
    // above.
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string DiaryFileKey(const std::u16string& diaryFileName) {
    if (diaryFileName.empty()) return "new-diary";
    // The stem stays readable (bytes that are not UTF-8 show as U+FFFD); the hash is of the path the
    // system knows, so that diaries whose names differ only in such bytes are told apart.
    const std::string path = Utf16ToUtf8(diaryFileName);
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(Fnv1a(FileNameToBytes(diaryFileName)) >> 32));
    return SafeStem(name) + "-" + hash;
}

}  // namespace veldrin
