// The month calendar of the view: showing and hiding, the bold days of the months it shows, placing,
// and the date the user chooses.
#include "ViewWidgetFixture.h"
#include "view/CDiaryDatePicker.h"

#include <QProxyStyle>
#include <QSignalSpy>
#include <QToolButton>

#include <algorithm>
#include <tuple>
#include <utility>

namespace veldrin::test {
namespace {

class DatePicker : public ViewWidgetFixture {
protected:
    DatePicker() {
        // Around a year end, a month with days on its first and last day (July), and a month
        // without days (September).
        AddDay(2023, 12, 31, 1);
        AddDay(2024, 1, 1, 1);
        AddDay(2024, 5, 31, 1);
        AddDay(2024, 6, 1, 2);
        AddDay(2024, 6, 15, 1);
        AddDay(2024, 6, 30, 1);
        AddDay(2024, 7, 1, 1);
        AddDay(2024, 7, 31, 3);
        AddDay(2024, 8, 20, 1);
        AddDay(2024, 10, 5, 1);
        QObject::connect(&picker, &CDiaryDatePicker::dateChosen, &view, [this](const DayDate& date) {
            chosen.push_back(date);
            EXPECT_FALSE(picker.IsShown());
        });
    }

    void ShowAt(int year, int month) {
        picker.setCurrentPage(year, month);
        picker.PlaceAt(0, 0);
        ASSERT_TRUE(picker.Toggle(context));
    }

    static std::set<QDate> Dates(std::initializer_list<QDate> dates) { return dates; }

    CDiaryDatePicker picker{&view};
    std::vector<DayDate> chosen;
};

TEST_F(DatePicker, StartsHiddenAtNoSize) {
    EXPECT_FALSE(picker.IsShown());
    EXPECT_TRUE(picker.isHidden());
    EXPECT_EQ(picker.size(), QSize(0, 0));
    EXPECT_EQ(picker.ControlId(), CDiaryDatePicker::kViewCalendarId);
    EXPECT_EQ(picker.verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
}

TEST_F(DatePicker, ToggleShowsAndHides) {
    ShowView();
    EXPECT_TRUE(picker.Toggle(context));
    EXPECT_TRUE(picker.IsShown());
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(picker.Toggle(context));
    EXPECT_FALSE(picker.IsShown());
    EXPECT_FALSE(picker.isVisible());
    EXPECT_TRUE(picker.Toggle(context));
    picker.Hide();
    EXPECT_FALSE(picker.IsShown());
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(DatePicker, BoldDaysAreThePagesOfTheMonthsInTheGrid) {
    ShowView();
    ShowAt(2024, 6);
    // The grid shows the end of May and the start of July: their days are bold, August's are not.
    EXPECT_EQ(BoldDates(picker), Dates({QDate(2024, 5, 31), QDate(2024, 6, 1), QDate(2024, 6, 15),
                                        QDate(2024, 6, 30), QDate(2024, 7, 1), QDate(2024, 7, 31)}));
}

TEST_F(DatePicker, BoldDaysFollowTheShownMonth) {
    ShowView();
    ShowAt(2024, 6);
    picker.setCurrentPage(2024, 9);
    EXPECT_EQ(BoldDates(picker), Dates({QDate(2024, 8, 20), QDate(2024, 10, 5)}));
    picker.setCurrentPage(2024, 1);
    EXPECT_EQ(BoldDates(picker), Dates({QDate(2023, 12, 31), QDate(2024, 1, 1)}));
    picker.setCurrentPage(2025, 3);
    EXPECT_EQ(BoldDates(picker), Dates({}));
}

TEST_F(DatePicker, BrowsingMonthsChoosesNothing) {
    ShowView();
    ShowAt(2024, 7);
    auto* next = picker.findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
    ASSERT_NE(next, nullptr);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(picker.monthShown(), 8);
    EXPECT_EQ(BoldDates(picker), Dates({QDate(2024, 7, 1), QDate(2024, 7, 31), QDate(2024, 8, 20)}));
    EXPECT_TRUE(picker.IsShown());
    EXPECT_TRUE(chosen.empty());
}

TEST_F(DatePicker, BoldDaysComeFromTheContextsCurrentModel) {
    ShowView();
    ShowAt(2024, 6);
    picker.Hide();
    // As when the analysis installs its own model in the same context.
    auto diary = std::exchange(context.model, MakeModel());
    AddDay(2024, 6, 12, 1);
    ASSERT_TRUE(picker.Toggle(context));
    EXPECT_EQ(BoldDates(picker), Dates({QDate(2024, 6, 12)}));
}

TEST_F(DatePicker, ClickingADayChoosesItAndCloses) {
    ShowView();
    ShowAt(2024, 6);
    ClickDay(picker, 15);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], MakeDayDate(2024, 6, 15));
    EXPECT_FALSE(picker.IsShown());
    EXPECT_FALSE(picker.isVisible());
}

// Some styles activate an item on a single click: the click then reports twice, the choice counts once.
class SingleClickActivation : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ItemView_ActivateItemOnSingleClick) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

TEST_F(DatePicker, AClickThatAlsoActivatesChoosesOnce) {
    ShowView();
    ShowAt(2024, 6);
    SingleClickActivation style;
    CalendarGrid(picker)->setStyle(&style);
    QSignalSpy activated(&picker, &QCalendarWidget::activated);
    ClickDay(picker, 20);
    EXPECT_EQ(activated.count(), 1);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], MakeDayDate(2024, 6, 20));
    CalendarGrid(picker)->setStyle(nullptr);
}

