// The day scroller's column on real widgets: the scroll bar follows the view top and moves it, the
// buttons move by days, "Go to Date" opens the calendar, and the column lies along the right edge.
#include "LogRecorder.h"
#include "ViewWidgetFixture.h"
#include "editing/ScrollerCommand.h"
#include "view/CDiaryDatePicker.h"
#include "view/CDiaryScroller.h"
#include "view/QtDesktop.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace veldrin::test {
namespace {

// Tests CDiaryScroller on real Qt widgets, with the scroll range counted in units of one per day
// header and one per line. The fixture fills the model with three days, builds the scroller on the
// view and plays the view's part: a request leaves the scroller as a signal, is handled in a
// lambda and goes back in through OnVScroll, OnBtnClick or RunScrollerCommand. The tests then
// compare the view top, the bar's value and the window's repaint and focus counters. In a view top
// the first number is the day and the second the line, with -1 for the day's header.
int Extent() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

// Three days of 2, 3 and 1 lines: scroll units 0-2, 3-6 and 7-8.
class DayScroller : public ViewWidgetFixture {
protected:
    // The order matters: the days must be in the model before SetScrollInfo derives the bar's
    // range from them, and the scroller must exist before its signals are connected. The closing
    // SetScrollInfo leaves the bar at 0 with a maximum of 8.
    DayScroller() {
        AddDay(2024, 6, 3, 2);
        AddDay(2024, 6, 5, 3);
        AddDay(2024, 6, 10, 1);
        scroller = std::make_unique<CDiaryScroller>(&view, context, window);
        context.scroller = scroller.get();
        InstallFormatter();
        WireLikeTheView();
        scroller->OnSize(view.rect());
        scroller->SetScrollInfo();
    }

    // What the view does with the column's requests: close the calendars, then hand them back.
    void WireLikeTheView() {
        // The code is recorded before it is carried out, so codes keeps the order in which the
        // requests were made even if handling one were to raise another.
        QObject::connect(scroller.get(), &CDiaryScroller::scrollRequested, &view, [this](int code) {
            codes.push_back(code);
            scroller->HidePicker();
            scroller->OnVScroll(code);
        });
        // HidePicker has to come before OnBtnClick: the other way round, a click on "Go to Date"
        // would close the calendar it had just opened. OnBtnClick returns true for the two day
        // buttons, and only then does the focus go back to the text; for "Go to Date" it returns
        // false.
        QObject::connect(scroller.get(), &CDiaryScroller::buttonClicked, &view, [this](int id) {
            scroller->HidePicker();
            if (scroller->OnBtnClick(id)) window.TakeFocus();
        });
        QObject::connect(scroller.get(), &CDiaryScroller::dateChosen, &view, [this](const DayDate& date) {
            chosen.push_back(date);
            RunScrollerCommand(context, ScrollerCommand::kGoToDate, date);
        });
    }

    QScrollBar& Bar() { return *scroller->ScrollBarWidget(); }
    // Dereferences the lookup, which is null for an unknown id, so only 501, 502 and 503 may be
    // passed.
    QToolButton& Button(int id) { return *scroller->Button(id); }
    CDiaryDatePicker& Calendar() { return *scroller->Calendar(); }

    // Puts the view at a known top and brings the bar in line with it. The recorder and the
    // repaint counter are cleared last, so a test counts only what its own action causes. The
    // focus counter is not reset here.
    void StartAt(const EditorPosition& top) {
        ViewTop() = top;
        scroller->SetScrollInfo();
        codes.clear();
        window.repaints = 0;
    }

    // The centre of a part of the scroll bar.
    QPoint CentreOf(QStyle::SubControl part) {
        // The option is filled by hand because QScrollBar's own initStyleOption is protected. The
        // parts' rectangles depend on the range and the current position, so this must be called
        // after StartAt. The result is in the bar's own coordinates, as QTest::mouseClick expects.
        QStyleOptionSlider option;
        option.initFrom(&Bar());
        option.subControls = QStyle::SC_All;
        option.orientation = Qt::Vertical;
        option.minimum = Bar().minimum();
        option.maximum = Bar().maximum();
        option.sliderPosition = Bar().sliderPosition();
        option.sliderValue = Bar().value();
        option.singleStep = Bar().singleStep();
        option.pageStep = Bar().pageStep();
        return Bar().style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &Bar()).center();
    }

