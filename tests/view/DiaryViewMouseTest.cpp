// The diary view on real widgets, driven by the mouse and its column of controls: a drag selects and
// scrolls past the bottom edge, the wheel scrolls by the desktop's lines, the scroll bar follows and
// moves the view, the day buttons and the calendar navigate, resizing re-wraps, and the cursor shape
// follows the area under the pointer.
//
// Mouse events go through the window system, as a real pointer's do: moves with the button held reach
// the pressed widget also from outside it.
#define QTEST_QPA_MOUSE_HANDLING
#include "ViewTestHost.h"
#include "editing/MouseHandler.h"
#include "view/CDiaryDatePicker.h"
#include "view/CDiaryScroller.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>
#include <set>
#include <string>

namespace veldrin::test {
namespace {

// Collects Qt's warnings while it exists.
class QtWarnings {
public:
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::Record); }
    ~QtWarnings() {
        qInstallMessageHandler(previous_);
        Collected().clear();
    }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    static QStringList& Collected() {
        static QStringList messages;
        return messages;
    }

private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg) Collected().append(message);
    }
    QtMessageHandler previous_;
};

class DiaryViewMouse : public DiaryViewFixture {
protected:
    // Device pixels of the view.
    void PressAt(const QPoint& at) { QTest::mousePress(&View(), Qt::LeftButton, {}, host->ToView(at)); }
    void MoveTo(const QPoint& at) { QTest::mouseMove(&View(), host->ToView(at)); }
    void ReleaseAt(const QPoint& at) { QTest::mouseRelease(&View(), Qt::LeftButton, {}, host->ToView(at)); }

    void Wheel(int delta) {
        const QPointF at(100, 100);
        QWheelEvent event(at, View().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&View(), &event);
        host->Settle();
    }

    QScrollBar& Bar() { return *View().Scroller().ScrollBarWidget(); }
    QToolButton& Button(int id) { return *View().Scroller().Button(id); }
    CDiaryDatePicker& ScrollerCalendar() { return *View().Scroller().Calendar(); }

    QRect SliderRect(QStyle::SubControl part) {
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
        return Bar().style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &Bar());
    }

    // The scroll position of a view top: every header and every line counts one.
    int ScrollPosition(const EditorPosition& top) {
        int position = 0;
        for (int day = 0; day < top.day; ++day) position += host->Model().GetPage(day).RowCount() + 1;
        return position + top.row + 1;
    }
    int ScrollTotal() { return ScrollPosition({host->Model().PageCount(), -1, 0}); }
};

TEST_F(DiaryViewMouse, ClickPlacesTheCaretAndADragSelectsWhiteOnBlack) {
    Open({DayOf(2024, 3, 1, {"Dragging across some words", "next line"})});
    const QtWarnings warnings;
    PressAt(host->CharacterCentre(0, 0, 2) + QPoint(2, 0));  // right half of the third character
    EXPECT_EQ(Caret(), EditorPosition(0, 0, 3));
    MoveTo(host->CharacterCentre(0, 0, 8) - QPoint(2, 0));
    MoveTo(host->CharacterCentre(0, 0, 12) - QPoint(2, 0));  // left half: before it
    ReleaseAt(host->CharacterCentre(0, 0, 12) - QPoint(2, 0));
    host->Settle();
    EXPECT_TRUE(State().selectionActive);
    EXPECT_EQ(State().selectionStart, EditorPosition(0, 0, 3));
    EXPECT_EQ(State().selectionEnd, EditorPosition(0, 0, 12));
    EXPECT_EQ(Caret(), EditorPosition(0, 0, 3));  // the caret stays where the press put it
    EXPECT_FALSE(View().IsCaretDrawn());
    const InkShare selected = InkIn(View().Picture(), host->CellsOf(0, 0, 3, 12));
    EXPECT_GT(selected.black, 0.6);
    EXPECT_GT(selected.white, 0.05);
    EXPECT_LT(InkIn(View().grab().toImage(), host->CellsOf(0, 0, 12, 20)).black, 0.3);
    EXPECT_GT(InkIn(View().grab().toImage(), host->CellsOf(0, 0, 3, 12)).black, 0.6);

    // A click without moving leaves no selection.
    QTest::mouseClick(&View(), Qt::LeftButton, {}, host->ToView(host->CharacterCentre(0, 1, 0) - QPoint(2, 0)));
    host->Settle();
    EXPECT_FALSE(State().selectionActive);
    EXPECT_EQ(Caret(), EditorPosition(0, 1, 0));
    EXPECT_TRUE(View().IsCaretDrawn());
    // The held button keeps the moves coming without an explicit grab, which not every platform has.
    EXPECT_TRUE(QtWarnings::Collected().isEmpty()) << QtWarnings::Collected().join(u'\n').toStdString();
}

