/*
 * Draws the coloured parts of the window and keeps a two-pane splitter at a requested position.
 * The splitter holds that position in position_ and marks it pending while it has no size or a
 * pane is hidden. ApplyPosition settles it, called by SetSplitterPos, by a resize while pending,
 * and on the return from single-pane mode. Once applied, the live sizes of QSplitter count, so a
 * bar moved by the user is read from there.
 */
#include "frame/ColouredControls.h"

#include "frame/FrameColours.h"

#include <QLinearGradient>
#include <QPainter>
#include <QSplitterHandle>

#include <algorithm>

namespace veldrin {
namespace {

class ColouredSplitterHandle : public QSplitterHandle {
public:
    ColouredSplitterHandle(Qt::Orientation orientation, QSplitter* parent) : QSplitterHandle(orientation, parent) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), FrameColour(kPanelColour)); }
};

}  // namespace

QColor QColorFromColorRef(ColorRef colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

void FillGradient(QPainter& painter, const QRect& area, const CGradientColor& colours, Qt::Orientation direction) {
    const QPointF start = area.topLeft();
    // The end point lies at top + height, one past bottom(): an area from 0 with height 20 ends at
    // 20, not 19.
    const QPointF end = direction == Qt::Vertical ? QPointF(area.left(), area.top() + area.height())
                                                  : QPointF(area.left() + area.width(), area.top());
    QLinearGradient fill(start, end);
    fill.setColorAt(0, FrameColour(colours.colourFrom));
    fill.setColorAt(1, FrameColour(colours.colourTo));
    painter.fillRect(area, fill);
}

void SetDialogBackground(QWidget& dialog, ColorRef colour) { SetFrameBackground(dialog, colour, {QPalette::Window}, true); }

// ---------------------------------------------------------------- band

CColoredGroupBoxCtrl::CColoredGroupBoxCtrl(QWidget* parent) : QWidget(parent) {}

void CColoredGroupBoxCtrl::SetFillColour(ColorRef colour) {
    fillColour_ = colour;
    update();
}

void CColoredGroupBoxCtrl::SetGradient(ColorRef from, ColorRef to) {
    gradient = true;
    colourFrom = from;
    colourTo = to;
    update();
}

void CColoredGroupBoxCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    if (gradient) FillGradient(painter, area, *this, Qt::Vertical);
    else painter.fillRect(area, FrameColour(fillColour_));
    // The edges are painted after the fill because they lie on top of it; in a band 100 wide they
    // cover columns 0 and 99.
    const QColor edge = FrameColour(kPanelColour);
    painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), edge);
    painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), edge);
}

// ---------------------------------------------------------------- splitter

CColorSplitterWindowT::CColorSplitterWindowT(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
    setChildrenCollapsible(false);
}

QSplitterHandle* CColorSplitterWindowT::createHandle() { return new ColouredSplitterHandle(orientation(), this); }

void CColorSplitterWindowT::SetSplitterPanes(QWidget* first, QWidget* second) {
    insertWidget(kPaneFirst, first);
    insertWidget(kPaneSecond, second);
}

bool CColorSplitterWindowT::BothPanesShown() const {
    // isHidden tells whether a pane was hidden itself, so this also holds before the window is
    // first shown, when isVisible would still be false.
    return count() >= 2 && !widget(kPaneFirst)->isHidden() && !widget(kPaneSecond)->isHidden();
}

int CColorSplitterWindowT::Extent() const { return orientation() == Qt::Horizontal ? width() : height(); }

int CColorSplitterWindowT::GetSplitterPos() const {
    // A pending position has not reached the layout yet, so the stored one is reported instead of
    // the live size.
    if (BothPanesShown() && Extent() > 0 && !positionPending_) return sizes().value(kPaneFirst);
    return position_;
}

void CColorSplitterWindowT::SetSplitterPos(int position) {
    // Negative requests become 0, which leaves -1 to mean that no position was set.
    position_ = std::max(0, position);
    if (Extent() > 0) position_ = ClampedPosition(position_);
    ApplyPosition();
}

int CColorSplitterWindowT::MinimumExtentOf(const QWidget& pane) const {
    const QSize explicitMinimum = pane.minimumSize();
    const QSize hint = pane.minimumSizeHint();
    const int set = orientation() == Qt::Horizontal ? explicitMinimum.width() : explicitMinimum.height();
    const int hinted = orientation() == Qt::Horizontal ? hint.width() : hint.height();
    // A minimum set on the pane wins over its hint, even when it is smaller; the hint counts when
    // none is set.
    return std::max(0, set > 0 ? set : hinted);
}

int CColorSplitterWindowT::MaximumExtentOf(const QWidget& pane) const {
    return orientation() == Qt::Horizontal ? pane.maximumWidth() : pane.maximumHeight();
}

// Whatever was asked for (a stored setting may hold anything), each pane keeps at least its minimum size
// and the first pane gets no more than its maximum.
int CColorSplitterWindowT::ClampedPosition(int position) const {
    if (count() < 2) return position;
    const int firstMinimum = MinimumExtentOf(*widget(kPaneFirst));
    const int room = Extent() - handleWidth() - MinimumExtentOf(*widget(kPaneSecond));
    const int upper = std::min(MaximumExtentOf(*widget(kPaneFirst)), room);
    // std::clamp needs its lower bound not above its upper one, hence the inner max. With minimums
    // of 100 and 80 and a bar of 5, an extent of 300 leaves room 215, so 400 becomes 215. An
    // extent of 150 leaves 65, and the first pane still gets its 100.
    return std::clamp(position, firstMinimum, std::max(firstMinimum, upper));
}

// Positions given before the splitter has its size wait for it.
void CColorSplitterWindowT::ApplyPosition() {
    positionPending_ = position_ >= 0;
    if (position_ < 0 || !BothPanesShown() || Extent() <= 0) return;
    positionPending_ = false;
    // Clamped again, since the request may have come before the splitter had its present size.
    position_ = ClampedPosition(position_);
    setSizes({position_, std::max(0, Extent() - position_ - handleWidth())});
}

void CColorSplitterWindowT::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    if (positionPending_) ApplyPosition();
}

int CColorSplitterWindowT::GetSinglePaneMode() const {
    if (count() < 2) return kPaneNone;
    const bool firstHidden = widget(kPaneFirst)->isHidden();
    const bool secondHidden = widget(kPaneSecond)->isHidden();
    if (secondHidden && !firstHidden) return kPaneFirst;
    if (firstHidden && !secondHidden) return kPaneSecond;
    return kPaneNone;
}

void CColorSplitterWindowT::SetSinglePaneMode(int pane) {
    if (count() < 2 || pane == GetSinglePaneMode()) return;
    // The live size must be read before a pane is hidden, because QSplitter reports 0 for a hidden
    // one. A pending position is newer than the layout and is kept.
    if (BothPanesShown() && Extent() > 0 && !positionPending_) position_ = sizes().value(kPaneFirst);
    widget(kPaneFirst)->setHidden(pane == kPaneSecond);
    widget(kPaneSecond)->setHidden(pane == kPaneFirst);
    refresh();
    if (pane == kPaneNone) ApplyPosition();
}

}  // namespace veldrin
