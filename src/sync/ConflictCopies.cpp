/*
 * Recognises conflict copies by name before asking the file system about them. FindConflictCopies
 * splits the path into folder and file name and tests each folder entry with IsConflictCopyName,
 * which takes off the extension and the diary's stem and leaves the remaining tail to one of two
 * pattern checks. Nothing is kept between calls, and a folder that cannot be opened gives an empty
 * list.
 */
#include "sync/ConflictCopies.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>

namespace veldrin {
namespace {

constexpr std::string_view kSuffix = ".dry";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool AllOf(std::string_view text, int (*test)(int)) {
    // The cast matters because the ctype tests are undefined for negative char values, which bytes
    // of UTF-8 names can be. Empty text fails, so a Syncthing tail without a device is refused.
    return !text.empty() && std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

// "-YYYYMMDD-HHMMSS-DEVICE" after "NAME.sync-conflict".
bool IsSyncthingTail(std::string_view tail) {
    // The length test comes first so that the indexes exist: dash at 0, eight digits, dash at 9,
    // six digits, dash at 16.
    if (tail.size() < 17 || tail[0] != '-' || tail[9] != '-' || tail[16] != '-') return false;
    return AllOf(tail.substr(1, 8), isdigit) && AllOf(tail.substr(10, 6), isdigit) && AllOf(tail.substr(17), isalnum);
}

// " (... conflicted copy ...)" after NAME, with the tool's own words inside the parentheses.
bool IsConflictedCopyTail(std::string_view tail) {
    // back() needs a non-empty tail, which the prefix test before it ensures.
    return StartsWith(tail, " (") && tail.back() == ')' && tail.find("conflicted copy") != std::string_view::npos;
}

}  // namespace

bool IsConflictCopyName(const std::string& entry, const std::string& diaryName) {
    if (!EndsWith(diaryName, kSuffix) || !EndsWith(entry, kSuffix) || entry == diaryName) return false;
    const std::string_view name = std::string_view(diaryName).substr(0, diaryName.size() - kSuffix.size());
    std::string_view rest = std::string_view(entry).substr(0, entry.size() - kSuffix.size());
    // The prefix alone proves little: for "diary.dry", "diary2.dry" passes here and leaves "2",
    // which neither tail check accepts.
    if (!StartsWith(rest, name)) return false;
    rest.remove_prefix(name.size());
    constexpr std::string_view kSyncthing = ".sync-conflict";
    if (StartsWith(rest, kSyncthing)) return IsSyncthingTail(rest.substr(kSyncthing.size()));
    return IsConflictedCopyTail(rest);
}

std::vector<std::string> FindConflictCopies(const std::string& diaryPath) {
    const auto slash = diaryPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : diaryPath.substr(0, slash);
    const std::string diaryName = diaryPath.substr(slash == std::string::npos ? 0 : slash + 1);
    std::vector<std::string> copies;
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr) return copies;
    while (const dirent* entry = readdir(entries)) {
        if (!IsConflictCopyName(entry->d_name, diaryName)) continue;
        const std::string path = folder + (folder == "/" ? "" : "/") + entry->d_name;
        struct stat info {};
        // stat follows symbolic links, so a link to a regular file counts.
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) copies.push_back(path);
    }
    closedir(entries);
    // readdir promises no order.
    std::sort(copies.begin(), copies.end());
    return copies;
}

}  // namespace veldrin