    // Being a member of the derived class, the scroller is destroyed before the view, context and
    // window that the base fixture holds and that it was given by reference or pointer.
    std::unique_ptr<CDiaryScroller> scroller;
    std::vector<int> codes;
    std::vector<DayDate> chosen;
};

TEST_F(DayScroller, ConstructionStartsAtTheFirstHeaderWithOneVisibleLine) {
    ViewTop() = {2, 0, 0};
    context.state->visibleLineCount = 40;
    QWidget other;
    CDiaryScroller second(&other, context, window);
    EXPECT_EQ(ViewTop(), EditorPosition(0, -1, 0));
    EXPECT_EQ(context.state->visibleLineCount, 1);
    // Children of the view in the order made: scroll bar, day up, go to date, day down; the calendar
    // only once it is asked for.
    const QObjectList children = other.children();
    ASSERT_EQ(children.size(), 4);
    EXPECT_EQ(children[0], second.ScrollBarWidget());
    EXPECT_EQ(children[1], second.Button(CDiaryScroller::kDayUpId));
    EXPECT_EQ(children[2], second.Button(CDiaryScroller::kGoToDateId));
    EXPECT_EQ(children[3], second.Button(CDiaryScroller::kDayDownId));
    CDiaryDatePicker* calendar = second.Calendar();
    ASSERT_EQ(other.children().size(), 5);
    EXPECT_EQ(other.children()[4], calendar);
    EXPECT_EQ(second.Calendar(), calendar);
}

TEST_F(DayScroller, ControlsCarryTheirImagesTipsAndStates) {
    struct ButtonCase {
        int id;
        const char* tip;
        bool checkable;
    };
    for (const ButtonCase& c : {ButtonCase{501, "One Day Up", false}, ButtonCase{502, "One Day Down", false},
                                ButtonCase{503, "Go to Date", true}}) {
        SCOPED_TRACE(c.id);
        const QToolButton& button = Button(c.id);
        EXPECT_EQ(button.toolTip(), QString::fromLatin1(c.tip));
        EXPECT_EQ(button.isCheckable(), c.checkable);
        EXPECT_EQ(button.iconSize(), QSize(24, 24));
        EXPECT_FALSE(button.icon().pixmap(24, 24).isNull());
        // isVisibleTo asks whether the button would show if the view did, so this test needs no
        // ShowView.
        EXPECT_TRUE(button.isVisibleTo(&view));
        EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);  // no tab stop: the keys stay with the text
    }
    EXPECT_EQ(Bar().focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(scroller->Button(500), nullptr);
    EXPECT_EQ(Bar().orientation(), Qt::Vertical);
    EXPECT_TRUE(Bar().isVisibleTo(&view));
    EXPECT_EQ(Calendar().ControlId(), 2);
    EXPECT_FALSE(Calendar().isVisibleTo(&view));
}

TEST_F(DayScroller, ColumnLiesAlongTheRightEdge) {
    const int v = Extent();
    ASSERT_GT(v, 0);
    // The formatter keeps the column free by the width the desktop reports.
    EXPECT_EQ(QtDesktop().ScrollBarExtent(), v);
    // The last rectangle starts at y 10, which catches a layout that takes the height for the
    // bottom edge. With an extent of 16 its bottom is 240, the buttons start at 224, 208 and 192,
    // and the bar runs from 10 with a height of 182.
    for (const QRect& client : {QRect(0, 0, 400, 300), QRect(0, 0, 250, 180), QRect(0, 10, 320, 230)}) {
        SCOPED_TRACE(::testing::Message() << client.width() << "x" << client.height() << " from y " << client.y());
        scroller->OnSize(client);
        const int x = client.x() + client.width() - v;
        // One past the last row, unlike QRect::bottom(), which is the last row itself.
        const int bottom = client.y() + client.height();
        EXPECT_EQ(Button(502).geometry(), QRect(x, bottom - v, v, v));
        EXPECT_EQ(Button(503).geometry(), QRect(x, bottom - 2 * v, v, v));
        EXPECT_EQ(Button(501).geometry(), QRect(x, bottom - 3 * v, v, v));
        EXPECT_EQ(Bar().geometry(), QRect(x, client.y(), v, bottom - 3 * v - client.y()));
        // The calendar opens left of the column, its bottom level with the top of "One Day Down"; where
        // the view is too narrow for it, it starts at the window's left edge.
        const QSize size = Calendar().sizeHint();
        EXPECT_EQ(Calendar().geometry(),
                  QRect(QPoint(std::max(0, x - size.width()), bottom - v - size.height()), size));
        // Nothing of the column reaches past the client area.
        EXPECT_EQ(Button(502).geometry().right(), client.right());
        EXPECT_EQ(Button(502).geometry().bottom(), client.bottom());
    }
}

