// The colours the frame paints its own surfaces in (ribbon, themes palette, pane titles, splitter bars,
// About box). Under a light palette they are the fixed light scheme; under a dark one they come from the
// application's palette in the same roles, so that the palette's texts stay readable on them.
#pragma once

#include "model/ThemeColours.h"

#include <QColor>
#include <QPalette>

#include <initializer_list>

class QWidget;

namespace veldrin {

// A palette whose window text is lighter than its window.
bool IsDarkPalette(const QPalette& palette);

// colour as painted under palette: one of the scheme's colours maps onto the palette's roles when the
// palette is dark; any other colour, and every colour under a light palette, is painted as it is.
QColor FrameColour(ColorRef colour, const QPalette& palette);
// The same under the application's palette.
QColor FrameColour(ColorRef colour);

// Sets the widget's roles to colour as painted, now and again whenever the application's palette
// changes; autoFill makes the widget fill its background with the window role.
void SetFrameBackground(QWidget& widget, ColorRef colour, std::initializer_list<QPalette::ColorRole> roles,
                        bool autoFill);

}  // namespace veldrin
