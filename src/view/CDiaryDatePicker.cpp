#include "view/CDiaryDatePicker.h"

#include "state/DiaryViewContext.h"
#include "model/Log.h"
#include "view/CalendarAccessible.h"
#include "view/DayStates.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTextCharFormat>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace veldrin {

namespace {

// The six weeks of the grid always begin in the month before the one shown and end in the one after.
constexpr int kMonthsInGrid = 3;

struct YearMonth {
    int year;
    int month;
};

YearMonth PreviousMonth(int year, int month) { return month == 1 ? YearMonth{year - 1, 12} : YearMonth{year, month - 1}; }

YearMonth NextMonth(const YearMonth& ym) { return ym.month == 12 ? YearMonth{ym.year + 1, 1} : YearMonth{ym.year, ym.month + 1}; }

QTextCharFormat BoldDayFormat() {
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    return format;
}

}  // namespace

CDiaryDatePicker::CDiaryDatePicker(QWidget* anchor, int controlId)
    : QCalendarWidget(anchor), controlId_(controlId), anchor_(anchor) {
    InstallCalendarAccessible(*this);
    setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    // ISO weeks begin on Monday: rows begun on a Sunday would put every Sunday in the wrong week.
    setFirstDayOfWeek(Qt::Monday);
    setGeometry(0, 0, 0, 0);
    hide();
    connect(this, &QCalendarWidget::clicked, this, &CDiaryDatePicker::OnUserChoice);
    connect(this, &QCalendarWidget::activated, this, &CDiaryDatePicker::OnUserChoice);
    connect(this, &QCalendarWidget::currentPageChanged, this, &CDiaryDatePicker::OnPageChanged);
}

bool CDiaryDatePicker::Toggle(DiaryViewContext& context) {
    LogDebug("CDiaryDatePicker::Toggle");
    if (shown_) {
        Hide();
        return false;
    }
    context_ = &context;
    // Bold is every day that has a page: all of them must be in.
    context.model->EnsureFullyLoaded();
    OnGetDayStates(context);
    shown_ = true;
    UpdatePlace();
    show();
    raise();
    return true;
}

// The focus it had goes back to the view, not to whatever control follows in the window.
void CDiaryDatePicker::Hide() {
    if (!shown_) return;
    const QWidget* focused = QApplication::focusWidget();
    const bool hadFocus = focused && (focused == this || isAncestorOf(focused));
    shown_ = false;
    hide();
    if (hadFocus && anchor_) anchor_->setFocus(Qt::OtherFocusReason);
}

void CDiaryDatePicker::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && shown_) {
        Hide();
        emit cancelled();
        return;
    }
    QCalendarWidget::keyPressEvent(event);
}

void CDiaryDatePicker::OnGetDayStates(DiaryViewContext& context) {
    LogDebug("CDiaryDatePicker::OnGetDayStates");
    setDateTextFormat(QDate(), QTextCharFormat());
    if (!context.model) return;
    YearMonth month = PreviousMonth(yearShown(), monthShown());
    const std::vector<std::uint32_t> masks = DayStateMasks(*context.model, month.year, month.month, kMonthsInGrid);
    const QTextCharFormat bold = BoldDayFormat();
    for (const std::uint32_t mask : masks) {
        for (int day = 1; day <= 31; ++day) {
            if (mask & (std::uint32_t{1} << (day - 1))) setDateTextFormat(QDate(month.year, month.month, day), bold);
        }
        month = NextMonth(month);
    }
}

DayDate CDiaryDatePicker::OnDateSelected(const QDate& date) {
    LogDebug("CDiaryDatePicker::OnDateSelected");
    shown_ = false;
    hide();
    return MakeDayDate(date.year(), date.month(), date.day());
}

void CDiaryDatePicker::PlaceAt(int x, int y) { Place(Corner::TopLeft, QPoint(x, y)); }

void CDiaryDatePicker::PlaceBottomRightAt(int x, int y) { Place(Corner::BottomRight, QPoint(x, y)); }

void CDiaryDatePicker::Place(Corner corner, const QPoint& at) {
    corner_ = corner;
    anchorPoint_ = at;
    placed_ = true;
    UpdatePlace();
}

// The view's neighbours (the themes palette) may take all but a narrow strip of the window: a child
// of the view would be cut by the view's edges.
void CDiaryDatePicker::UpdatePlace() {
    if (!placed_) return;
    const QSize size = sizeHint();
    const QPoint topLeft = corner_ == Corner::TopLeft ? anchorPoint_ : anchorPoint_ - QPoint(size.width(), size.height());
    QRect area(topLeft, size);
    QWidget* host = anchor_ ? anchor_->window() : parentWidget();
    if (host && host != parentWidget()) {
        setParent(host);  // which hides it
        setVisible(shown_);
    }
    if (host) {
        if (anchor_) area.moveTopLeft(anchor_->mapTo(host, topLeft));
        const QRect bounds = host->rect();
        area.moveLeft(std::max(bounds.left(), std::min(area.left(), bounds.right() + 1 - area.width())));
        area.moveTop(std::max(bounds.top(), std::min(area.top(), bounds.bottom() + 1 - area.height())));
    }
    setGeometry(area);
    if (shown_) raise();
}

// A new locale brings its own first day of the week; the rows stay ISO weeks.
void CDiaryDatePicker::changeEvent(QEvent* event) {
    QCalendarWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) setFirstDayOfWeek(Qt::Monday);
}

// A click reports both clicked and, where the style activates items on a single click, activated: the
// first report closes the calendar, and the second finds it closed.
void CDiaryDatePicker::OnUserChoice(const QDate& date) {
    if (shown_ && date.isValid()) emit dateChosen(OnDateSelected(date));
}

void CDiaryDatePicker::OnPageChanged() {
    if (shown_ && context_) OnGetDayStates(*context_);
}

}  // namespace veldrin
