// The view's vertical scroll bar: a QScrollBar counted in lines, and the ScrollBar the scroll mapping
// sets through.
#pragma once

#include "platform/ScrollBar.h"

#include <QPointer>
#include <QScrollBar>

namespace veldrin {

// Leaves the wheel to the view under it, so that a notch scrolls the same lines over the bar as over
// the text.
class LineScrollBar final : public QScrollBar {
    Q_OBJECT
public:
    explicit LineScrollBar(QWidget* parent);

protected:
    void wheelEvent(QWheelEvent* event) override;
};

// Range and position are set with the bar's signals blocked: what the program sets must not come back
// as a scroll request. Does nothing once the bar is gone.
class QtScrollBar final : public ScrollBar {
public:
    explicit QtScrollBar(QScrollBar* bar) : bar_(bar) {}

    void SetRange(int maximum) override;
    void SetPosition(int position) override;
    int Position() const override;
    bool TrackPosition(int& position) const override;

private:
    QPointer<QScrollBar> bar_;
};

}  // namespace veldrin
