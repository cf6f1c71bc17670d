// The column of controls at the right edge of the diary view: a scroll bar whose positions are the
// view's lines, the buttons "One Day Up", "Go to Date" and "One Day Down", and the calendar that
// "Go to Date" opens. All are children of the view, which receives their requests (the signals below),
// closes its calendars and hands scrolling and clicks back here.
#pragma once

#include "editing/DayScroller.h"
#include "model/DayDate.h"
#include "view/QtScrollBar.h"

#include <QObject>
#include <QPointer>
#include <QRect>

class QToolButton;
class QWidget;

namespace veldrin {

struct DiaryViewContext;
class CDiaryDatePicker;
class ViewWindow;

class CDiaryScroller final : public QObject, public DayScroller {
    Q_OBJECT
public:
    // Button ids.
    static constexpr int kDayUpId = 501;
    static constexpr int kDayDownId = 502;
    static constexpr int kGoToDateId = 503;

    // Scroll codes of OnVScroll.
    static constexpr int kLineUp = 0;
    static constexpr int kLineDown = 1;
    static constexpr int kPageUp = 2;
    static constexpr int kPageDown = 3;
    static constexpr int kThumbPosition = 4;
    static constexpr int kThumbTrack = 5;
    static constexpr int kTop = 6;
    static constexpr int kBottom = 7;
    static constexpr int kEndScroll = 8;

    // Sets the view top to the first header and one visible line, and creates the controls as children
    // of viewWidget at size 0 x 0. window is the same view, refreshed after every move.
    CDiaryScroller(QWidget* viewWidget, DiaryViewContext& context, ViewWindow& window);
    ~CDiaryScroller() override;
    CDiaryScroller(const CDiaryScroller&) = delete;
    CDiaryScroller& operator=(const CDiaryScroller&) = delete;

    // Lays the column out along the right edge of the view's client rectangle (widget coordinates).
    void OnSize(const QRect& client);

    void SetScrollInfo() override;
    EditorPosition FindPosFromScrollInfo(int position) const override;
    // Closes the calendar and releases "Go to Date".
    void HidePicker() override;

    // One scroller command per scroll code, then a refresh of the view.
    void OnVScroll(int code);
    // True when the view should take the keyboard focus back.
    bool OnBtnClick(int id);

    QScrollBar* ScrollBarWidget() const { return scrollBar_; }
    QToolButton* Button(int id) const;
    // Made when first asked for: a month calendar takes long to build and is rarely opened. Null once
    // the view is gone.
    CDiaryDatePicker* Calendar();

signals:
    // The scroll bar asks to scroll: hand the code to OnVScroll.
    void scrollRequested(int code);
    // A button was clicked: hand the id to OnBtnClick.
    void buttonClicked(int id);
    // A day was chosen in the calendar, which is closed and "Go to Date" released: go there.
    void dateChosen(const DayDate& date);
    // Esc closed the calendar.
    void calendarCancelled();

private:
    QToolButton* CreateButton(QWidget* parent, int id, const char* icon, int tip);
    void ConnectScrollBar();
    void OnScrollAction(int action);
    void OnThumbReleased();
    void OnValueSetByBar();
    void OnDateSelected(const DayDate& date);
    bool ScrollToTrackPosition(int code);
    void Refresh();
    void ReleaseGoToDate();

    // Owned by the view as their Qt parent; deleted here if still there, so either may go first.
    QPointer<QScrollBar> scrollBar_;
    QPointer<QToolButton> dayUpButton_;
    QPointer<QToolButton> dayDownButton_;
    QPointer<QToolButton> goToDateButton_;
    QPointer<CDiaryDatePicker> calendar_;
    QPointer<QWidget> viewWidget_;
    QPoint calendarCorner_;  // where the calendar's bottom-right corner goes
    ViewWindow& viewWindow_;
    DiaryViewContext& context_;
    QtScrollBar bar_;
};

}  // namespace veldrin
