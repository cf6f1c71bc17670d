// A month calendar of the diary view: shows in bold every day for which the model holds a page, and
// closes and reports the date the user chooses. Browsing its months navigates nowhere. Its rows are
// ISO weeks, Monday first, whatever the locale says.
#pragma once

#include "model/DayDate.h"

#include <QCalendarWidget>
#include <QDate>
#include <QPointer>

namespace veldrin {

struct DiaryViewContext;

class CDiaryDatePicker final : public QCalendarWidget {
    Q_OBJECT
public:
    // The view's drop-down calendar and the day scroller's one.
    static constexpr int kViewCalendarId = 1;
    static constexpr int kScrollerCalendarId = 2;

    // Created hidden, at size 0 x 0. anchor (the view) gives the coordinates it is placed in.
    explicit CDiaryDatePicker(QWidget* anchor, int controlId = kViewCalendarId);

    // Shows the calendar with the bold days of context's model when hidden, hides it when shown;
    // true when it is now shown. While shown, the bold days follow the months it shows.
    bool Toggle(DiaryViewContext& context);
    // Hides the calendar if it is shown.
    void Hide();
    // Makes bold exactly the days with pages among the months the calendar shows.
    void OnGetDayStates(DiaryViewContext& context);
    // Hides the calendar and gives the chosen day at 00:00.
    DayDate OnDateSelected(const QDate& date);

    // At its smallest size with its top-left or its bottom-right corner at (x, y) of the anchor. A
    // narrow view cannot hold it: it lies in the anchor's window, over the view's neighbours if need
    // be, and is shifted to lie wholly inside that window.
    void PlaceAt(int x, int y);
    void PlaceBottomRightAt(int x, int y);

    bool IsShown() const { return shown_; }
    int ControlId() const { return controlId_; }

signals:
    // The user chose a day (a click on it, or Return) while the calendar was shown; it is closed now.
    void dateChosen(const DayDate& date);
    // The user closed the calendar with Esc without choosing.
    void cancelled();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Corner { TopLeft, BottomRight };

    void OnUserChoice(const QDate& date);
    void OnPageChanged();
    void Place(Corner corner, const QPoint& at);
    // Moves the calendar into the anchor's window and places it there; also when the window changed.
    void UpdatePlace();

    const int controlId_;
    bool shown_ = false;
    DiaryViewContext* context_ = nullptr;  // the context of the last Toggle, for month changes
    QPointer<QWidget> anchor_;
    Corner corner_ = Corner::TopLeft;
    QPoint anchorPoint_;
    bool placed_ = false;
};

}  // namespace veldrin
