// Sizes given in dialog units, converted with the dialog's font: a horizontal unit is a quarter of the
// font's average character width, a vertical unit an eighth of its height.
#pragma once

#include <QRect>

class QFont;

namespace veldrin {

struct DialogBaseUnits {
    int x = 0;  // average character width
    int y = 0;  // font height
};

DialogBaseUnits DialogBaseUnitsOf(const QFont& font);

int DialogUnitsToPixelsX(const DialogBaseUnits& units, int n);
int DialogUnitsToPixelsY(const DialogBaseUnits& units, int n);
QRect DialogUnitsToPixels(const DialogBaseUnits& units, const QRect& dialogUnits);

}  // namespace veldrin
