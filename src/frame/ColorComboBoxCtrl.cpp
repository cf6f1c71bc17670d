/*
 * Keeps a text and a colour with each combo box entry and shows entries as coloured bars. AddItem
 * stores both under the record roles; the delegate reads them to paint the open list, and
 * paintEvent reads them through ItemText and ItemColour for the closed box. Both ways end in
 * PaintColourItem, so they look alike.
 */
#include "frame/ColorComboBoxCtrl.h"

#include "frame/ColourItemDelegate.h"
#include "model/Log.h"

#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace veldrin {
namespace {

// Room around the selection field inside the closed box's frame.
constexpr int kFieldMargin = 4;

}  // namespace

ColorComboBoxCtrl::ColorComboBoxCtrl(QWidget* parent)
    : QComboBox(parent),
      delegate_(new ColourItemDelegate(ColourItemDelegate::ColourKind::ColourValue, kItemHeight,
                                       "ColorComboBoxCtrl::DrawItem  itemID=$0", this)) {
    // The view does not take ownership of the delegate; the combo box is its parent and deletes
    // it.
    view()->setItemDelegate(delegate_);
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int ColorComboBoxCtrl::AddItem(const QString& text, ColorRef colour) {
    // Qt selects the first entry added to an empty box, which would otherwise send a change
    // signal.
    const QSignalBlocker quiet(this);
    addItem(text);
    const int index = count() - 1;
    setItemData(index, text, kRecordTextRole);
    setItemData(index, static_cast<uint>(colour), kRecordColourRole);
    return index;
}

void ColorComboBoxCtrl::Clear() {
    const QSignalBlocker quiet(this);
    clear();
}

QString ColorComboBoxCtrl::ItemText(int index) const { return itemData(index, kRecordTextRole).toString(); }

ColorRef ColorComboBoxCtrl::ItemColour(int index) const {
    return static_cast<ColorRef>(itemData(index, kRecordColourRole).toUInt());
}

void ColorComboBoxCtrl::SelectEntry(int index) {
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
}

QSize ColorComboBoxCtrl::sizeHint() const {
    const QSize hint = QComboBox::sizeHint();
    // At least 20 + 2 * 4 = 28 pixels high, so that a full item fits inside the frame.
    return QSize(hint.width(), std::max(hint.height(), kItemHeight + 2 * kFieldMargin));
}

QSize ColorComboBoxCtrl::minimumSizeHint() const {
    const QSize hint = QComboBox::minimumSizeHint();
    return QSize(hint.width(), std::max(hint.height(), kItemHeight + 2 * kFieldMargin));
}

// The closed box shows the selected entry as the list does: its colour and text.
void ColorComboBoxCtrl::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are removed so that the style has only the frame and the arrow to draw.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const int index = currentIndex();
    // Without a selection the box stays an empty frame.
    if (index < 0) return;
    LogDebug("ColorComboBoxCtrl::DrawItem  itemID=$0", index);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    PaintColourItem(painter, field, ItemColour(index), ItemText(index), font(), hasFocus());
}

}  // namespace veldrin
