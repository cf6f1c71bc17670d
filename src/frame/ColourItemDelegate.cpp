/*
 * Paints list items as text on a filled colour and words the names of theme colours. A view calls
 * sizeHint and paint; paint reads the item's record through its roles, FillOf turns the recorded
 * number into a colour, and PaintColourItem draws it without needing a model or a view.
 */
#include "frame/ColourItemDelegate.h"

#include "frame/ColouredControls.h"
#include "model/Log.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"

#include <QFontMetrics>
#include <QPainter>

namespace veldrin {

void PaintColourItem(QPainter& painter, const QRect& area, ColorRef fill, const QString& text, const QFont& font,
                     bool framed) {
    painter.save();
    painter.fillRect(area, QColorFromColorRef(fill));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    // QRect's bottom() is the last row inside, hence the + 1. An area from 10 with height 20 ends
    // at 29; text 14 high gets (10 + 29 + 1 - 14) / 2 = 13, leaving 3 pixels above and below.
    // drawText wants the baseline, so the ascent is added.
    const int top = (area.top() + area.bottom() + 1 - metrics.height()) / 2;
    painter.drawText(area.left() + kItemTextIndent, top + metrics.ascent(), text);
    if (framed) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A 1-pixel pen draws one pixel beyond the rectangle's width and height; the adjustment
        // keeps the frame inside the item.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

QString ThemeColourName(int colourIndex) {
    // An index outside the table takes the name of entry 0.
    const int id = strings::kColourNames[IsValidColourIndex(colourIndex) ? colourIndex : 0];
    return QString::fromStdU16String(ResourceString(id).Text());
}

QString ThemeEntryName(const QString& theme, int colourIndex) {
    return QString::fromStdU16String(ResourceString(strings::kAccessibleTheme).Text()).arg(theme, ThemeColourName(colourIndex));
}

ColourItemDelegate::ColourItemDelegate(ColourKind kind, int itemHeight, const char* logName, QObject* parent)
    : QStyledItemDelegate(parent), kind_(kind), itemHeight_(itemHeight), logName_(logName) {}

ColorRef ColourItemDelegate::FillOf(const QModelIndex& index) const {
    const uint colour = index.data(kRecordColourRole).toUInt();
    return kind_ == ColourKind::ThemeIndex ? ThemeColour(static_cast<int>(colour)) : static_cast<ColorRef>(colour);
}

// Only the dotted frame marks the selected item: there is no other highlight.
void ColourItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!index.isValid()) return;
    LogDebug(logName_, index.row());
    const QString text = index.data(kRecordTextRole).toString();
    PaintColourItem(*painter, option.rect, FillOf(index), text, option.font, option.state & QStyle::State_Selected);
}

QSize ColourItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), itemHeight_);
}

}  // namespace veldrin
