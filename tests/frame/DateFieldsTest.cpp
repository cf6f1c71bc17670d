// The date fields of the Analyze, Export and Print dialogs in the three languages: a date typed whole
// in the locale's format is taken, the field shows the widest date whole, and the pop-up calendar has
// ISO weeks from Monday, as the month calendars do.
#include "../model/ModelTestUtil.h"
#include "frame/CExportDialog.h"
#include "frame/CFilterDialog.h"
#include "printing/CDiaryPrintDialogEx.h"
#include "state/DiaryViewContext.h"
#include "text/ResourceString.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace veldrin::test {
namespace {

enum class Kind { Analyze, Export, Print };

// The names become part of the generated test names, so they may hold only letters, digits and
// underscores. Print leaves the switch and returns below, which gives the function a return on
// every path.
std::string KindName(Kind kind) {
    switch (kind) {
    case Kind::Analyze: return "Analyze";
    case Kind::Export: return "Export";
    case Kind::Print: break;
    }
    return "Print";
}

// GoogleTest finds this by argument lookup and prints the name in failure messages instead of a
// bare value.
void PrintTo(Kind kind, std::ostream* out) { *out << KindName(kind); }

struct LanguageCase {
    const char* name;
    const char* locale;
    Language language;
    const char* typed;  // 31 March 2026 in the locale's format
    friend void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }
};

