/*
 * Builds, recognises and prunes files that carry a key and a local time in their names. Listing
 * and pruning both read the folder through one strict parser, so a name that does not fit the
 * pattern is neither listed nor removed. Age comes from the name alone, not from the file's own
 * times.
 */
#include "storage/DatedFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <tuple>

namespace veldrin {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kStampLength = 19;  // YYYY-MM-DD_HH-MM-SS
constexpr const char* kSuffix = ".dry";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsStamp(const std::string& text) {
    static constexpr char kShape[] = "dddd-dd-dd_dd-dd-dd";
    if (text.size() != kStampLength) return false;
    for (std::size_t i = 0; i < kStampLength; ++i)
        if (kShape[i] == 'd' ? !IsDigit(text[i]) : text[i] != kShape[i]) return false;
    return true;
}

struct DatedName {
    std::string stamp;
    long counter = 1;
    std::string name;
};

// "<key>-<stamp>.dry" or "<key>-<stamp>-<n>.dry".
bool ParseDatedName(const std::string& name, const std::string& key, DatedName& parsed) {
    const std::string prefix = key + "-";
    const std::string suffix = kSuffix;
    // Leaves room for at least a whole stamp between prefix and suffix, so the substr lengths
    // below cannot wrap around. A longer key that merely starts with this one, such as "a-b" when
    // key is "a", fails later in IsStamp, because "b-" is no start of a date.
    if (name.size() < prefix.size() + kStampLength + suffix.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    const std::string rest = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (!IsStamp(rest.substr(0, std::min(rest.size(), kStampLength)))) return false;
    parsed.stamp = rest.substr(0, kStampLength);
    parsed.counter = 1;
    parsed.name = name;
    if (rest.size() == kStampLength) return true;
    const std::string counter = rest.substr(kStampLength);
    // A dash and one to five digits, which stol can hold: "-2" passes, "-" and "-123456" do not.
    if (counter.size() < 2 || counter.size() > 6 || counter[0] != '-') return false;
    if (!std::all_of(counter.begin() + 1, counter.end(), IsDigit)) return false;
    parsed.counter = std::stol(counter.substr(1));
    return true;
}

std::vector<DatedName> DatedFilesOf(const std::string& folder, const std::string& key) {
    std::vector<DatedName> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        DatedName parsed;
        if (ParseDatedName(it->path().filename().string(), key, parsed)) files.push_back(std::move(parsed));
    }
    // Counters compare as numbers, so "-10" follows "-9"; a name without a counter counts as 1 and
    // comes before "-2".
    std::sort(files.begin(), files.end(), [](const DatedName& a, const DatedName& b) {
        return std::tie(a.stamp, a.counter, a.name) < std::tie(b.stamp, b.counter, b.name);
    });
    return files;
}

}  // namespace

std::string FileTimeStamp(std::time_t when) {
    std::tm local {};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

std::string FreeDatedName(const std::string& folder, const std::string& key, std::time_t when) {
    const std::string base = folder + "/" + key + "-" + FileTimeStamp(when);
    std::error_code error;
    std::string name = base + kSuffix;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    for (int counter = 2; fs::exists(fs::symlink_status(name, error)); ++counter)
        name = base + "-" + std::to_string(counter) + kSuffix;
    return name;
}

std::vector<std::string> ListDatedFiles(const std::string& folder, const std::string& key) {
    std::vector<std::string> names;
    for (DatedName& file : DatedFilesOf(folder, key)) names.push_back(std::move(file.name));
    return names;
}

int KeepNewestDatedFiles(const std::string& folder, const std::string& key, int keep) {
    const std::vector<DatedName> files = DatedFilesOf(folder, key);
    int removed = 0;
    // Adding keep to i avoids an unsigned subtraction that would wrap when there are fewer files
    // than keep. With 12 files and keep 10, indices 0 and 1 go, the two oldest; a negative keep
    // acts as 0.
    for (std::size_t i = 0; i + static_cast<std::size_t>(std::max(keep, 0)) < files.size(); ++i) {
        std::error_code error;
        if (fs::remove(fs::path(folder) / files[i].name, error)) ++removed;
    }
    return removed;
}

}  // namespace veldrin
