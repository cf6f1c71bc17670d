// How a merge names the other copy of a diary to the user: in the paragraph between two versions of a
// day, in questions and in the status bar.
#pragma once

#include <string>

namespace veldrin {

// When the file at path (bytes) was last written, as the user reads dates and times; empty when unknown.
std::u16string FileTimeText(const std::string& path);
// "<name>, saved <time>" for the file at path.
std::u16string CopyLabel(const std::u16string& name, const std::string& path);
// The label of the diary's own file as another program left it on disk.
std::u16string DiskCopyLabel(const std::u16string& diaryFileName);
// The label of another diary file: its name without folder.
std::u16string OtherFileLabel(const std::u16string& fileName);

}  // namespace veldrin
