// The month calendar of the view: showing and hiding, the bold days of the months it shows, placing,
// and the date the user chooses.
#include "ViewWidgetFixture.h"
#include "view/CDiaryDatePicker.h"

#include <QProxyStyle>
#include <QSignalSpy>
#include <QToolButton>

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
