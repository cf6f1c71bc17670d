// The themes palette's list of themes: one item per theme, painted in the theme's colour with its name,
// the selected item framed by a dotted line.
#pragma once

#include <QListWidget>

namespace veldrin {

class GroupListBoxCtrl : public QListWidget {
    Q_OBJECT

public:
    static constexpr int kItemHeight = 30;

    explicit GroupListBoxCtrl(QWidget* parent = nullptr);

    // Appends an item for a theme; returns its index.
    int AddItem(const QString& text, int colourIndex);
    // Replaces the item's record; the list's own string stays as it was.
    void UpdateItem(int index, const QString& text, int colourIndex);
    void DeleteItem(int index);
    void Clear();

    QString ItemText(int index) const;
    int ItemColour(int index) const;

    // Selects the entry (-1: none) without a selection notice.
    void SelectEntry(int index);

signals:
    // The user chose an entry with the mouse or the keyboard, also by clicking the entry already
    // selected. Changes made by the program are not reported.
    void selectionChosen(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnCurrentRowChanged(int row);
};

}  // namespace veldrin
