// Where a dialog that writes or reads files for a diary starts: beside the diary, else in the user's
// documents folder, else at home; always a folder that exists.
#pragma once

#include <QString>

#include <string>

namespace veldrin {

// diaryFileName is empty for a diary never saved.
QString StartFolderFor(const std::u16string& diaryFileName);

}  // namespace veldrin
