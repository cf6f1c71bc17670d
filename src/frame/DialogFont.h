// The font of the main window's dialogs (ribbon bar, themes palette, analysis dialog): 8 points, the size
// their dialog-unit layouts were made for, in Arial's metrics (Liberation Sans here), which are those of
// the face those layouts were drawn with. Where it is missing the application's font stands in.
#pragma once

#include <QFont>

namespace veldrin {

inline constexpr int kDialogFontPoints = 8;

QFont DialogFont();

}  // namespace veldrin
