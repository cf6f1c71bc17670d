// The "Analyze text" dialog alone: its first state, the check boxes and their pickers, the request OK
// fills and Cancel leaves alone, and the bold days of the pickers' calendars.
#include "ThemeWidgetFixture.h"
#include "frame/CFilterDialog.h"
#include "frame/ColorComboBoxCtrl.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextCharFormat>

#include <set>

namespace veldrin::test {
namespace {

// Collects the dates whose format is bold. A date that has some other format in the map is
// skipped, so only the weight decides what the tests compare.
std::set<QDate> BoldDates(const QCalendarWidget& calendar) {
    std::set<QDate> bold;
    // The map is held in a local because dateTextFormat() returns it by value: cbegin() and cend()
    // from two separate calls would belong to different maps.
    const QMap<QDate, QTextCharFormat> formats = calendar.dateTextFormat();
    for (auto it = formats.cbegin(); it != formats.cend(); ++it)
        if (it.value().fontWeight() == QFont::Bold) bold.insert(it.key());
    return bold;
}

class FilterDialog : public ThemeWidgetFixture {
protected:
    FilterDialog() {
        // The days lie at both edges of May, inside it, and far off in September, so a test can
        // tell the days near a shown month from those beyond it. May 17 holds only a row end, yet
        // its page counts like the others.
        Model().pages.push_back(Page(2024, 4, 30, {Row("a\r")}));
        Model().pages.push_back(Page(2024, 5, 1, {Row("b\r")}));
        Model().pages.push_back(Page(2024, 5, 17, {Row("\r")}));
        Model().pages.push_back(Page(2024, 6, 3, {Row("c\r")}));
        Model().pages.push_back(Page(2024, 9, 9, {Row("d\r")}));
        // Gives the theme at index 2 the colour 6, so a list that took the index for the colour
        // would fail the first test.
        Model().keyGroups[2].colour = 6;
        request.from = Model().GetFirstDate();
        request.to = Model().GetLastDate();
        // The dialog comes last because it is built from the request and the model set up above;
        // its pickers start at the request's two dates.
        dialog = std::make_unique<CFilterDialog>(request, context);
    }