TEST_F(DiaryViewMouse, ClickInTheLeftMarginSelectsTheRow) {
    Open({DayOf(2024, 3, 1, {"first row", "second row"})});
    PutCaret({0, 0, 2});
    const QPoint margin(host->TextRect().left - MouseHandler::kClickInset - 4, host->RowAt(0, 1).top + 2);
    QTest::mouseClick(&View(), Qt::LeftButton, {}, host->ToView(margin));
    host->Settle();
    EXPECT_EQ(State().selectionStart, EditorPosition(0, 1, 0));
    EXPECT_EQ(State().selectionEnd, EditorPosition(0, 1, 10));
    EXPECT_EQ(Caret(), EditorPosition(0, 0, 2));
    EXPECT_GT(InkIn(View().Picture(), host->CellsOf(0, 1, 0, 10)).black, 0.6);
}

// The button stays down and the pointer waits below the window: the timer scrolls a line per tick and
// the selection follows the last line on screen, until the button is let go.
TEST_F(DiaryViewMouse, DragBelowTheWindowScrollsOnTheTimer) {
    Open({DayOfLines(2024, 3, 1, 60)});
    PressAt(host->CharacterCentre(0, 1, 3) - QPoint(2, 0));
    const QPoint below(host->TextRect().left + 30, View().ClientRect().bottom + 30);
    MoveTo(below);
    QTest::qWait(150);
    const EditorPosition scrolled = ViewTop();
    EXPECT_EQ(scrolled.day, 0);
    EXPECT_GT(scrolled.row, 2);
    EXPECT_TRUE(State().selectionActive);
    EXPECT_EQ(State().selectionStart, EditorPosition(0, 1, 3));
    EXPECT_EQ(State().selectionEnd.row, State().lastVisible.row);
    EXPECT_EQ(Bar().value(), ScrollPosition(scrolled));
    ReleaseAt(below);
    const EditorPosition released = ViewTop();
    QTest::qWait(60);
    EXPECT_EQ(ViewTop(), released);
    EXPECT_TRUE(State().selectionActive);
    EXPECT_TRUE(View().hasFocus());
}

TEST_F(DiaryViewMouse, WheelScrollsByTheDesktopsLines) {
    Open({DayOfLines(2024, 3, 1, 40), DayOfLines(2024, 3, 2, 10)});
    const int lines = QApplication::wheelScrollLines() > 0 ? QApplication::wheelScrollLines() : 3;
    Wheel(-120);
    EXPECT_EQ(ViewTop(), EditorPosition(0, lines - 1, 0));
    EXPECT_EQ(Bar().value(), lines);
    Wheel(-60);
    EXPECT_EQ(ViewTop(), EditorPosition(0, lines - 1, 0));  // half a notch waits
    Wheel(-60);
    EXPECT_EQ(ViewTop(), EditorPosition(0, 2 * lines - 1, 0));
    Wheel(240);
    EXPECT_EQ(ViewTop(), EditorPosition(0, -1, 0));
    EXPECT_EQ(Bar().value(), 0);
    // The caret is pulled along into the lines on screen.
    PutCaret({0, 0, 3});
    Wheel(-360);
    EXPECT_FALSE(RowBefore(Caret().day, Caret().row, State().firstVisible.day, State().firstVisible.row));
}

TEST_F(DiaryViewMouse, ScrollBarFollowsTheViewTopAndItsThumbMovesTheView) {
    Open({DayOfLines(2024, 3, 1, 40), DayOfLines(2024, 3, 2, 10)});
    EXPECT_EQ(Bar().minimum(), 0);
    EXPECT_EQ(Bar().maximum(), ScrollTotal() - 1);
    EXPECT_EQ(Bar().value(), 0);
    EXPECT_TRUE(Bar().isEnabled());
    for (const EditorPosition& top : {EditorPosition(0, 5, 0), EditorPosition(1, -1, 0), EditorPosition(1, 3, 0)}) {
        SCOPED_TRACE(::testing::Message() << top);
        State().viewTop = top;
        View().Refresh();
        View().Scroller().SetScrollInfo();
        EXPECT_EQ(Bar().value(), ScrollPosition(top));
    }
    State().viewTop = {0, -1, 0};
    View().Scroller().SetScrollInfo();
    host->Settle();

    // Drag the thumb to the very end of its groove: the view shows the last line of the last day.
    const QPoint thumb = SliderRect(QStyle::SC_ScrollBarSlider).center();
    const QPoint end(thumb.x(), SliderRect(QStyle::SC_ScrollBarGroove).bottom() + 20);
    QTest::mousePress(&Bar(), Qt::LeftButton, {}, thumb);
    QTest::mouseMove(&Bar(), QPoint(thumb.x(), (thumb.y() + end.y()) / 2));
    EXPECT_NE(ViewTop(), EditorPosition(0, -1, 0));  // the view follows while the thumb moves
    QTest::mouseMove(&Bar(), end);
    QTest::mouseRelease(&Bar(), Qt::LeftButton, {}, end);
    host->Settle();
    const EditorPosition lastLine(1, 9, 0);
    EXPECT_EQ(ViewTop(), lastLine);
    EXPECT_EQ(Bar().value(), Bar().maximum());
    EXPECT_EQ(State().lastVisible, lastLine);
    EXPECT_LE(host->RowAt(1, 9).top + State().lineHeight, View().ClientRect().bottom);
    EXPECT_GT(InkIn(View().Picture(), host->CellsOf(1, 9, 0, 4)).black, 0.05);  // "line" is painted
}

