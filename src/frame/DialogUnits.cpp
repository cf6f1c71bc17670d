/*
 * Measures a font into base units, then scales dialog units by them: with an average width of 6,
 * 10 horizontal units give 10 * 6 / 4 = 15 pixels.
 */
#include "frame/DialogUnits.h"

#include "platform/Geometry.h"

#include <QFont>
#include <QFontMetrics>

namespace veldrin {

DialogBaseUnits DialogBaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    return DialogBaseUnits{metrics.averageCharWidth(), metrics.height()};
}

int DialogUnitsToPixelsX(const DialogBaseUnits& units, int n) { return MulDiv(n, units.x, 4); }

int DialogUnitsToPixelsY(const DialogBaseUnits& units, int n) { return MulDiv(n, units.y, 8); }

// Position and size are converted separately, so with rounding the far edge can differ by a pixel
// from that edge converted directly.
QRect DialogUnitsToPixels(const DialogBaseUnits& units, const QRect& dialogUnits) {
    return QRect(DialogUnitsToPixelsX(units, dialogUnits.x()), DialogUnitsToPixelsY(units, dialogUnits.y()),
                 DialogUnitsToPixelsX(units, dialogUnits.width()), DialogUnitsToPixelsY(units, dialogUnits.height()));
}

}  // namespace veldrin