    void Show() {
        dialog->show();
        // A failed ASSERT returns from this helper only, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // Declared before the dialog, so it is destroyed after it: OK writes into this object through
    // the dialog.
    AnalysisRequest request;
    std::unique_ptr<CFilterDialog> dialog;
};

TEST_F(FilterDialog, StartsWithTheFirstThemeBothBoxesClearAndThePickersOffAtTheDiarysEnds) {
    EXPECT_EQ(dialog->windowTitle(), "Analyze text");
    ASSERT_EQ(dialog->ThemeList().count(), 3);
    const std::vector<std::pair<std::string, int>> themes = {{"Main text", 0}, {"Urgent", 1}, {"Special", 6}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialog->ThemeList().ItemText(i).toStdString(), themes[i].first) << i;
        EXPECT_EQ(dialog->ThemeList().ItemColour(i), ThemeColour(themes[i].second)) << i;
    }
    EXPECT_EQ(dialog->ThemeList().currentIndex(), 0);
    EXPECT_FALSE(dialog->StartCheck().isChecked());
    EXPECT_FALSE(dialog->EndCheck().isChecked());
    EXPECT_FALSE(dialog->StartPicker().isEnabled());
    EXPECT_FALSE(dialog->EndPicker().isEnabled());
    EXPECT_EQ(dialog->StartPicker().date(), QDate(2024, 4, 30));
    EXPECT_EQ(dialog->EndPicker().date(), QDate(2024, 9, 9));
    EXPECT_EQ(dialog->StartCheck().text(), "Start Date");
    EXPECT_EQ(dialog->EndCheck().text(), "End Date");
    EXPECT_EQ(dialog->OkButton().text(), "OK");
    EXPECT_EQ(dialog->CancelButton().text(), "Cancel");
    EXPECT_TRUE(dialog->OkButton().isDefault());
    ASSERT_NE(dialog->findChild<QGroupBox*>(), nullptr);
    EXPECT_EQ(dialog->findChild<QGroupBox*>()->title(), "Analyze Text");
    ASSERT_NE(dialog->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>()->text(), "Select theme");
}

TEST_F(FilterDialog, EachCheckBoxEnablesItsOwnPickerExactlyWhileTicked) {
    Show();
    struct Step {
        QCheckBox* box;
        bool startEnabled;
        bool endEnabled;
    };
    for (const Step step : {Step{&dialog->StartCheck(), true, false}, Step{&dialog->EndCheck(), true, true},
                            Step{&dialog->StartCheck(), false, true}, Step{&dialog->EndCheck(), false, false}}) {
        // Clicks near the left edge, where the tick mark is. The default point is the widget's
        // centre, which can miss the box and its label when the widget is wider than both.
        QTest::mouseClick(step.box, Qt::LeftButton, {}, QPoint(5, step.box->height() / 2));
        EXPECT_EQ(dialog->StartPicker().isEnabled(), step.startEnabled);
        EXPECT_EQ(dialog->EndPicker().isEnabled(), step.endEnabled);
    }
}

TEST_F(FilterDialog, OkFillsTheRequestWithTheThemeTheBoxesAndTheDaysAtMidnight) {
    Show();
    dialog->ThemeList().setCurrentIndex(2);
    QTest::mouseClick(&dialog->EndCheck(), Qt::LeftButton, {}, QPoint(5, dialog->EndCheck().height() / 2));
    // The start box is clear and its picker disabled, but setDate() still works from code. OK then
    // copies the day even so: from becomes May 2 while useFrom stays false.
    dialog->StartPicker().setDate(QDate(2024, 5, 2));
    dialog->EndPicker().setDate(QDate(2024, 6, 30));
    QTest::mouseClick(&dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(request.keyId, 2);
    EXPECT_FALSE(request.useFrom);
    EXPECT_TRUE(request.useTo);
    EXPECT_EQ(request.from, MakeDayDate(2024, 5, 2));
    EXPECT_EQ(request.to, MakeDayDate(2024, 6, 30));
}

// Changes the theme, the start box and the start day first, so that each of them would show in the
// request if Cancel copied anything.
TEST_F(FilterDialog, CancelLeavesTheRequestAlone) {
    Show();
    dialog->ThemeList().setCurrentIndex(1);
    dialog->StartCheck().setChecked(true);
    dialog->StartPicker().setDate(QDate(2024, 5, 2));
    QTest::mouseClick(&dialog->CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(request.keyId, 0);
    EXPECT_FALSE(request.useFrom);
    EXPECT_EQ(request.from, MakeDayDate(2024, 4, 30));
    EXPECT_EQ(request.to, MakeDayDate(2024, 9, 9));
}

TEST_F(FilterDialog, CalendarsShowTheDaysWithPagesInBoldAndFollowTheMonthsShown) {
    QCalendarWidget& start = dialog->StartCalendar();
    EXPECT_EQ(start.verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    start.setCurrentPage(2024, 5);
    EXPECT_EQ(BoldDates(start),
              (std::set<QDate>{QDate(2024, 4, 30), QDate(2024, 5, 1), QDate(2024, 5, 17), QDate(2024, 6, 3)}));
    // In weeks that begin on Monday, August's six rows end on September 8, yet September 9 is
    // bold: the marks reach beyond the days on show. The bold days of the May page must be gone
    // again.
    start.setCurrentPage(2024, 8);
    EXPECT_EQ(BoldDates(start), std::set<QDate>{QDate(2024, 9, 9)});
    QCalendarWidget& end = dialog->EndCalendar();
    EXPECT_EQ(end.verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    end.setCurrentPage(2024, 9);
    EXPECT_EQ(BoldDates(end), std::set<QDate>{QDate(2024, 9, 9)});
    EXPECT_EQ(dialog->StartPicker().calendarWidget(), &start);
    EXPECT_TRUE(dialog->StartPicker().calendarPopup());
}

TEST_F(FilterDialog, TheDialogFitsItsControls) {
    for (QWidget* control : std::initializer_list<QWidget*>{&dialog->ThemeList(), &dialog->StartPicker(),
                                                            &dialog->EndPicker(), &dialog->OkButton(),
                                                            &dialog->CancelButton()}) {
        // geometry() is in the parent's coordinates and rect() in the dialog's own, so the two
        // compare directly for a control whose parent is the dialog.
        EXPECT_TRUE(dialog->rect().contains(control->geometry())) << control->metaObject()->className();
    }
    // right() is the last column inside the widget, so a strict "less than" means that the two
    // don't overlap.
    EXPECT_LT(dialog->StartPicker().geometry().right(), dialog->EndPicker().x());
    EXPECT_LT(dialog->OkButton().geometry().right(), dialog->CancelButton().x());
}

}  // namespace
}  // namespace veldrin::test