TEST_F(DiaryViewMouse, DayButtonsMoveByDaysAndGiveTheFocusBack) {
    Open({DayOfLines(2024, 3, 1, 20), DayOfLines(2024, 3, 2, 20), DayOfLines(2024, 3, 3, 2)});
    struct Step {
        int button;
        EditorPosition top;
    };
    for (const Step& step : {Step{502, {1, -1, 0}}, Step{502, {2, -1, 0}}, Step{502, {2, -1, 0}},
                             Step{501, {1, -1, 0}}, Step{501, {0, -1, 0}}, Step{501, {0, -1, 0}}}) {
        SCOPED_TRACE(::testing::Message() << step.button << " to " << step.top);
        host->other->setFocus();
        QTest::mouseClick(&Button(step.button), Qt::LeftButton);
        host->Settle();
        EXPECT_EQ(ViewTop(), step.top);
        EXPECT_EQ(Bar().value(), ScrollPosition(step.top));
        EXPECT_TRUE(View().hasFocus());
    }
    // From inside a day, one day up goes to that day's own header.
    State().viewTop = {1, 5, 0};
    View().Refresh();
    QTest::mouseClick(&Button(501), Qt::LeftButton);
    EXPECT_EQ(ViewTop(), EditorPosition(1, -1, 0));
}

// Pages around a month with days on its first and its last day.
std::vector<DiaryPage> CalendarDays() {
    return {DayOfLines(2024, 5, 31, 1), DayOfLines(2024, 6, 15, 1), DayOfLines(2024, 7, 1, 2),
            DayOfLines(2024, 7, 20, 1), DayOfLines(2024, 7, 31, 3), DayOfLines(2024, 8, 2, 1),
            DayOfLines(2024, 10, 1, 1)};
}

std::set<QDate> PageDatesBetween(const DiaryModel& model, const QDate& from, const QDate& to) {
    std::set<QDate> dates;
    for (const DiaryPage& page : model.pages) {
        const CalendarDate c = CalendarDateOf(page.date);
        const QDate date(c.year, c.month, c.day);
        if (date >= from && date <= to) dates.insert(date);
    }
    return dates;
}

TEST_F(DiaryViewMouse, GoToDateShowsBoldExactlyTheDaysWithPages) {
    Open(CalendarDays());
    QTest::mouseClick(&Button(CDiaryScroller::kGoToDateId), Qt::LeftButton);
    host->Settle();
    ASSERT_TRUE(ScrollerCalendar().IsShown());
    EXPECT_TRUE(ScrollerCalendar().isVisible());
    EXPECT_TRUE(Button(CDiaryScroller::kGoToDateId).isChecked());
    ScrollerCalendar().setCurrentPage(2024, 7);
    const std::set<QDate> bold = BoldDates(ScrollerCalendar());
    EXPECT_TRUE(bold.count(QDate(2024, 7, 1)) && bold.count(QDate(2024, 7, 31)));
    // The months the grid shows: the one before, July and the one after.
    EXPECT_EQ(bold, PageDatesBetween(host->Model(), QDate(2024, 6, 1), QDate(2024, 8, 31)));
    ScrollerCalendar().setCurrentPage(2024, 9);
    EXPECT_EQ(BoldDates(ScrollerCalendar()), PageDatesBetween(host->Model(), QDate(2024, 8, 1), QDate(2024, 10, 31)));

    // A key in the view closes the calendar and releases the button.
    QTest::keyClick(&View(), Qt::Key_Right);
    EXPECT_FALSE(ScrollerCalendar().IsShown());
    EXPECT_FALSE(Button(CDiaryScroller::kGoToDateId).isChecked());
}

