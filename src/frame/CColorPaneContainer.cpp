/*
 * Draws a title bar with a close button above a single client widget that fills the rest. The
 * title's height follows the font, so resizing, a font change and a new client all run through
 * UpdateLayout. A click on the button only emits closeRequested; hiding the pane is left to
 * whoever listens.
 */
#include "frame/CColorPaneContainer.h"

#include "frame/FrameColours.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "view/ProgramIcons.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QToolButton>
#include <qdrawutil.h>

#include <algorithm>

namespace veldrin {
namespace {

constexpr int kTitleTextLeft = 4;
constexpr int kTitleTextRightWithClose = 27;
constexpr QSize kCloseImageSize(13, 11);
constexpr const char* kCloseIcon = "pane-close.svg";

}  // namespace

CColorPaneContainer::CColorPaneContainer(QWidget* parent) : QWidget(parent), closeButton_(new QToolButton(this)) {
    closeButton_->setAutoRaise(true);
    // Clicking the button leaves the keyboard focus where it is.
    closeButton_->setFocusPolicy(Qt::NoFocus);
    closeButton_->setIcon(ProgramIcon(kCloseIcon));
    closeButton_->setIconSize(kCloseImageSize);
    // The button shows only an icon, so screen readers need a name.
    closeButton_->setAccessibleName(QString::fromStdU16String(ResourceString(strings::kRibbonCloseAnalysis).Text()));
    closeButton_->setFixedSize(kCloseButtonWidth, kCloseButtonHeight);
    SetFrameBackground(*closeButton_, kPanelColour, {QPalette::Window, QPalette::Button}, true);
    connect(closeButton_, &QToolButton::clicked, this, &CColorPaneContainer::closeRequested);
}

CColorPaneContainer::CColorPaneContainer(const QString& title, QWidget* parent) : CColorPaneContainer(parent) {
    title_ = title;
}

void CColorPaneContainer::SetTitle(const QString& title) {
    title_ = title;
    // Only the title strip is repainted; the client's area does not change.
    update(0, 0, width(), TitleHeight());
}

void CColorPaneContainer::SetClient(QWidget* client) {
    client_ = client;
    if (client_ != nullptr) {
        // setParent hides a widget, hence the show after it. A null client is allowed and also
        // clears the focus proxy below.
        client_->setParent(this);
        client_->show();
    }
    setFocusProxy(client_);
    UpdateLayout();
}

// The font's pixel size is the character height a Windows font height gives in absolute value.
int CColorPaneContainer::TitleHeight() const {
    // A 20 pixel font gives 30, unless the minimum is larger.
    return std::max(kMinTitleHeight, QFontInfo(font()).pixelSize() + 10);
}

QRect CColorPaneContainer::TitleTextRect() const {
    // At a width of 200 the text gets 200 - 4 - 27 = 169 pixels; a pane narrower than 31 gets 0,
    // not a negative width.
    return QRect(kTitleTextLeft, 0, std::max(0, width() - kTitleTextLeft - kTitleTextRightWithClose), TitleHeight());
}

QString CColorPaneContainer::DisplayedTitle() const {
    return QFontMetrics(font()).elidedText(title_, Qt::ElideRight, TitleTextRect().width());
}

QAbstractButton& CColorPaneContainer::CloseButton() const { return *closeButton_; }

void CColorPaneContainer::UpdateLayout() {
    const int titleHeight = TitleHeight();
    // The distance runs from the pane's right edge to the button's left edge, so it includes the
    // button's own width.
    closeButton_->move(width() - kCloseButtonFromRight, kCloseButtonTop);
    if (client_ != nullptr) client_->setGeometry(0, titleHeight, width(), std::max(0, height() - titleHeight));
    update();
}

QSize CColorPaneContainer::sizeHint() const {
    const QSize client = client_ != nullptr ? client_->sizeHint() : QSize(0, 0);
    return QSize(std::max(client.width(), kCloseButtonFromRight + kTitleTextLeft), client.height() + TitleHeight());
}

QSize CColorPaneContainer::minimumSizeHint() const {
    const QSize client = client_ != nullptr ? client_->minimumSizeHint() : QSize(0, 0);
    // A widget without a layout may report a height of -1, which must not shorten the title.
    return QSize(std::max(client.width(), kCloseButtonFromRight), std::max(0, client.height()) + TitleHeight());
}

void CColorPaneContainer::resizeEvent(QResizeEvent*) { UpdateLayout(); }

void CColorPaneContainer::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new font can change TitleHeight, and the client has to move with it.
    if (event->type() == QEvent::FontChange) UpdateLayout();
}

void CColorPaneContainer::PaintTitleBackground(QPainter& painter, const QRect& title) const {
    if (gradient) {
        FillGradient(painter, title, *this, Qt::Vertical);
        return;
    }
    // A shaded line of width 1 is drawn as two pixels, one dark and one light, so the fill starts
    // two pixels in to keep the sunken edge visible.
    qDrawShadeRect(&painter, title, palette(), true, 1, 0);
    painter.fillRect(title.adjusted(2, 2, -2, -2), FrameColour(kPanelColour));
}

void CColorPaneContainer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect title(0, 0, width(), TitleHeight());
    // The background goes first, as it would cover the text.
    PaintTitleBackground(painter, title);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(TitleTextRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, DisplayedTitle());
}

}  // namespace veldrin
