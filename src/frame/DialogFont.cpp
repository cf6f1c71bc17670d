/*
 * Starts from the application's font, so its other attributes carry over, its family as fallback.
 */
#include "frame/DialogFont.h"

#include <QApplication>

namespace veldrin {

QFont DialogFont() {
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Arial"), font.family()});
    font.setPointSize(kDialogFontPoints);
    return font;
}

}  // namespace veldrin
