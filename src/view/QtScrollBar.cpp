#include "view/QtScrollBar.h"

#include <QSignalBlocker>
#include <QWheelEvent>

namespace veldrin {

LineScrollBar::LineScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setSingleStep(1);
    // The bar has no page size: the thumb keeps its smallest length whatever the window shows.
    setPageStep(0);
}

void LineScrollBar::wheelEvent(QWheelEvent* event) { event->ignore(); }

void QtScrollBar::SetRange(int maximum) {
    if (!bar_) return;
    const QSignalBlocker blocker(bar_.data());
    bar_->setRange(0, maximum);
    bar_->setEnabled(maximum > 0);
}

void QtScrollBar::SetPosition(int position) {
    if (!bar_) return;
    const QSignalBlocker blocker(bar_.data());
    bar_->setValue(position);
}

int QtScrollBar::Position() const { return bar_ ? bar_->value() : 0; }

bool QtScrollBar::TrackPosition(int& position) const {
    if (!bar_) return false;
    position = bar_->sliderPosition();
    return true;
}

}  // namespace veldrin
