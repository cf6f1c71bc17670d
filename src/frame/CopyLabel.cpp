/*
 * Builds the labels for a copy of a diary by filling a resource text with a name and the time the
 * file was last written.
 */
#include "frame/CopyLabel.h"

#include "frame/RecoveryController.h"
#include "model/FilePath.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "text/Utf.h"

#include <sys/stat.h>

namespace veldrin {

std::u16string FileTimeText(const std::string& path) {
    struct stat info {};
    // A file that cannot be examined gives an empty time, and the label is still built.
    if (stat(path.c_str(), &info) != 0) return {};
    return RecoveryController::ChangesTimeText(info.st_mtim.tv_sec);
}

std::u16string CopyLabel(const std::u16string& name, const std::string& path) {
    std::u16string label = ResourceString(strings::kCopyLabel).Text();
    const std::u16string time = FileTimeText(path);
    if (const auto at = label.find(u"%1"); at != std::u16string::npos) label.replace(at, 2, name);
    if (const auto at = label.find(u"%2"); at != std::u16string::npos) label.replace(at, 2, time);
    return label;
}

std::u16string DiskCopyLabel(const std::u16string& diaryFileName) {
    return CopyLabel(ResourceString(strings::kDiskCopyName).Text(), FileNameToBytes(diaryFileName));
}

std::u16string OtherFileLabel(const std::u16string& fileName) {
    const auto slash = fileName.rfind(u'/');
    // The shown name loses its folder but the time is read through the full path: "/d/old.txt" is
    // shown as "old.txt".
    return CopyLabel(slash == std::u16string::npos ? fileName : fileName.substr(slash + 1), FileNameToBytes(fileName));
}

}  // namespace veldrin
