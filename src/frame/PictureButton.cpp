#include "frame/PictureButton.h"

#include "frame/ColouredControls.h"

#include <QIcon>
#include <QToolButton>

#include <algorithm>

namespace veldrin {
namespace {

// Room the tool button's frame takes above and below a picture beside the caption.
constexpr int kFramePadding = 4;

}  // namespace

QToolButton* MakePictureButton(QWidget* parent, const QString& caption, const PictureButtonLook& look) {
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(QStringLiteral(":/icons/") + QLatin1String(look.icon)));
    button->setText(WithoutMnemonics(caption));
    button->setToolButtonStyle(look.captionBelow ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(look.pictureSize, look.pictureSize));
    button->setAutoRaise(true);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, QColorFromColorRef(look.background));
    palette.setColor(QPalette::Window, QColorFromColorRef(look.background));
    button->setPalette(palette);
    return button;
}

void PlacePictureButton(QToolButton& button, const QRect& area, int pictureSize) {
    button.setGeometry(area);
    button.setFixedSize(area.size());
    if (button.toolButtonStyle() == Qt::ToolButtonTextBesideIcon) {
        const int fitting = std::max(1, std::min(pictureSize, area.height() - kFramePadding));
        button.setIconSize(QSize(fitting, fitting));
    }
}

QString WithoutMnemonics(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return escaped;
}

}  // namespace veldrin