// One of the dialogs, made in a locale and language, shown, with its date fields open for input.
class DateFields : public ::testing::TestWithParam<std::tuple<Kind, LanguageCase>> {
protected:
    // The previous locale is taken before the default is replaced. Locale and language have to be
    // set before Make, because the dialog is built with them.
    DateFields() : previousLocale_(QLocale()), printer_(QPrinter::HighResolution) {
        QLocale::setDefault(QLocale(QString::fromLatin1(Case().locale)));
        SetUiLanguage(Case().language);
        context_.state = std::make_unique<EditorState>();
        context_.model = MakeModel();
        // The one page and both requests use 3 June 2024, so a field that ignored the typing would
        // still show that date and not the expected one.
        context_.model->pages.push_back(Page(2024, 6, 3, {Row("a\r")}));
        // With PDF output the print dialog can be made on a machine that has no printer installed.
        printer_.setOutputFormat(QPrinter::PdfFormat);
        exportRequest_.from = exportRequest_.to = analysisRequest_.from = analysisRequest_.to =
            MakeDayDate(2024, 6, 3);
        Make(std::get<0>(GetParam()));
        dialog_->show();
        dialog_->activateWindow();
        // Typed keys and focus need an active window. A constructor cannot use ASSERT, which
        // returns from the function, so a failure is only recorded here.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    }

    // Locale and language hold for the whole process and would otherwise carry over into later
    // tests.
    ~DateFields() override {
        SetUiLanguage(Language::English);
        QLocale::setDefault(previousLocale_);
    }

    const LanguageCase& Case() const { return std::get<1>(GetParam()); }

    // Builds the dialog and switches on whatever opens its date fields. It leaves the start field
    // first and the end field second in fields_, and in typedFrom_ a way to read the start date
    // once the dialog is accepted. The field pointers outlast the move into dialog_, since only
    // ownership moves and not the dialog.
    void Make(Kind kind) {
        switch (kind) {
        case Kind::Analyze: {
            auto dialog = std::make_unique<CFilterDialog>(analysisRequest_, context_);
            dialog->StartCheck().setChecked(true);
            dialog->EndCheck().setChecked(true);
            fields_ = {&dialog->StartPicker(), &dialog->EndPicker()};
            // The analysis and export dialogs hand their dates back through the request, so this
            // gives the typed date only after accept.
            typedFrom_ = [this] { return analysisRequest_.from; };
            dialog_ = std::move(dialog);
            return;
        }
        case Kind::Export: {
            auto dialog = std::make_unique<CExportDialog>(exportRequest_, *context_.model);
            dialog->DateRangeChoice().click();
            fields_ = {&dialog->FromPicker(), &dialog->ToPicker()};
            typedFrom_ = [this] { return exportRequest_.from; };
            dialog_ = std::move(dialog);
            return;
        }
        case Kind::Print: {
            auto dialog = std::make_unique<CDiaryPrintDialogEx>(context_, &printer_);
            // In this dialog the choice called Pages is the one that opens the two date fields.
            dialog->RangeButton(PrintRange::Pages).click();
            fields_ = {&dialog->FromPicker(), &dialog->ToPicker()};
            // The lambda needs a plain pointer, because the local owner is empty after the move;
            // dialog_ keeps the object alive from then on.
            CDiaryPrintDialogEx* print = dialog.get();
            typedFrom_ = [print] { return print->FromDate(); };
            dialog_ = std::move(dialog);
            return;
        }
        }
    }

    // The print dialog keeps its options, the program's page among them, folded away.
    void ShowOptionsPage() {
        // The other two dialogs have nothing folded away, so for them this does nothing and tests
        // can call it for every kind.
        auto* print = dynamic_cast<CDiaryPrintDialogEx*>(dialog_.get());
        if (print == nullptr) return;
        for (QPushButton* button : print->findChildren<QPushButton*>())
            if (button->text().contains(QLatin1String(">>"))) button->click();
        if (auto* tabs = print->findChild<QTabWidget*>()) tabs->setCurrentWidget(&print->OptionsPage());
        // Lets the pending layout work run, so that sizes read afterwards belong to the unfolded
        // dialog.
        QApplication::processEvents();
    }

    static QLineEdit& TextOf(QDateEdit& field) { return *field.findChild<QLineEdit*>(); }

    std::unique_ptr<QDialog> dialog_;
    std::vector<QDateEdit*> fields_;
    std::function<DayDate()> typedFrom_;

private:
    QLocale previousLocale_;
    QPrinter printer_;
    DiaryViewContext context_;
    AnalysisRequest analysisRequest_;
    ExportRequest exportRequest_;
};

TEST_P(DateFields, TakeADateTypedInTheLocalesFormat) {
    QDateEdit& from = *fields_[0];
    ShowOptionsPage();
    from.setFocus(Qt::MouseFocusReason);
    QTest::qWait(20);  // the field selects its text once it has the focus
    QTest::keyClicks(&from, QString::fromLatin1(Case().typed));
    // Checked before the field is left: a date typed whole counts at once, without Tab or Enter.
    EXPECT_EQ(from.date(), QDate(2026, 3, 31)) << "shows " << TextOf(from).text().toStdString();
    QTest::keyClick(&from, Qt::Key_Tab);
    // Leaving the field makes it interpret its text once more, and the date has to survive that.
    EXPECT_EQ(from.date(), QDate(2026, 3, 31));
    dialog_->accept();
    // Checks the way out as well: the date must reach whoever reads the dialog's result, not just
    // show in the field.
    EXPECT_EQ(typedFrom_(), MakeDayDate(2026, 3, 31));
}

TEST_P(DateFields, ShowTheWidestDateWhole) {
    ShowOptionsPage();
    for (QDateEdit* field : fields_) {
        // Day and month both have two digits, so even a format that does not pad them is at its
        // longest.
        field->setDate(QDate(2028, 12, 28));
        QLineEdit& text = TextOf(*field);
        // A line edit keeps 2 pixels free on either side of its text, and the cursor takes one more.
        const int room =
            text.contentsRect().width() - text.textMargins().left() - text.textMargins().right() - 2 * 2 - 1;
        // With a contents width of 100 and no text margins, the room is 100 - 4 - 1 = 95 pixels,
        // and the text may be at most that wide.
        const int needed = text.fontMetrics().horizontalAdvance(text.text());
        EXPECT_GE(room, needed) << text.text().toStdString();
        // A field could be wide enough and still be cut off by its parent, so its right edge is
        // checked too.
        EXPECT_LE(field->geometry().right(), field->parentWidget()->contentsRect().right());
    }
}

TEST_P(DateFields, PopUpCalendarsHaveIsoWeeksFromMonday) {
    for (QDateEdit* field : fields_) {
        // Qt gives a calendar widget only while the pop-up is switched on; the assertion stops the
        // test before a null pointer is used.
        ASSERT_NE(field->calendarWidget(), nullptr);
        EXPECT_TRUE(field->calendarPopup());
        // American English weeks start on Sunday by default, so the en_US cases show that Monday
        // is set and not taken from the locale.
        EXPECT_EQ(field->calendarWidget()->firstDayOfWeek(), Qt::Monday);
        EXPECT_EQ(field->calendarWidget()->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    }
}

// Three dialogs times three languages make nine cases for each test above, with names such as
// ExportGerman.
INSTANTIATE_TEST_SUITE_P(
    DialogsAndLanguages, DateFields,
    ::testing::Combine(::testing::Values(Kind::Analyze, Kind::Export, Kind::Print),
                       ::testing::Values(LanguageCase{"English", "en_US", Language::English, "3/31/2026"},
                                         LanguageCase{"German", "de_DE", Language::German, "31.03.2026"},
                                         LanguageCase{"Russian", "ru_RU", Language::Russian, "31.03.2026"})),
    [](const auto& info) { return KindName(std::get<0>(info.param)) + std::get<1>(info.param).name; });

struct TypingCase {
    const char* locale;
    const char* typed;
    QDate date;  // 3 June 2024 when the field keeps its date
    friend void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.locale << " " << c.typed; }
};

// Typed with the parts unpadded or a year of two digits, also where the year comes first; wrong dates
// leave the field as it was.
class DateFieldTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(DateFieldTyping, TakesShortFormsAndRefusesWrongDates) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam().locale)));
    auto context = std::make_unique<DiaryViewContext>();
    context->state = std::make_unique<EditorState>();
    context->model = MakeModel();
    ExportRequest request;
    // The date a refused text must leave in the field; the cases with wrong dates expect exactly
    // this one.
    request.from = request.to = MakeDayDate(2024, 6, 3);
    CExportDialog dialog(request, *context->model);
    // The field keeps the format it was made with, so the default can go back at once. Doing it
    // before the first assertion means an early return cannot leave the locale changed.
    QLocale::setDefault(previous);
    dialog.DateRangeChoice().click();
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QDateEdit& field = dialog.FromPicker();
    field.setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    QTest::keyClicks(&field, QString::fromLatin1(GetParam().typed));
    // Short forms are judged when the field is left, so the date is read only after Tab.
    QTest::keyClick(&field, Qt::Key_Tab);
    EXPECT_EQ(field.date(), GetParam().date);
}

// "31.12.26" is taken as the year 2026. "31.02.2026" names a day that does not exist and
// "12/31/2026" does not fit the German format, so both leave 3 June 2024. The Swedish cases put
// the year first, padded and unpadded.
INSTANTIATE_TEST_SUITE_P(Texts, DateFieldTyping,
                         ::testing::Values(TypingCase{"de_DE", "1.3.2026", QDate(2026, 3, 1)},
                                           TypingCase{"de_DE", "31.12.26", QDate(2026, 12, 31)},
                                           TypingCase{"de_DE", "31.02.2026", QDate(2024, 6, 3)},
                                           TypingCase{"de_DE", "12/31/2026", QDate(2024, 6, 3)},
                                           TypingCase{"en_US", "12/31/26", QDate(2026, 12, 31)},
                                           TypingCase{"sv_SE", "2026-03-31", QDate(2026, 3, 31)},
                                           TypingCase{"sv_SE", "2026-3-5", QDate(2026, 3, 5)}));

}  // namespace
}  // namespace veldrin::test
