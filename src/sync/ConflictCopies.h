// The copies that sync tools leave beside a file that two computers changed at once:
//   Syncthing           NAME.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.dry
//   Nextcloud, ownCloud NAME (conflicted copy YYYY-MM-DD HHMMSS).dry
//   Dropbox             NAME (HOST's conflicted copy YYYY-MM-DD).dry
// where NAME.dry is the diary's own file name.
#pragma once

#include <string>
#include <vector>

namespace veldrin {

// True when entry (a file name without folder) is a conflict copy of the diary file named diaryName.
bool IsConflictCopyName(const std::string& entry, const std::string& diaryName);

// The conflict copies of the diary at diaryPath (bytes, as the system takes them) in its folder, as full
// paths in name order; regular files only.
std::vector<std::string> FindConflictCopies(const std::string& diaryPath);

}  // namespace veldrin