TEST_F(DayScroller, RangeAndPositionFollowTheViewTop) {
    struct TopCase {
        EditorPosition top;
        int position;
    };
    // A position is the units of all earlier days plus the place within the day. For {1, 2, 0}
    // that is 3 units for the first day, 1 for the second day's header and 2 for the lines before
    // it: 6. The maximum is 8 because the 9 units count from 0.
    for (const TopCase& c : {TopCase{{0, -1, 0}, 0}, TopCase{{0, 0, 0}, 1}, TopCase{{0, 1, 0}, 2},
                             TopCase{{1, -1, 0}, 3}, TopCase{{1, 2, 0}, 6}, TopCase{{2, -1, 0}, 7},
                             TopCase{{2, 0, 0}, 8}}) {
        SCOPED_TRACE(::testing::Message() << c.top);
        ViewTop() = c.top;
        scroller->SetScrollInfo();
        EXPECT_EQ(Bar().minimum(), 0);
        EXPECT_EQ(Bar().maximum(), 8);
        EXPECT_EQ(Bar().value(), c.position);
        EXPECT_TRUE(Bar().isEnabled());
    }
}

TEST_F(DayScroller, BarIsDisabledWhenThereIsNothingToScroll) {
    // An empty model leaves a range of 0 to 0, which disables the bar.
    context.model = MakeModel();
    scroller->SetScrollInfo();
    EXPECT_EQ(Bar().maximum(), 0);
    EXPECT_FALSE(Bar().isEnabled());
    // One day of one line: its header and its line.
    AddDay(2024, 6, 3, 1);
    scroller->SetScrollInfo();
    EXPECT_EQ(Bar().maximum(), 1);
    EXPECT_TRUE(Bar().isEnabled());
}

// SetScrollInfo moves the bar to match the view, and that move must not come back as a request, or
// the view and the bar would drive each other. The held thumb is a case of its own because
// QAbstractSlider then also emits sliderMoved when its position changes.
TEST_F(DayScroller, SettingTheBarAsksForNoScrolling) {
    for (const bool thumbHeld : {false, true}) {
        SCOPED_TRACE(thumbHeld ? "thumb held" : "thumb free");
        StartAt({1, 1, 0});
        Bar().setSliderDown(thumbHeld);
        QSignalSpy requests(scroller.get(), &CDiaryScroller::scrollRequested);
        // From unit 5 to 8 and then to 0: both steps really change the bar's value, so either
        // would show up if it were reported.
        for (const EditorPosition& top : {EditorPosition(2, 0, 0), EditorPosition(0, -1, 0)}) {
            ViewTop() = top;
            scroller->SetScrollInfo();
        }
        EXPECT_EQ(requests.count(), 0);
        EXPECT_EQ(ViewTop(), EditorPosition(0, -1, 0));
        EXPECT_EQ(Bar().value(), 0);
        EXPECT_EQ(window.repaints, 0);
    }
}

TEST_F(DayScroller, DraggingTheThumbScrollsLive) {
    StartAt({0, -1, 0});
    Bar().setSliderDown(true);
    Bar().setSliderPosition(4);
    EXPECT_EQ(ViewTop(), EditorPosition(1, 0, 0));
    EXPECT_EQ(window.repaints, 1);
    Bar().setSliderPosition(6);
    EXPECT_EQ(ViewTop(), EditorPosition(1, 2, 0));
    Bar().setSliderPosition(Bar().maximum());
    // Letting go reports kThumbPosition and then kEndScroll, on top of the three kThumbTrack codes
    // from the moves.
    Bar().setSliderDown(false);
    // The last position is the last line of the last day.
    EXPECT_EQ(ViewTop(), EditorPosition(2, 0, 0));
    EXPECT_EQ(Bar().value(), 8);
    const std::vector<int> expected = {CDiaryScroller::kThumbTrack, CDiaryScroller::kThumbTrack,
                                       CDiaryScroller::kThumbTrack, CDiaryScroller::kThumbPosition,
                                       CDiaryScroller::kEndScroll};
    EXPECT_EQ(codes, expected);
}