// A chosen day without a page gets an empty one, except in a read-only view, which goes to the next
// day that exists.
TEST_F(DiaryViewMouse, ChoosingADateGoesThereAndAddsTheDayUnlessReadOnly) {
    struct ChoiceCase {
        bool readOnly;
        int pages;
        QDate shownDay;
    };
    for (const ChoiceCase& c : {ChoiceCase{false, 8, QDate(2024, 7, 10)}, ChoiceCase{true, 7, QDate(2024, 7, 20)}}) {
        SCOPED_TRACE(c.readOnly ? "read-only" : "writable");
        Open(CalendarDays(), c.readOnly);
        QTest::mouseClick(&Button(CDiaryScroller::kGoToDateId), Qt::LeftButton);
        ScrollerCalendar().setCurrentPage(2024, 7);
        ClickDay(ScrollerCalendar(), 10);
        host->Settle();
        EXPECT_FALSE(ScrollerCalendar().IsShown());
        EXPECT_FALSE(Button(CDiaryScroller::kGoToDateId).isChecked());
        const DiaryModel& model = host->Model();
        ASSERT_EQ(model.PageCount(), c.pages);
        const int day = model.FindPageIndex(MakeDayDate(c.shownDay.year(), c.shownDay.month(), c.shownDay.day()));
        EXPECT_EQ(model.GetPage(day).date, MakeDayDate(c.shownDay.year(), c.shownDay.month(), c.shownDay.day()));
        EXPECT_EQ(ViewTop(), EditorPosition(day, -1, 0));
        EXPECT_EQ(Caret(), EditorPosition(day, 0, 0));
        if (!c.readOnly) {
            EXPECT_TRUE(model.GetPage(day).IsEmptyPage());
            // The new day is bold the next time the calendar opens.
            QTest::mouseClick(&Button(CDiaryScroller::kGoToDateId), Qt::LeftButton);
            ScrollerCalendar().setCurrentPage(2024, 7);
            EXPECT_EQ(BoldDates(ScrollerCalendar()).count(QDate(2024, 7, 10)), 1U);
        }
    }
}

// The calendar had the keyboard focus when the date was clicked: afterwards the view has it, with the
// caret on the chosen day, and a text typed next arrives there whole. No button of the column takes
// the focus, so a blank cannot click one.
TEST_F(DiaryViewMouse, TextTypedAfterChoosingADateArrivesWholeInThatDay) {
    Open(CalendarDays());
    QTest::mouseClick(&Button(CDiaryScroller::kGoToDateId), Qt::LeftButton);
    host->Settle();
    ASSERT_TRUE(ScrollerCalendar().isVisible());
    ScrollerCalendar().setCurrentPage(2024, 7);
    ClickDay(ScrollerCalendar(), 10);
    host->Settle();
    ASSERT_FALSE(ScrollerCalendar().isVisible());
    const int day = host->Model().FindPageIndex(MakeDayDate(2024, 7, 10));
    ASSERT_EQ(host->Model().GetPage(day).date, MakeDayDate(2024, 7, 10));
    EXPECT_TRUE(View().hasFocus());
    EXPECT_EQ(Caret(), EditorPosition(day, 0, 0));
    EXPECT_TRUE(View().IsCaretDrawn());
    const QPoint start = host->ToView(host->BoundaryPoint(day, 0, 0));
    EXPECT_EQ(View().CaretRect().topLeft(), QPoint(start.x(), host->RowAt(day, 0).top));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, "a b c d");
    host->Settle();
    EXPECT_EQ(host->TextOf(day, 0), "a b c d\r");
    EXPECT_EQ(ViewTop(), EditorPosition(day, -1, 0));
    for (const int id : {CDiaryScroller::kDayUpId, CDiaryScroller::kGoToDateId, CDiaryScroller::kDayDownId}) {
        EXPECT_EQ(Button(id).focusPolicy(), Qt::NoFocus) << id;
    }
    EXPECT_EQ(Bar().focusPolicy(), Qt::NoFocus);
}

