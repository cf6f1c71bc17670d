// Items of the theme lists: each item keeps a record (its text and colour) beside the list's own
// string, and is painted as its colour with the record's text in black on it.
#pragma once

#include "model/ThemeColours.h"

#include <QStyledItemDelegate>

class QPainter;

namespace veldrin {

// Where an item keeps its record.
inline constexpr int kRecordTextRole = Qt::UserRole + 1;
inline constexpr int kRecordColourRole = Qt::UserRole + 2;

// Left edge of an item's text inside the item.
inline constexpr int kItemTextIndent = 3;

// Fills area with fill, writes text in black at kItemTextIndent from the left, vertically centred, and
// draws a dotted frame around the area when framed.
void PaintColourItem(QPainter& painter, const QRect& area, ColorRef fill, const QString& text, const QFont& font,
                     bool framed);

// What a screen reader calls a theme colour ("light red"), and a theme with its colour.
QString ThemeColourName(int colourIndex);
QString ThemeEntryName(const QString& theme, int colourIndex);

class ColourItemDelegate : public QStyledItemDelegate {
public:
    // What a record's colour holds.
    enum class ColourKind {
        ThemeIndex,   // an index into the theme colour table
        ColourValue,  // the colour itself
    };

    ColourItemDelegate(ColourKind kind, int itemHeight, const char* logName, QObject* parent);

    ColorRef FillOf(const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ColourKind kind_;
    int itemHeight_;
    const char* logName_;
};

}  // namespace veldrin