TEST_F(DayScroller, BarActionsRunTheirScrollerCommands) {
    struct ActionCase {
        QAbstractSlider::SliderAction action;
        EditorPosition start;
        int code;
        EditorPosition expected;
        int position;
    };
    // Set here because the scroller's constructor put the count to 1. Headers count as units too:
    // a page down from {0, 1, 0}, unit 2, passes the header at 3 and ends at unit 4, which is {1,
    // 0, 0}.
    context.state->visibleLineCount = 4;  // a page moves two lines
    const std::vector<ActionCase> cases = {
        {QAbstractSlider::SliderSingleStepAdd, {0, -1, 0}, CDiaryScroller::kLineDown, {0, 0, 0}, 1},
        {QAbstractSlider::SliderSingleStepAdd, {2, 0, 0}, CDiaryScroller::kLineDown, {2, 0, 0}, 8},
        {QAbstractSlider::SliderSingleStepSub, {1, -1, 0}, CDiaryScroller::kLineUp, {0, 1, 0}, 2},
        {QAbstractSlider::SliderSingleStepSub, {0, -1, 0}, CDiaryScroller::kLineUp, {0, -1, 0}, 0},
        {QAbstractSlider::SliderPageStepAdd, {0, 1, 0}, CDiaryScroller::kPageDown, {1, 0, 0}, 4},
        {QAbstractSlider::SliderPageStepSub, {1, 0, 0}, CDiaryScroller::kPageUp, {0, 1, 0}, 2},
        {QAbstractSlider::SliderToMinimum, {2, 0, 0}, CDiaryScroller::kTop, {0, -1, 0}, 0},
        {QAbstractSlider::SliderToMaximum, {0, -1, 0}, CDiaryScroller::kBottom, {2, 0, 0}, 8},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "action " << c.action << " from " << c.start);
        StartAt(c.start);
        // QAbstractSlider emits actionTriggered before it commits its own new position to the
        // value. The checks below make sure that this leads to one request, not two, and that the
        // bar ends where the view did. At either end the top stays put, yet the repaint still
        // happens.
        Bar().triggerAction(c.action);
        EXPECT_EQ(codes, std::vector<int>{c.code});
        EXPECT_EQ(ViewTop(), c.expected);
        EXPECT_EQ(Bar().value(), c.position);
        EXPECT_EQ(window.repaints, 1);
    }
}

TEST_F(DayScroller, ClicksOnTheBarScroll) {
    // The clicks need a bar that is laid out and shown, since the target points come from its real
    // geometry.
    ShowView();
    context.state->visibleLineCount = 4;
    struct ClickCase {
        EditorPosition start;
        QStyle::SubControl part;
        EditorPosition expected;
    };
    // Each page case starts at the end away from the part it clicks, so there is room beside the
    // thumb to hit. A page up from unit 8 ends at 6, the last line of the second day.
    for (const ClickCase& c : {ClickCase{{0, -1, 0}, QStyle::SC_ScrollBarAddLine, {0, 0, 0}},
                               ClickCase{{1, 0, 0}, QStyle::SC_ScrollBarSubLine, {1, -1, 0}},
                               ClickCase{{0, -1, 0}, QStyle::SC_ScrollBarAddPage, {0, 1, 0}},
                               ClickCase{{2, 0, 0}, QStyle::SC_ScrollBarSubPage, {1, 2, 0}}}) {
        SCOPED_TRACE(::testing::Message() << "part " << c.part << " from " << c.start);
        StartAt(c.start);
        QTest::mouseClick(&Bar(), Qt::LeftButton, {}, CentreOf(c.part));
        EXPECT_EQ(ViewTop(), c.expected);
    }
}

TEST_F(DayScroller, APositionTheBarTakesByItselfMovesTheView) {
    StartAt({0, -1, 0});
    // As the bar's own "Scroll here" does.
    Bar().setValue(5);
    // Exactly one code: bringing the bar in line afterwards raises no second request. Unit 5 is 3
    // for the first day, 1 for the second header and 1 more line, hence {1, 1, 0}.
    EXPECT_EQ(codes, std::vector<int>{CDiaryScroller::kThumbPosition});
    EXPECT_EQ(ViewTop(), EditorPosition(1, 1, 0));
    EXPECT_EQ(Bar().value(), 5);
}

