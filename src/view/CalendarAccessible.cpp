/*
 * Gives the table inside a diary calendar an accessible interface whose cells know their dates. A
 * factory registered with QAccessible makes a CalendarGrid for such a table, and the grid makes
 * CalendarCell objects as they are asked for, registers them and keeps their ids. A cell stores
 * just its row and column and asks the grid, the model and the calendar anew for each answer, so
 * it stays right when another month is shown. Cells refer back to their grid, whose destructor
 * deletes them.
 */
#include "view/CalendarAccessible.h"

#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "view/CDiaryDatePicker.h"

#include <QAccessibleWidget>
#include <QHeaderView>
#include <QTableView>
#include <QTextCharFormat>

#include <map>

namespace veldrin {
namespace {

class CalendarGrid;

// One cell of the grid: a day, a weekday's name or a week's number.
class CalendarCell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CalendarCell(const CalendarGrid& grid, int row, int column) : grid_(grid), row_(row), column_(column) {}

    bool isValid() const override;
    // A cell is no QObject of its own, so Qt knows it by the id under which the grid registers it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters because the result is a void pointer: the table cell base lies at a
        // different address from the first base, and a bare this would be read as the wrong type.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    // Valid for the cell's whole life, as the grid deletes its cells before it goes.
    const CalendarGrid& grid_;
    const int row_;
    const int column_;
};

// The grid of a diary calendar. Its children are its cells row by row after a row and a column for the
// table view's own headers (hidden in a calendar): the order in which the view reports the focused cell.
class CalendarGrid final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    CalendarGrid(QTableView* view, CDiaryDatePicker* calendar)
        : QAccessibleWidget(view, QAccessible::Table), calendar_(calendar) {}
    ~CalendarGrid() override {
        // Qt's registry holds the cells, so they are deleted through their ids; a plain delete
        // would leave dangling entries there.
        for (const auto& [place, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    }

    QTableView& View() const { return *static_cast<QTableView*>(widget()); }
    CDiaryDatePicker& Calendar() const { return *calendar_; }
    QModelIndex IndexOf(int row, int column) const { return View().model()->index(row, column); }
    // Day names and week numbers are row 0 and column 0 of the model itself, not the view's
    // headers. With both shown, the first day is at row 1, column 1; places at -1 count as headers
    // too.
    bool IsHeader(int row, int column) const {
        if (row < 0 || column < 0) return true;
        const bool dayNames = calendar_->horizontalHeaderFormat() != QCalendarWidget::NoHorizontalHeader;
        const bool weekNumbers = calendar_->verticalHeaderFormat() != QCalendarWidget::NoVerticalHeader;
        return (dayNames && row == 0) || (weekNumbers && column == 0);
    }
    // The date a day cell shows: the grid's first weeks may show the end of the month before, its last
    // ones the start of the month after.
    QDate DateOf(int row, int column) const {
        if (IsHeader(row, column)) return {};
        // The model gives only the day's number, so the month has to be worked out from the row.
        // Text that is no number becomes 0 and gives no date.
        const int day = View().model()->data(IndexOf(row, column)).toInt();
        if (day <= 0) return {};
        QDate month(calendar_->yearShown(), calendar_->monthShown(), 1);
        const int firstDayRow = calendar_->horizontalHeaderFormat() != QCalendarWidget::NoHorizontalHeader ? 1 : 0;
        // With March shown, a 23 in the first row of days is 23 February, and a 5 in the sixth is
        // 5 April. The limits cannot catch a day of the shown month: its first two rows end before
        // 20, and from the fourth row on its days are 15 or later.
        if (row - firstDayRow < 2 && day > 20) month = month.addMonths(-1);
        else if (row - firstDayRow >= 3 && day < 15) month = month.addMonths(1);
        return QDate(month.year(), month.month(), day);
    }

    // One row and one column more than the model has: 7 rows by 8 columns give 8 * 9 = 72
    // children.
    int childCount() const override { return (rowCount() + 1) * (columnCount() + 1); }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount() + 1;
        if (index < 0 || index >= childCount()) return nullptr;
        // Takes off the extra row and column: with 9 columns, index 10 is row 10 / 9 - 1 = 0 and
        // column 10 % 9 - 1 = 0, while index 0 is the place (-1, -1).
        return Cell(index / columns - 1, index % columns - 1);
    }
    // The reverse of child() and to be changed together with it: row 0, column 0 gives 1 * 9 + 0 +
    // 1 = 10 again.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QAccessibleTableCellInterface* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        return cell ? (cell->rowIndex() + 1) * (columnCount() + 1) + cell->columnIndex() + 1 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The point comes in screen coordinates, but indexAt expects those of the viewport.
        const QModelIndex index = View().indexAt(View().viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name) return calendar_->accessibleName();
        return QAccessibleWidget::text(type);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Counts in the model's rows and columns, without the shift of child(), and so refuses the
    // places at -1 that child() hands out.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        return Cell(row, column);
    }
    // Row or column -1: the place of the view's own hidden headers.
    QAccessibleInterface* Cell(int row, int column) const {
        // A new place enters the map with id 0, which marks a cell not made yet. Later calls
        // return the same object, so a screen reader keeps hold of one cell per place.
        auto& id = cells_[{row, column}];
        if (id == 0) id = QAccessible::registerAccessibleInterface(new CalendarCell(*this, row, column));
        return QAccessible::accessibleInterface(id);
    }
    int selectedCellCount() const override { return selectedCells().size(); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : View().selectionModel()->selectedIndexes())
            cells.push_back(cellAt(index.row(), index.column()));
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    // Days are selected one at a time, so whole rows and columns are reported as unselected and
    // requests to select them are refused.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    // Without a model both counts are 0, which makes cellAt refuse every place.
    int columnCount() const override { return View().model() ? View().model()->columnCount() : 0; }
    int rowCount() const override { return View().model() ? View().model()->rowCount() : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Nothing to bring up to date: the cells keep places, not contents.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    CDiaryDatePicker* calendar_;
    // Keyed by row and column, -1 included. Mutable because Qt's const queries create cells.
    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

// These members stand here because they need the complete CalendarGrid.
bool CalendarCell::isValid() const { return grid_.isValid(); }
QWindow* CalendarCell::window() const { return grid_.window(); }
QAccessibleInterface* CalendarCell::parent() const { return const_cast<CalendarGrid*>(&grid_); }
QAccessibleInterface* CalendarCell::table() const { return parent(); }

QString CalendarCell::text(QAccessible::Text type) const {
    if (type != QAccessible::Name || row_ < 0 || column_ < 0) return {};
    const QDate date = grid_.DateOf(row_, column_);
    // Header cells have no date and read out the model's own text.
    if (!date.isValid()) return grid_.View().model()->data(grid_.IndexOf(row_, column_)).toString();
    const QString name = grid_.Calendar().locale().toString(date, QLocale::LongFormat);
    // Bold type is what tells a day with a page here, so a change to how the calendar marks such
    // days also changes what is read out.
    if (grid_.Calendar().dateTextFormat(date).fontWeight() != QFont::Bold) return name;
    return QString::fromStdU16String(ResourceString(strings::kAccessibleDayWithPage).Text()).arg(name);
}

QRect CalendarCell::rect() const {
    // The places at -1 have no index in the model and so no area on the screen.
    if (row_ < 0 || column_ < 0) return {};
    const QTableView& view = grid_.View();
    const QRect local = view.visualRect(grid_.IndexOf(row_, column_));
    return QRect(view.viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role CalendarCell::role() const {
    if (!grid_.IsHeader(row_, column_)) return QAccessible::Cell;
    // The corner belongs to both headers and counts as a column header.
    return row_ <= 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
}

bool CalendarCell::isSelected() const {
    const QDate date = grid_.DateOf(row_, column_);
    // Header cells have no date; the validity test keeps them from matching when the calendar has
    // no valid selected date either.
    return date.isValid() && date == grid_.Calendar().selectedDate();
}

QAccessible::State CalendarCell::state() const {
    QAccessible::State state;
    state.invisible = row_ < 0 || column_ < 0;
    // Headers stop here, neither selectable nor focusable.
    if (grid_.IsHeader(row_, column_)) return state;
    state.selectable = true;
    state.focusable = true;
    state.selected = isSelected();
    // The keyboard focus belongs to the table as a whole, so the focused day is the selected one
    // while the table has it.
    state.focused = state.selected && grid_.View().hasFocus();
    return state;
}

QAccessibleInterface* MakeGrid(const QString& className, QObject* object) {
    // QCalendarView is a class private to Qt, so it can only be known by name. Returning null
    // leaves the object to other factories, which is also what happens for calendars that are not
    // a CDiaryDatePicker.
    if (className != QLatin1String("QCalendarView") || !object) return nullptr;
    auto* calendar = qobject_cast<CDiaryDatePicker*>(object->parent());
    auto* view = qobject_cast<QTableView*>(object);
    return calendar && view ? new CalendarGrid(view, calendar) : nullptr;
}

}  // namespace

void InstallCalendarAccessible(CDiaryDatePicker& calendar) {
    // The factory serves the whole process and is installed by the first call alone; what follows
    // runs for each calendar.
    static const bool installed = [] {
        QAccessible::installFactory(MakeGrid);
        return true;
    }();
    (void)installed;
    auto* grid = calendar.findChild<QTableView*>();
    if (!grid) return;
    // The query returns the interface already made or has the factory make one. The cast tells the
    // two apart: a CalendarGrid stays, and another kind is deleted so that the next query reaches
    // the factory.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(grid);
    if (made && !dynamic_cast<CalendarGrid*>(made)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace veldrin
