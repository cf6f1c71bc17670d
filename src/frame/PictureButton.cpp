#include "frame/PictureButton.h"

#include "frame/ColouredControls.h"
#include "frame/FrameColours.h"
#include "view/ProgramIcons.h"

#include <QFontMetrics>
#include <QIcon>
#include <QToolButton>

#include <algorithm>

namespace veldrin {
namespace {

// Room the tool button's frame takes above and below a picture beside the caption.
constexpr int kFramePadding = 4;

// The least width at which the style shows the whole caption. Qt's size hint pads the caption with a
// blank on either side, which the style does not need to draw it; under a wider picture only the part
// of the caption beyond the picture's width counts.
int WholeCaptionWidth(const QToolButton& button) {
    const QFontMetrics metrics = button.fontMetrics();
    const int padding = 2 * metrics.horizontalAdvance(QLatin1Char(' '));
    const int caption = metrics.size(Qt::TextShowMnemonic, button.text()).width() + padding;
    const int unneeded = button.toolButtonStyle() == Qt::ToolButtonTextBesideIcon
                             ? padding
                             : std::clamp(caption - button.iconSize().width(), 0, padding);
    return button.sizeHint().width() - unneeded;
}

}  // namespace

QToolButton* MakePictureButton(QWidget* parent, const QString& caption, const PictureButtonLook& look) {
    auto* button = new QToolButton(parent);
    button->setIcon(ProgramIcon(look.icon));
    button->setText(WithoutMnemonics(caption));
    button->setToolButtonStyle(look.captionBelow ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(look.pictureSize, look.pictureSize));
    button->setAutoRaise(true);
    SetFrameBackground(*button, look.background, {QPalette::Button, QPalette::Window}, false);
    return button;
}

QRect PlacePictureButton(QToolButton& button, const QRect& area, int pictureSize) {
    if (button.toolButtonStyle() == Qt::ToolButtonTextBesideIcon) {
        const int fitting = std::max(1, std::min(pictureSize, area.height() - kFramePadding));
        button.setIconSize(QSize(fitting, fitting));
    }
    const QRect placed(area.topLeft(), QSize(std::max(area.width(), WholeCaptionWidth(button)), area.height()));
    button.setGeometry(placed);
    button.setFixedSize(placed.size());
    return placed;
}

QString WithoutMnemonics(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return escaped;
}

}  // namespace veldrin