TEST_F(DayScroller, ButtonsMoveByDays) {
    ShowView();
    struct ButtonCase {
        int id;
        EditorPosition start;
        EditorPosition expected;
        int position;
    };
    const std::vector<ButtonCase> cases = {
        {501, {1, 1, 0}, {1, -1, 0}, 3},  // from inside a day to its own header
        {501, {1, -1, 0}, {0, -1, 0}, 0},
        {501, {0, -1, 0}, {0, -1, 0}, 0},
        {502, {0, 1, 0}, {1, -1, 0}, 3},
        {502, {1, -1, 0}, {2, -1, 0}, 7},
        {502, {2, 0, 0}, {2, 0, 0}, 8},   // the last day stays
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.id << " from " << c.start);
        StartAt(c.start);
        // StartAt leaves this counter alone, so it is reset for each case.
        window.focusRequests = 0;
        QTest::mouseClick(&Button(c.id), Qt::LeftButton);
        EXPECT_EQ(ViewTop(), c.expected);
        EXPECT_EQ(Bar().value(), c.position);
        // Holds also for the cases at the first and last day, where the top does not move: the
        // click still repaints once and still returns the focus.
        EXPECT_EQ(window.repaints, 1);
        EXPECT_EQ(window.focusRequests, 1);
    }
}

TEST_F(DayScroller, OtherButtonIdsDoNothing) {
    StartAt({1, 1, 0});
    // The false result is what keeps the view from taking the focus for an id it does not know.
    EXPECT_FALSE(scroller->OnBtnClick(504));
    EXPECT_EQ(ViewTop(), EditorPosition(1, 1, 0));
    EXPECT_EQ(window.repaints, 0);
}

TEST_F(DayScroller, GoToDateOpensTheCalendarWithTheDaysInBold) {
    ShowView();
    AddDay(2024, 7, 1, 1);
    AddDay(2024, 7, 31, 1);
    AddDay(2024, 9, 2, 1);
    Calendar().setCurrentPage(2024, 6);
    QTest::mouseClick(&Button(503), Qt::LeftButton);
    EXPECT_TRUE(Calendar().isVisible());
    EXPECT_TRUE(Button(503).isChecked());
    EXPECT_EQ(window.focusRequests, 0);
    // Whole months are marked, not just the days in sight: the June page ends on 7 July, yet 31
    // July is bold because July has a part in the grid. September has none, so 2 September stays
    // plain until the August page below, which reaches 8 September.
    EXPECT_EQ(BoldDates(Calendar()), (std::set<QDate>{QDate(2024, 6, 3), QDate(2024, 6, 5), QDate(2024, 6, 10),
                                                      QDate(2024, 7, 1), QDate(2024, 7, 31)}));
    Calendar().setCurrentPage(2024, 8);
    EXPECT_EQ(BoldDates(Calendar()), (std::set<QDate>{QDate(2024, 7, 1), QDate(2024, 7, 31), QDate(2024, 9, 2)}));
    // A second click while it is open shows it afresh.
    QTest::mouseClick(&Button(503), Qt::LeftButton);
    EXPECT_TRUE(Calendar().isVisible());
    // The button is checkable, so the second click by itself would release it. It is down again
    // because the calendar was hidden and then opened anew.
    EXPECT_TRUE(Button(503).isChecked());
}

TEST_F(DayScroller, HidePickerClosesTheCalendarAndReleasesTheButton) {
    ShowView();
    QTest::mouseClick(&Button(503), Qt::LeftButton);
    ASSERT_TRUE(Calendar().IsShown());
    scroller->HidePicker();
    EXPECT_FALSE(Calendar().IsShown());
    EXPECT_FALSE(Calendar().isVisible());
    EXPECT_FALSE(Button(503).isChecked());
}

TEST_F(DayScroller, ScrollingClosesTheCalendar) {
    ShowView();
    QTest::mouseClick(&Button(503), Qt::LeftButton);
    ASSERT_TRUE(Calendar().IsShown());
    // The closing goes through the fixture's scrollRequested handler, which calls HidePicker
    // before it passes the code on.
    Bar().triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_FALSE(Calendar().isVisible());
    EXPECT_FALSE(Button(503).isChecked());
}

