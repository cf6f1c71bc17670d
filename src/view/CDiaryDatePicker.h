// A month calendar of the diary view: shows in bold every day for which the model holds a page, and
// closes and reports the date the user chooses. Browsing its months navigates nowhere.
#pragma once

#include "model/DayDate.h"

#include <QCalendarWidget>
#include <QDate>

namespace veldrin {

struct DiaryViewContext;

class CDiaryDatePicker final : public QCalendarWidget {
    Q_OBJECT
public:
    // The view's drop-down calendar and the day scroller's one.
    static constexpr int kViewCalendarId = 1;
    static constexpr int kScrollerCalendarId = 2;

    // Created hidden, at size 0 x 0.
    explicit CDiaryDatePicker(QWidget* parent, int controlId = kViewCalendarId);

    // Shows the calendar with the bold days of context's model when hidden, hides it when shown;
    // true when it is now shown. While shown, the bold days follow the months it shows.
    bool Toggle(DiaryViewContext& context);
    // Hides the calendar if it is shown.
    void Hide();
    // Makes bold exactly the days with pages among the months the calendar shows.
    void OnGetDayStates(DiaryViewContext& context);
    // Hides the calendar and gives the chosen day at 00:00.
    DayDate OnDateSelected(const QDate& date);

    // At its smallest size with its top-left or its bottom-right corner at (x, y).
    void PlaceAt(int x, int y);
    void PlaceBottomRightAt(int x, int y);

    bool IsShown() const { return shown_; }
    int ControlId() const { return controlId_; }

signals:
    // The user chose a day (a click on it, or Return) while the calendar was shown; it is closed now.
    void dateChosen(const DayDate& date);

private:
    void OnUserChoice(const QDate& date);
    void OnPageChanged();

    const int controlId_;
    bool shown_ = false;
    DiaryViewContext* context_ = nullptr;  // the context of the last Toggle, for month changes
};

}  // namespace veldrin
