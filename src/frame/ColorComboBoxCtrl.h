// A drop-down list of colour swatches: each entry is painted in its colour, with its text (a theme
// name, or nothing in the palette's list of the eight theme colours).
#pragma once

#include "model/ThemeColours.h"

#include <QComboBox>

namespace veldrin {

class ColourItemDelegate;

class ColorComboBoxCtrl : public QComboBox {
    Q_OBJECT

public:
    static constexpr int kItemHeight = 20;

    explicit ColorComboBoxCtrl(QWidget* parent = nullptr);

    // Appends an entry; returns its index.
    int AddItem(const QString& text, ColorRef colour);
    void Clear();

    QString ItemText(int index) const;
    ColorRef ItemColour(int index) const;

    // Selects the entry without a change notice; only the user's choices raise activated().
    void SelectEntry(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColourItemDelegate* delegate_;
};

}  // namespace veldrin