TEST_F(DayScroller, ChoosingADateClosesTheCalendarAndGoesThere) {
    ShowView();
    Calendar().setCurrentPage(2024, 6);
    QTest::mouseClick(&Button(503), Qt::LeftButton);
    ClickDay(Calendar(), 10);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], MakeDayDate(2024, 6, 10));
    EXPECT_FALSE(Calendar().isVisible());
    EXPECT_FALSE(Button(503).isChecked());
    // The top goes to the header of the chosen day, not to its first line. That is unit 7, after
    // the 3 units of the first day and the 4 of the second.
    EXPECT_EQ(ViewTop(), EditorPosition(2, -1, 0));
    EXPECT_EQ(Bar().value(), 7);
}

TEST_F(DayScroller, EveryScrollCodeLogsItsLine) {
    struct LogCase {
        int code;
        const char* line;
    };
    for (const LogCase& c : {LogCase{0, "Window V Scroll: SB_LINEUP"}, LogCase{1, "Window V Scroll: SB_LINEDOWN"},
                             LogCase{2, "Window V Scroll: SB_PAGEUP"}, LogCase{3, "Window V Scroll: SB_PAGEDOWN"},
                             LogCase{4, "Window V Scroll: SB_THUMBPOSITION = 4"},
                             LogCase{5, "Window V Scroll: SB_THUMBTRACK = 4"}, LogCase{6, "Window V Scroll: SB_TOP"},
                             LogCase{7, "Window V Scroll: SB_BOTTOM"}, LogCase{8, "Window V Scroll: SB_ENDSCROLL"}}) {
        SCOPED_TRACE(c.code);
        // Every code needs a fresh start, since the one before may have moved the view. Unit 4 is
        // the position the two thumb lines report.
        StartAt({1, 0, 0});
        LogRecorder log;
        scroller->OnVScroll(c.code);
        EXPECT_EQ(log.PriorityOf("CDiaryScroller::OnVScroll"), Poco::Message::PRIO_DEBUG);
        EXPECT_EQ(log.PriorityOf(c.line), Poco::Message::PRIO_DEBUG);
        // kEndScroll is included: it too repaints once.
        EXPECT_EQ(window.repaints, 1);
    }
}

TEST_F(DayScroller, AnUnknownScrollCodeDoesNothing) {
    StartAt({1, 0, 0});
    // The first number past the known codes 0 to 8.
    scroller->OnVScroll(9);
    EXPECT_EQ(ViewTop(), EditorPosition(1, 0, 0));
    EXPECT_EQ(window.repaints, 0);
}

TEST_F(DayScroller, WithoutItsBarThumbCodesAreDropped) {
    StartAt({1, 0, 0});
    // From here on Bar() must not be used, as the widget it refers to is gone. The thumb codes
    // take their position from the bar, so without it each logs an error and leaves the view as it
    // was.
    delete scroller->ScrollBarWidget();
    LogRecorder log;
    scroller->OnVScroll(CDiaryScroller::kThumbTrack);
    scroller->OnVScroll(CDiaryScroller::kThumbPosition);
    EXPECT_EQ(log.Count("Window V Scroll: GetScrollInfo failed: 0"), 2);
    EXPECT_EQ(log.PriorityOf("Window V Scroll: GetScrollInfo failed: 0"), Poco::Message::PRIO_ERROR);
    EXPECT_EQ(ViewTop(), EditorPosition(1, 0, 0));
    EXPECT_EQ(window.repaints, 0);
    // Nothing is expected of these two calls except that they return without touching the deleted
    // bar.
    scroller->SetScrollInfo();
    scroller->OnSize(view.rect());
}

// The scroller is not a child of the view, so deleting the view destroys the bar, the calendar and
// the buttons but leaves the scroller alive. Its methods must then cope with all of them missing,
// and the lookup has to give null instead of a stale pointer.
TEST_F(DayScroller, ViewMayGoBeforeTheScroller) {
    auto parent = std::make_unique<QWidget>();
    auto second = std::make_unique<CDiaryScroller>(parent.get(), context, window);
    parent.reset();
    EXPECT_EQ(second->ScrollBarWidget(), nullptr);
    second->HidePicker();
    second->SetScrollInfo();
    second->OnSize(QRect(0, 0, 400, 300));
    EXPECT_FALSE(second->OnBtnClick(CDiaryScroller::kGoToDateId));
}

}  // namespace
}  // namespace veldrin::test
