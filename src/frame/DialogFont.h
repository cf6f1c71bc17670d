// The font of the main window's dialogs (ribbon bar, themes palette, analysis dialog): the
// application's font at 8 points, the size their dialog-unit layouts were made for.
#pragma once

#include <QFont>

namespace veldrin {

inline constexpr int kDialogFontPoints = 8;

QFont DialogFont();

}  // namespace veldrin
