// Files named by a diary and a date and time, "<key>-YYYY-MM-DD_HH-MM-SS.dry" ("-2", "-3", ... before
// ".dry" when two fall on the same second), of which only the newest few are kept.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace veldrin {

// "YYYY-MM-DD_HH-MM-SS" of the local time when.
std::string FileTimeStamp(std::time_t when);

// "<folder>/<key>-<stamp>.dry" when no such file exists, else the first free one with a counter.
std::string FreeDatedName(const std::string& folder, const std::string& key, std::time_t when);

// The names (without folder) of key's dated files in folder, oldest first.
std::vector<std::string> ListDatedFiles(const std::string& folder, const std::string& key);

// Removes all but the newest keep of key's dated files in folder; the number removed.
int KeepNewestDatedFiles(const std::string& folder, const std::string& key, int keep);

}  // namespace veldrin
