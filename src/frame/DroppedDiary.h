// The diary file in what is dropped on the window: the first local file named "*.dry", by the bytes of
// its name, so that a name that is not UTF-8 opens that very file.
#pragma once

#include <optional>
#include <string>

class QMimeData;

namespace veldrin {

std::optional<std::u16string> DroppedDiary(const QMimeData* data);

}  // namespace veldrin