TEST_F(DatePicker, ReturnChoosesTheSelectedDay) {
    ShowView();
    ShowAt(2024, 6);
    picker.setSelectedDate(QDate(2024, 6, 3));
    QTest::keyClick(CalendarGrid(picker), Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], MakeDayDate(2024, 6, 3));
    EXPECT_FALSE(picker.IsShown());
}

TEST_F(DatePicker, AHiddenCalendarReportsNoChoice) {
    emit picker.clicked(QDate(2024, 6, 3));
    emit picker.activated(QDate(2024, 6, 3));
    EXPECT_TRUE(chosen.empty());
}

TEST_F(DatePicker, ChosenDateIsTheDayAtMidnight) {
    ASSERT_TRUE(picker.Toggle(context));
    const DayDate date = picker.OnDateSelected(QDate(2026, 12, 15));
    constexpr Poco::Timestamp::TimeDiff kMicrosecondsPerDay = 86400LL * 1000000;
    EXPECT_EQ(date.epochMicroseconds(), QDate(1970, 1, 1).daysTo(QDate(2026, 12, 15)) * kMicrosecondsPerDay);
    EXPECT_FALSE(picker.IsShown());
    EXPECT_TRUE(picker.isHidden());
}

// The week numbers are ISO's, so the rows start on Monday whatever the locale's first day: under en_US
// a row begun on Sunday would show every Sunday in the next week.
TEST_F(DatePicker, RowsAreIsoWeeksFromMondayInEveryLocale) {
    const QLocale before;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::Russian, QLocale::Russia)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        CDiaryDatePicker made(&view);   // takes the default locale
        CDiaryDatePicker changed(&view);
        changed.setLocale(locale);      // a locale set later
        for (CDiaryDatePicker* calendar : {&made, &changed}) {
            EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
            calendar->setCurrentPage(2024, 6);
            const QAbstractItemModel* grid = CalendarGrid(*calendar)->model();
            // Sunday 9 June 2024 ends ISO week 23, Monday 10 June begins week 24.
            for (const auto& [dayOfMonth, week, column] : {std::tuple{9, 23, 7}, std::tuple{10, 24, 1}}) {
                const QModelIndex cell = CalendarCell(*calendar, dayOfMonth);
                ASSERT_TRUE(cell.isValid());
                EXPECT_EQ(cell.column(), column) << dayOfMonth;
                EXPECT_EQ(grid->index(cell.row(), 0).data().toInt(), week) << dayOfMonth;
            }
        }
    }
    QLocale::setDefault(before);
}

// A calendar that does not fit beside the anchor point is shifted to lie wholly inside the window.
TEST_F(DatePicker, StaysWhollyInsideItsWindow) {
    const QSize size = picker.sizeHint();
    struct PlaceCase {
        const char* name;
        bool bottomRight;
        QPoint at;
        QPoint expected;
    };
    for (const PlaceCase& c : {PlaceCase{"left of the left edge", true, {100, 280}, {0, 280 - size.height()}},
                               PlaceCase{"above the top", true, {380, 20}, {380 - size.width(), 0}},
                               PlaceCase{"past the right edge", false, {350, 10}, {kClientWidth - size.width(), 10}},
                               PlaceCase{"below the bottom", false, {10, 290}, {10, kClientHeight - size.height()}}}) {
        SCOPED_TRACE(c.name);
        c.bottomRight ? picker.PlaceBottomRightAt(c.at.x(), c.at.y()) : picker.PlaceAt(c.at.x(), c.at.y());
        EXPECT_EQ(picker.geometry(), QRect(c.expected, size));
    }
}

// Placed in a narrow view, it lies in the view's window, over the view's neighbour, at the place
// asked for in the view's coordinates as far as the window allows.
TEST_F(DatePicker, InANarrowViewItLiesOverTheNeighbours) {
    QWidget window;
    window.resize(500, 400);
    QWidget narrow(&window);
    narrow.setGeometry(40, 60, 120, 300);
    QWidget neighbour(&window);
    neighbour.setGeometry(160, 60, 340, 300);
    CDiaryDatePicker calendar(&narrow);
    calendar.PlaceBottomRightAt(110, 280);
    const QSize size = calendar.sizeHint();
    ASSERT_GT(size.width(), 150);
    EXPECT_EQ(calendar.parentWidget(), &window);
    EXPECT_EQ(calendar.geometry(), QRect(QPoint(0, 60 + 280 - size.height()), size));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(calendar.Toggle(context));
    EXPECT_TRUE(calendar.isVisible());
    EXPECT_TRUE(WhollyShown(calendar));
    // The view moved and shrank: the calendar follows when placed again.
    narrow.setGeometry(300, 10, 100, 300);
    calendar.PlaceAt(20, 0);
    EXPECT_EQ(calendar.geometry(), QRect(QPoint(std::min(320, 500 - size.width()), 10), size));
    EXPECT_TRUE(calendar.isVisible());
}

TEST_F(DatePicker, PlacedAtItsSmallestSizeByEitherCorner) {
    const QSize size = picker.sizeHint();
    ASSERT_GT(size.width(), 0);
    ASSERT_GT(size.height(), 0);
    picker.PlaceAt(12, 34);
    EXPECT_EQ(picker.geometry(), QRect(QPoint(12, 34), size));
    picker.PlaceBottomRightAt(380, 280);
    EXPECT_EQ(picker.geometry(), QRect(QPoint(380 - size.width(), 280 - size.height()), size));
}

}  // namespace
}  // namespace veldrin::test
