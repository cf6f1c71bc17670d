/*
 * Shows the themes as a list and reports only the user's choices. Text and colour are kept in item
 * data roles, which the delegate is there to paint from. Methods that may move the current row
 * block this object's signals, so OnCurrentRowChanged, the path by which keys and clicks become
 * selectionChosen, stays silent for them.
 */
#include "frame/GroupListBoxCtrl.h"

#include "frame/ColourItemDelegate.h"
#include "model/Log.h"

#include <QMouseEvent>
#include <QSignalBlocker>

namespace veldrin {

GroupListBoxCtrl::GroupListBoxCtrl(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new ColourItemDelegate(ColourItemDelegate::ColourKind::ThemeIndex, kItemHeight,
                                           "GroupListBoxCtrl::DrawItem  itemID=$0", this));
    connect(this, &QListWidget::currentRowChanged, this, &GroupListBoxCtrl::OnCurrentRowChanged);
}

int GroupListBoxCtrl::AddItem(const QString& text, int colourIndex) {
    // Only the list's own signals are blocked; its model still tells the view of the new row.
    const QSignalBlocker quiet(this);
    auto* item = new QListWidgetItem(text);
    item->setData(kRecordTextRole, text);
    item->setData(kRecordColourRole, colourIndex);
    item->setData(Qt::AccessibleTextRole, ThemeEntryName(text, colourIndex));
    addItem(item);
    const int index = count() - 1;
    LogDebug("GroupListBoxCtrl::AddItem: index=$0", index);
    return index;
}

void GroupListBoxCtrl::UpdateItem(int index, const QString& text, int colourIndex) {
    QListWidgetItem* entry = item(index);
    // An index outside the list gives null and is ignored.
    if (!entry) return;
    entry->setData(kRecordTextRole, text);
    entry->setData(kRecordColourRole, colourIndex);
    entry->setData(Qt::AccessibleTextRole, ThemeEntryName(text, colourIndex));
}

void GroupListBoxCtrl::DeleteItem(int index) {
    const QSignalBlocker quiet(this);
    // takeItem hands the item over to the caller, hence the delete; for an index outside the list
    // it returns null, and deleting that does nothing. Removing the current item would otherwise
    // report its neighbour as chosen.
    delete takeItem(index);
}

void GroupListBoxCtrl::Clear() {
    const QSignalBlocker quiet(this);
    while (count() > 0) delete takeItem(0);
}

QString GroupListBoxCtrl::ItemText(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? entry->data(kRecordTextRole).toString() : QString();
}

int GroupListBoxCtrl::ItemColour(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? entry->data(kRecordColourRole).toInt() : 0;
}

void GroupListBoxCtrl::SelectEntry(int index) {
    const QSignalBlocker quiet(this);
    setCurrentRow(index);
}

void GroupListBoxCtrl::OnCurrentRowChanged(int row) {
    // Row -1 means that no entry is current, which is not a choice.
    if (row >= 0) emit selectionChosen(row);
}

// A click on the entry already selected changes no row but is a choice all the same; a click below the
// last entry changes nothing.
void GroupListBoxCtrl::mousePressEvent(QMouseEvent* event) {
    const QModelIndex pressed = indexAt(event->position().toPoint());
    // The base class is not called here, as it would clear the selection.
    if (!pressed.isValid()) {
        event->accept();
        return;
    }
    // Read before the base class moves the row. With entry 2 current, a click on 2 leaves the row
    // alone and is reported below; a click on 4 is reported by OnCurrentRowChanged, and since 4 is
    // not 2 it is not reported twice.
    const int before = currentRow();
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && pressed.row() == before && currentRow() == before)
        emit selectionChosen(before);
}

}  // namespace veldrin
