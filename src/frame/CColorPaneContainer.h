// A titled pane: a title bar with a gradient, the title text and a flat close button, above one client
// widget that takes the focus whenever the pane is given it.
#pragma once

#include "frame/ColouredControls.h"

#include <QString>
#include <QWidget>

class QAbstractButton;
class QToolButton;

namespace veldrin {

class CColorPaneContainer : public QWidget, public CGradientColor {
    Q_OBJECT

public:
    static constexpr int kMinTitleHeight = 22;
    static constexpr int kCloseButtonWidth = 20;
    static constexpr int kCloseButtonHeight = 18;
    static constexpr int kCloseButtonFromRight = 23;
    static constexpr int kCloseButtonTop = 3;

    explicit CColorPaneContainer(QWidget* parent = nullptr);
    explicit CColorPaneContainer(const QString& title, QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    const QString& Title() const { return title_; }
    // The pane takes the client as its child.
    void SetClient(QWidget* client);
    QWidget* Client() const { return client_; }
    void UpdateLayout();

    // max(22, the font's pixel size + 10).
    int TitleHeight() const;
    // Where the title text goes: the title bar less 4 pixels on the left and 27 on the right.
    QRect TitleTextRect() const;
    // The title as drawn: shortened with an ellipsis to fit TitleTextRect.
    QString DisplayedTitle() const;
    QAbstractButton& CloseButton() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The close button was clicked: the owner hides the pane.
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PaintTitleBackground(QPainter& painter, const QRect& title) const;

    QString title_;
    QToolButton* closeButton_;
    QWidget* client_ = nullptr;
};

}  // namespace veldrin
