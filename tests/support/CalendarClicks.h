// Reaching into a QCalendarWidget as a user would: its grid of days, a click on one of them, and
// whether all of it can be seen.
#pragma once

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace veldrin::test {

// The calendar's grid of days.
inline QTableView* CalendarGrid(QCalendarWidget& calendar) {
    return calendar.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
}

// The grid cell of a date of the month shown, below the header row and right of the week numbers;
// an invalid index when the grid does not show it.
inline QModelIndex CalendarCell(QCalendarWidget& calendar, int dayOfMonth) {
    QTableView* grid = CalendarGrid(calendar);
    if (!grid) return {};
    const QAbstractItemModel* model = grid->model();
    const QString wanted = QString::number(dayOfMonth);
    // The first rows hold at most the last two weeks of the previous month, so the first cell with
    // that number is the shown month's.
    for (int row = 1; row < model->rowCount(); ++row) {
        for (int column = 1; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (model->data(index, Qt::DisplayRole).toString() == wanted) return index;
        }
    }
    return {};
}

// Clicks day dayOfMonth of the month the calendar shows.
inline void ClickDay(QCalendarWidget& calendar, int dayOfMonth) {
    QTableView* grid = CalendarGrid(calendar);
    ASSERT_NE(grid, nullptr);
    const QModelIndex index = CalendarCell(calendar, dayOfMonth);
    ASSERT_TRUE(index.isValid()) << "day " << dayOfMonth << " is not in the grid";
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Nothing of the widget is cut by an ancestor's edges or covered by a sibling stacked above it or
// above one of its ancestors.
inline bool WhollyShown(const QWidget& widget) {
    for (const QWidget* w = &widget; !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        const QRect area(widget.mapTo(parent, QPoint(0, 0)), widget.size());
        if (!parent->rect().contains(area)) return false;
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (above && above->isVisible() && !above->isWindow() && above->geometry().intersects(area)) return false;
        }
    }
    return true;
}

}  // namespace veldrin::test
