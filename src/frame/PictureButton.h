// The picture buttons of the ribbon bar and the themes palette: a flat tool button on the panel's
// colour with an icon from the program's pictures and a caption beside or below it.
#pragma once

#include "model/ThemeColours.h"

#include <QRect>
#include <QString>

class QToolButton;
class QWidget;

namespace veldrin {

struct PictureButtonLook {
    const char* icon;            // file name under ":/icons/"
    int pictureSize;             // edge of the square picture in pixels
    bool captionBelow;           // large buttons: picture above the caption; small: beside it
    ColorRef background;
};

QToolButton* MakePictureButton(QWidget* parent, const QString& caption, const PictureButtonLook& look);

// Fixes the button's place and size: the area's height, and the area's width unless the picture and the
// whole caption need more (captions are never cut). A picture taller than the button is scaled down to
// fit in it rather than cut. Returns the geometry given to the button.
QRect PlacePictureButton(QToolButton& button, const QRect& area, int pictureSize);

// Menu and button captions show names as they are: '&' marks no shortcut.
QString WithoutMnemonics(const QString& text);

}  // namespace veldrin