// The scroll bar counts the lines of the new layout at once, not at the next scroll.
TEST_F(DiaryViewMouse, ScrollBarFollowsTheLayoutAfterAResizeOrAZoomChange) {
    std::string paragraph;
    for (int i = 0; i < 80; ++i) paragraph += "word" + std::to_string(i) + " ";
    Open({DayOf(2024, 3, 1, {paragraph}), DayOf(2024, 3, 2, {paragraph, paragraph}), DayOfLines(2024, 3, 3, 5)});
    State().viewTop = {1, 2, 0};
    PutCaret({1, 3, 0});
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"narrower", [this] { View().resize(300, 300); }},
        {"zoom 200%", [this] { View().SetZoom(200); View().ForceRecalcView(); View().Refresh(); }},
        {"wider", [this] { View().resize(480, 280); }},
        {"zoom 50%", [this] { View().SetZoom(50); View().ForceRecalcView(); View().Refresh(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const int rowsBefore = host->Model().GetPage(1).RowCount();
        change.apply();
        host->Settle();
        EXPECT_NE(host->Model().GetPage(1).RowCount(), rowsBefore);  // the change re-wrapped the day on screen
        EXPECT_EQ(Bar().maximum(), ScrollTotal() - 1);
        EXPECT_EQ(Bar().value(), ScrollPosition(ViewTop()));
    }
}

TEST_F(DiaryViewMouse, ResizingRewrapsAndTheVisibleLineCountFollows) {
    std::string paragraph;
    for (int i = 0; i < 40; ++i) paragraph += "word" + std::to_string(i) + " ";
    Open({DayOf(2024, 3, 1, {paragraph, "short"})});
    PutCaret(host->PositionOfOffset(0, 100));
    const int rowsWide = host->Model().GetPage(0).RowCount();
    struct SizeCase {
        int width;
        int height;
    };
    int previousRows = rowsWide;
    for (const SizeCase& size : {SizeCase{400, 300}, SizeCase{300, 211}, SizeCase{220, 157}}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        View().resize(size.width, size.height);
        host->Settle();
        const int rows = host->Model().GetPage(0).RowCount();
        EXPECT_GT(rows, previousRows);
        previousRows = rows;
        EXPECT_EQ(State().visibleLineCount, View().ClientRect().bottom / State().lineHeight);
        const int width = host->TextRect().Width();
        for (int r = 0; r < rows; ++r) EXPECT_LE(host->RowAt(0, r).Extents().back(), width) << "row " << r;
        // The text and the caret keep their characters.
        std::string joined;
        for (int r = 0; r < rows; ++r) joined += host->TextOf(0, r);
        EXPECT_EQ(joined, paragraph + "\r" + "short\r");
        int offset = Caret().column;
        for (int r = 0; r < Caret().row; ++r) offset += host->RowAt(0, r).TextLength();
        EXPECT_EQ(offset, 100);
        // The scroll column moves along the right edge.
        EXPECT_EQ(Bar().geometry().right(), View().width() - 1);
    }
}

// Over the strip of left margin the line-selection arrow, over the text the I-beam, elsewhere and
// over the column of controls the arrow, whatever the pointer passed over before.
TEST_F(DiaryViewMouse, CursorShapeFollowsTheAreaUnderThePointer) {
    Open({DayOfLines(2024, 3, 1, 10)});
    const Rect text = host->TextRect();
    const Rect margin = host->Formatter().CalculateMarginRect();
    const int y = text.top + 40;
    struct Spot {
        const char* name;
        QPoint at;
        Qt::CursorShape shape;
    };
    for (const Spot& spot : {Spot{"text", {text.left + 30, y}, Qt::IBeamCursor},
                             Spot{"margin strip", {(margin.left + text.left - MouseHandler::kClickInset) / 2, y},
                                  Qt::BitmapCursor},
                             Spot{"text widened into the margin", {text.left - 3, y}, Qt::IBeamCursor},
                             Spot{"left of the margin", {0, y}, Qt::ArrowCursor},
                             Spot{"above the text", {text.left + 30, text.top - 2}, Qt::ArrowCursor},
                             Spot{"right margin", {text.right + 3, y}, Qt::ArrowCursor}}) {
        SCOPED_TRACE(spot.name);
        MoveTo(spot.at);
        EXPECT_EQ(View().cursor().shape(), spot.shape);
        if (spot.shape == Qt::BitmapCursor) {
            EXPECT_EQ(View().cursor().hotSpot(), QPoint(12, 0));
        }
    }
    for (QWidget* control : {static_cast<QWidget*>(&Bar()), static_cast<QWidget*>(&Button(501)),
                             static_cast<QWidget*>(&Button(502)), static_cast<QWidget*>(&Button(503)),
                             static_cast<QWidget*>(&ScrollerCalendar()), static_cast<QWidget*>(&View().Calendar())}) {
        SCOPED_TRACE(control->metaObject()->className());
        MoveTo({text.left + 30, y});
        ASSERT_EQ(View().cursor().shape(), Qt::IBeamCursor);
        EXPECT_EQ(control->cursor().shape(), Qt::ArrowCursor);
    }
}

}  // namespace
}  // namespace veldrin::test
