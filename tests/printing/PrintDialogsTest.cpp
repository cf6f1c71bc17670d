// The print dialog's own page, the page-setup flow and the print flow of the frame's printing object,
// with the dialogs answered by scripts and, once each, by their real exec().
#include "LogRecorder.h"
#include "PrintFixture.h"
#include "text/ResourceString.h"
#include "printing/CDiaryPrintDialogEx.h"
#include "printing/FramePrinting.h"
#include "printing/PrinterState.h"
#include "view/StartFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace veldrin::test {
namespace {

using SheetsOfLines = std::vector<std::vector<std::string>>;

// Makes a locale the default for one test.
class DefaultLocale {
public:
    explicit DefaultLocale(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~DefaultLocale() { QLocale::setDefault(previous_); }
    // A copy that died early would put the old locale back while the test still relies on the new
    // one.
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    // A default-constructed QLocale is a copy of the current default, and members are initialised
    // before the constructor's body runs, so this holds the locale from before setDefault().
    QLocale previous_;
};

// ---------------------------------------------------------------- the dialog's page

class PrintDialogPage : public PrintFixture {
protected:
    // The days lie apart, on 3 and 7 June 2024, so the first and last dates differ and there are
    // dates between them without an entry.
    PrintDialogPage() {
        AddDay(3, {"a"});
        AddDay(7, {"b"});
    }
};

TEST_F(PrintDialogPage, OpensWithAllDaysFromTheFirstToTheLastDateAndThemeColours) {
    // The recorder has to exist before the dialog: the dialog is only constructed here, not run,
    // and its initialisation is logged during construction.
    LogRecorder log;
    CDiaryPrintDialogEx dialog(current, &printer);
    EXPECT_TRUE(log.Has("CDiaryPrintDialogEx::OnInitDialog"));
    EXPECT_EQ(dialog.Range(), PrintRange::All);
    EXPECT_TRUE(dialog.RangeButton(PrintRange::All).isChecked());
    EXPECT_EQ(dialog.FromDate(), MakeDayDate(2024, 6, 3));
    EXPECT_EQ(dialog.ToDate(), MakeDayDate(2024, 6, 7));
    EXPECT_FALSE(dialog.FromPicker().isEnabled());
    EXPECT_FALSE(dialog.ToPicker().isEnabled());
    EXPECT_TRUE(dialog.ThemeColours());
    EXPECT_TRUE(dialog.isAncestorOf(&dialog.OptionsPage()));
}

TEST_F(PrintDialogPage, KeepsTheDialogsCopiesAndPrintingToAFileButNotItsPageNumbers) {
    CDiaryPrintDialogEx dialog(current, &printer);
    EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintCollateCopies));
    EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintToFile));
    // Qt's own choices of pages, selection and current page stay off, because the dialog's options
    // page has its own buttons for them and takes dates in place of page numbers.
    EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
    EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintSelection));
    EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintCurrentPage));
}

// The expected texts keep their ampersands, since a Qt button's text() returns the mnemonic marker
// along with the label.
struct TextsCase {
    const char* name;
    Language language;
    const char* all;
    const char* selection;
    const char* currentPage;
    const char* pages;
    const char* themes;
    const char* group;
    friend void PrintTo(const TextsCase& c, std::ostream* out) { *out << c.name; }
};

class PrintDialogTexts : public PrintDialogPage, public ::testing::WithParamInterface<TextsCase> {};

TEST_P(PrintDialogTexts, ComeFromTheStringTableInTheUsersLanguage) {
    SetUiLanguage(GetParam().language);
    CDiaryPrintDialogEx dialog(current, &printer);
    // English is restored before the texts are read. This shows that the dialog fetched them while
    // it was built, and it keeps a failing check from leaving German set for later tests.
    SetUiLanguage(Language::English);
    EXPECT_EQ(dialog.RangeButton(PrintRange::All).text().toStdString(), GetParam().all);
    EXPECT_EQ(dialog.RangeButton(PrintRange::Selection).text().toStdString(), GetParam().selection);
    EXPECT_EQ(dialog.RangeButton(PrintRange::CurrentPage).text().toStdString(), GetParam().currentPage);
    EXPECT_EQ(dialog.RangeButton(PrintRange::Pages).text().toStdString(), GetParam().pages);
    EXPECT_EQ(dialog.ThemesColoursBox().text().toStdString(), GetParam().themes);
    const auto* group = dialog.OptionsPage().findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title().toStdString(), GetParam().group);
}

INSTANTIATE_TEST_SUITE_P(Languages, PrintDialogTexts,
                         ::testing::Values(TextsCase{"English", Language::English, "A&ll", "Selec&tion",
                                                     "C&urrent Page", "Pa&ges:", "&Themes colors", "Page Range"},
                                           TextsCase{"German", Language::German, "&Alles", "Mar&kierung",
                                                     "Akt&uelle Seite", "&Seiten:", "&Themenfarben", "Druckbereich"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClickCase {
    const char* name;
    PrintRange range;
    bool pickersEnabled;
    friend void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }
};

class PrintDialogClicks : public PrintDialogPage, public ::testing::WithParamInterface<ClickCase> {};

// In the Pages case the same button is clicked twice, and the second click must leave it checked
// rather than switch it off.
TEST_P(PrintDialogClicks, ARangeButtonChecksItselfAloneAndEnablesThePickersOnlyForPages) {
    CDiaryPrintDialogEx dialog(current, &printer);
    dialog.RangeButton(PrintRange::Pages).click();  // from a state with the pickers enabled
    dialog.RangeButton(GetParam().range).click();
    EXPECT_EQ(dialog.Range(), GetParam().range);
    for (const PrintRange other : {PrintRange::All, PrintRange::Selection, PrintRange::CurrentPage, PrintRange::Pages})
        EXPECT_EQ(dialog.RangeButton(other).isChecked(), other == GetParam().range);
    EXPECT_EQ(dialog.FromPicker().isEnabled(), GetParam().pickersEnabled);
    EXPECT_EQ(dialog.ToPicker().isEnabled(), GetParam().pickersEnabled);
}

INSTANTIATE_TEST_SUITE_P(Ranges, PrintDialogClicks,
                         ::testing::Values(ClickCase{"All", PrintRange::All, false},
                                           ClickCase{"Selection", PrintRange::Selection, false},
                                           ClickCase{"CurrentPage", PrintRange::CurrentPage, false},
                                           ClickCase{"Pages", PrintRange::Pages, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintDialogPage, TheChoicesAreWhatThePageShows) {
    CDiaryPrintDialogEx dialog(current, &printer);
    // The box starts checked, so a single click clears it.
    dialog.ThemesColoursBox().click();
    // Setting the range from code has to enable the pickers just as a click on the button does.
    dialog.SetRange(PrintRange::Pages);
    EXPECT_TRUE(dialog.FromPicker().isEnabled());
    dialog.FromPicker().setDate(QDate(2024, 6, 4));
    // One date goes in through the picker and the other through the dialog's setter; Choices()
    // must pick up both.
    dialog.SetToDate(MakeDayDate(2024, 6, 5));
    const PrintChoices choices = dialog.Choices();
    EXPECT_EQ(choices.range, PrintRange::Pages);
    EXPECT_EQ(choices.from, MakeDayDate(2024, 6, 4));
    EXPECT_EQ(choices.to, MakeDayDate(2024, 6, 5));
    EXPECT_FALSE(choices.themeColours);
    dialog.SetThemeColours(true);
    EXPECT_TRUE(dialog.ThemesColoursBox().isChecked());
}

// ---------------------------------------------------------------- print defaults

struct DefaultsCase {
    const char* name;
    QLocale::MeasurementSystem system;
    MarginUnits units;
    // Left, top, right and bottom, counted in the units above.
    Rect margins;
    // The same margins in thousandths of an inch. For example, 2500 hundredths of a millimetre are
    // 25 mm or 0.984 inch, hence 984, and 1250 become 492.
    Rect thousandths;
    friend void PrintTo(const DefaultsCase& c, std::ostream* out) { *out << c.name; }
};

class PrintDefaultsTest : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(PrintDefaultsTest, FollowTheMeasurementSystem) {
    const PrintDefaults defaults = DefaultsFor(GetParam().system);
    EXPECT_EQ(defaults.units, GetParam().units);
    EXPECT_EQ(defaults.margins, GetParam().margins);
    EXPECT_EQ(MarginsInThousandths(defaults.margins, defaults.units), GetParam().thousandths);
}

// The UK system is expected to behave like the metric one, with millimetre margins, although Qt
// counts it as imperial; only the US system gets inches.
INSTANTIATE_TEST_SUITE_P(
    Systems, PrintDefaultsTest,
    ::testing::Values(DefaultsCase{"ImperialUS", QLocale::ImperialUSSystem, MarginUnits::ThousandthsOfInch,
                                   {1000, 500, 500, 500}, {1000, 500, 500, 500}},
                      DefaultsCase{"Metric", QLocale::MetricSystem, MarginUnits::HundredthsOfMillimetre,
                                   {2500, 1250, 1250, 1250}, {984, 492, 492, 492}},
                      DefaultsCase{"ImperialUK", QLocale::ImperialUKSystem, MarginUnits::HundredthsOfMillimetre,
                                   {2500, 1250, 1250, 1250}, {984, 492, 492, 492}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterStateTest, WithoutPrintersTheDefaultsPrintToAPdfFileOnce) {
    // The PDF format expected below is the fallback for a machine without printers, so the test
    // means nothing where one is installed.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has printers";
    const DefaultLocale locale("en_US");
    PrinterState state;
    EXPECT_FALSE(state.PrintDefaultsSet());
    state.SetPrintDefaults();
    ASSERT_TRUE(state.PrintDefaultsSet());
    EXPECT_EQ(state.Printer().outputFormat(), QPrinter::PdfFormat);
    QPrinter* printer = &state.Printer();
    // Margins unlike any default, so that a second SetPrintDefaults() that started afresh would
    // show. It must keep both the printer object and these values.
    state.SetPageMargins({1, 2, 3, 4});
    state.SetPrintDefaults();
    EXPECT_EQ(&state.Printer(), printer);
    EXPECT_EQ(state.PageMargins(), (Rect{1, 2, 3, 4}));
}

// ---------------------------------------------------------------- the page-setup flow

struct SetupCase {
    const char* locale;
    QPageLayout::Unit unit;
    QMarginsF shown;      // what the dialog opens with, in its unit
    QMarginsF entered;    // what the user leaves in it
    Rect taken;           // the margins kept afterwards, in their unit
    friend void PrintTo(const SetupCase& c, std::ostream* out) { *out << c.locale; }
};

class PageSetupFlow : public ::testing::TestWithParam<SetupCase> {};

// Runs three dialogs on one FramePrinting: a cancelled one that shows the defaults, a confirmed
// one that changes them, and a last one that must open with the changed margins.
TEST_P(PageSetupFlow, ShowsTheMarginsInTheLocalesUnitAndKeepsWhatIsConfirmed) {
    const DefaultLocale locale(GetParam().locale);
    FramePrinting printing;
    int shown = 0;
    printing.runPageSetupDialog = [&](QPageSetupDialog& dialog) {
        ++shown;
        const QPageLayout layout = dialog.printer()->pageLayout();
        EXPECT_EQ(layout.units(), GetParam().unit);
        EXPECT_EQ(layout.margins(), GetParam().shown);
        // Looks up Qt's own spin box by its object name, to check that the dialog displays the
        // margin and does not merely carry it in the printer's layout.
        const auto* left = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("leftMargin"));
        EXPECT_TRUE(left != nullptr && qFuzzyCompare(left->value(), GetParam().shown.left()));
        return false;
    };
    EXPECT_FALSE(printing.PageSetup(nullptr));
    EXPECT_EQ(shown, 1);
    // Read after the cancelled dialog, as the baseline that the confirmed margins must differ
    // from.
    const Rect defaults = printing.State().PageMargins();

    printing.runPageSetupDialog = [&](QPageSetupDialog& dialog) {
        dialog.printer()->setPageMargins(GetParam().entered, GetParam().unit);
        return true;
    };
    EXPECT_TRUE(printing.PageSetup(nullptr));
    // The kept margins are whole numbers in the locale's unit: 0.75 inch is kept as 750
    // thousandths, and 15.5 mm as 1550 hundredths.
    EXPECT_EQ(printing.State().PageMargins(), GetParam().taken);
    EXPECT_NE(printing.State().PageMargins(), defaults);

    // The next dialog opens with the margins kept.
    printing.runPageSetupDialog = [&](QPageSetupDialog& dialog) {
        // The unit is named here, so the comparison holds whatever unit the layout itself is in.
        EXPECT_EQ(dialog.printer()->pageLayout().margins(GetParam().unit), GetParam().entered);
        return false;
    };
    printing.PageSetup(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Locales, PageSetupFlow,
                         ::testing::Values(SetupCase{"en_US", QPageLayout::Inch, {1, 0.5, 0.5, 0.5},
                                                     {0.75, 0.25, 0.5, 1}, {750, 250, 500, 1000}},
                                           SetupCase{"de_DE", QPageLayout::Millimeter, {25, 12.5, 12.5, 12.5},
                                                     {20, 10, 15.5, 30}, {2000, 1000, 1550, 3000}}),
                         [](const auto& info) { return std::string(info.param.locale); });

TEST(PageSetupDialog, TheRealDialogHandsBackWhatTheUserTyped) {
    const DefaultLocale locale("de_DE");
    FramePrinting printing;
    bool answered = false;
    // Queued before PageSetup(), which blocks in the dialog's event loop; the timer fires inside
    // that loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
        auto* left = dialog ? dialog->findChild<QDoubleSpinBox*>(QStringLiteral("leftMargin")) : nullptr;
        if (left == nullptr) {
            // Without the spin box the dialog is closed anyway, so that the test fails on its
            // checks below instead of waiting for an answer forever.
            if (dialog) dialog->reject();
            return;
        }
        left->setValue(30);
        answered = true;
        dialog->accept();
    });
    EXPECT_TRUE(printing.PageSetup(nullptr));
    EXPECT_TRUE(answered);
    // Only the left margin was typed: 30 mm become 3000, while the other three keep the metric
    // default of 12.5 mm, or 1250.
    EXPECT_EQ(printing.State().PageMargins(), (Rect{3000, 1250, 1250, 1250}));
}

// ---------------------------------------------------------------- the print flow

class PrintFlowTest : public PrintFixture {
protected:
    PrintFlowTest() {
        AddDay(1, {"one"});
        AddDay(2, {"two"});
        AddDay(3, {"three"});
        // The caret's first number is the index of its page, counted from 0, so the current page
        // is 2 June with the text "two".
        current.state->caret = {1, 0, 1};
        printing.State().SetPrintDefaults();
        ToPdf(printing.State().Printer(), Pdf());
    }

    // The lines of the one sheet printed, without the day headers (they are in the user's date format).
    std::vector<std::string> TextLines() const {
        const SheetsOfLines sheets = SheetLines();
        std::vector<std::string> lines;
        // Each day here has a single row, so headers and texts alternate on a sheet: with three
        // days the texts are at the indexes 1, 3 and 5.
        for (const auto& sheet : sheets)
            for (std::size_t i = 0; i < sheet.size(); ++i)
                if (i % 2 == 1) lines.push_back(sheet[i]);
        return lines;
    }

    FramePrinting printing;
};

TEST_F(PrintFlowTest, PrintsWhatTheDialogChose) {
    printing.runPrintDialog = [&](CDiaryPrintDialogEx& dialog) {
        // The dialog must work on the state's own printer and not on a copy, or choices made in it
        // would be lost to the print job.
        EXPECT_EQ(dialog.printer(), &printing.State().Printer());
        EXPECT_EQ(dialog.FromDate(), MakeDayDate(2024, 6, 1));
        EXPECT_EQ(dialog.ToDate(), MakeDayDate(2024, 6, 3));
        dialog.SetRange(PrintRange::CurrentPage);
        return true;
    };
    EXPECT_TRUE(printing.Print(nullptr, current));
    EXPECT_EQ(TextLines(), (std::vector<std::string>{"two"}));
    // The diary has no file name, so the document's title is the name for a new diary.
    EXPECT_EQ(PdfTitle(Pdf()), "New Diary");
}

TEST_F(PrintFlowTest, ACancelledDialogPrintsNothing) {
    printing.runPrintDialog = [](CDiaryPrintDialogEx& dialog) {
        // The range is changed before the cancel, to show that a choice made in a dialog that is
        // then cancelled starts no job.
        dialog.SetRange(PrintRange::Pages);
        return false;
    };
    EXPECT_FALSE(printing.Print(nullptr, current));
    EXPECT_FALSE(QFile::exists(Pdf()));
}

TEST_F(PrintFlowTest, TheMarginsOfThePageSetupReachThePaper) {
    printing.runPageSetupDialog = [](QPageSetupDialog& dialog) {
        dialog.printer()->setPageMargins(QMarginsF(2, 1, 0.5, 0.5), QPageLayout::Inch);
        return true;
    };
    ASSERT_TRUE(printing.PageSetup(nullptr));
    printing.runPrintDialog = [](CDiaryPrintDialogEx&) { return true; };
    ASSERT_TRUE(printing.Print(nullptr, current));
    const std::vector<PdfWord> words = PdfWords(Pdf());
    ASSERT_FALSE(words.empty());
    const Rect margins = printing.State().JobMargins();
    // Margins are in thousandths of an inch and word boxes in points, 72 to the inch. The left
    // margin of 2000 gives 144 points, and the first word is expected 15 points further in, at
    // 159.
    EXPECT_NEAR(words[0].xMin, margins.left * 72.0 / 1000 + 15, 0.1);
    // Likewise from the top: 1000 thousandths are 72 points, and 5 more give 77.
    EXPECT_NEAR(words[0].yMin, margins.top * 72.0 / 1000 + 5, 0.3);
}

// Beside the diary; a diary whose folder is gone, or that was never saved, gets one in the documents
// folder (home here: the test's documents folder does not exist).
TEST(PrintFlowFile, APdfPrinterWithoutAFileProposesOneNamedAfterTheDocument) {
    // A file name is proposed only where the output goes to a PDF, which is the default on a
    // machine without printers.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has printers";
    const TempDir dir;
    const std::u16string besideIt = dir.File16("Travel notes.dry");
    // The three cases are a diary in an existing folder, one whose folder does not exist, and one
    // never saved.
    const struct {
        std::u16string diary;
        QString proposed;
    } cases[] = {{besideIt, QString::fromStdString(dir.File("Travel notes.pdf"))},
                 {u"/somewhere/Travel notes.dry", QDir(StartFolderFor(u"")).filePath(QStringLiteral("Travel notes.pdf"))},
                 {u"", QDir(StartFolderFor(u"")).filePath(QStringLiteral("New Diary.pdf"))}};
    for (const auto& c : cases) {
        DiaryViewContext current;
        current.state = std::make_unique<EditorState>();
        current.model = MakeModel();
        if (!c.diary.empty()) current.model->SetFileName(c.diary);
        // A new object for each case, so that its printer has no output file yet and cannot carry
        // over the proposal of the case before.
        FramePrinting printing;
        QString shown;
        printing.runPrintDialog = [&](CDiaryPrintDialogEx& dialog) {
            // Reads the file field of Qt's dialog: the proposal must be in place when the dialog
            // is built, not only on the printer after it closes.
            shown = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->text();
            return false;
        };
        printing.Print(nullptr, current);
        EXPECT_EQ(printing.State().Printer().outputFileName(), c.proposed);
        EXPECT_EQ(shown, c.proposed);
    }
    DiaryViewContext saved;
    saved.state = std::make_unique<EditorState>();
    saved.model = MakeModel();
    saved.model->SetFileName(besideIt);
    FramePrinting printing;
    printing.runPrintDialog = [](CDiaryPrintDialogEx&) { return false; };
    printing.Print(nullptr, saved);
    // The job is named by the diary's full path, unlike the proposed file, which takes only the
    // base name with a new extension.
    EXPECT_EQ(printing.State().Printer().docName(), QString::fromStdU16String(besideIt));
}

TEST_F(PrintFlowTest, TheRealDialogPrintsTheChosenDatesToTheFile) {
    bool answered = false;
    // As Print() blocks until the dialog closes, the answer is queued beforehand and runs from the
    // dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CDiaryPrintDialogEx*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            // Some other dialog in its place is closed, so that Print() can return and the test
            // fails on its checks.
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
            return;
        }
        dialog->RangeButton(PrintRange::Pages).click();
        dialog->FromPicker().setDate(QDate(2024, 6, 2));
        dialog->ToPicker().setDate(QDate(2024, 6, 3));
        answered = true;
        dialog->accept();
    });
    EXPECT_TRUE(printing.Print(nullptr, current));
    EXPECT_TRUE(answered);
    // Both ends of the range are included: from 2 to 3 June prints two days.
    EXPECT_EQ(TextLines(), (std::vector<std::string>{"two", "three"}));
}

TEST_F(PrintFlowTest, TheRealDialogOffersNoPageNumbers) {
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CDiaryPrintDialogEx*>(QApplication::activeModalWidget());
        auto* range = dialog ? dialog->findChild<QGroupBox*>(QStringLiteral("gbPrintRange")) : nullptr;
        if (range == nullptr) {
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
            return;
        }
        // Qt's own controls for page numbers may be missing or disabled; either will do, as long
        // as none of them can be used.
        for (const char* name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"}) {
            auto* control = range->findChild<QWidget*>(QLatin1String(name));
            EXPECT_TRUE(control == nullptr || !control->isEnabled()) << name;
        }
        auto* pages = range->findChild<QRadioButton*>(QStringLiteral("printRange"));
        ASSERT_NE(pages, nullptr);
        // A disabled button ignores the mouse, so the click must leave it unchecked.
        QTest::mouseClick(pages, Qt::LeftButton);
        EXPECT_FALSE(pages->isChecked());
        answered = true;
        dialog->accept();
    });
    EXPECT_TRUE(printing.Print(nullptr, current));
    EXPECT_TRUE(answered);
    // The printer's own range must still cover all pages, so that no page numbers narrow down the
    // days chosen in the dialog.
    EXPECT_EQ(printing.State().Printer().printRange(), QPrinter::AllPages);
    EXPECT_EQ(TextLines(), (std::vector<std::string>{"one", "two", "three"}));
}

// The margins of the print dialog's "Properties" are the page setup's: what they show is what prints,
// and the next page setup shows them.
TEST_F(PrintFlowTest, MarginsChangedInThePrintDialogsPropertiesArePrintedAndKept) {
    PrinterState& state = printing.State();
    const Rect before = state.PageMargins();
    // Turns the kept whole numbers into the value the spin box shows: 1000 thousandths give 1
    // inch, and 2500 hundredths give 25 mm.
    const double perUnit = state.Units() == MarginUnits::ThousandthsOfInch ? 1000.0 : 100.0;  // inch or mm
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CDiaryPrintDialogEx*>(QApplication::activeModalWidget());
        auto* properties = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("properties")) : nullptr;
        if (properties == nullptr) {
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
            return;
        }
        // Nested because the click below opens a second modal dialog and does not return until
        // that one closes; this step has to be waiting in the queue by then.
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* left = sheet ? sheet->findChild<QDoubleSpinBox*>(QStringLiteral("leftMargin")) : nullptr;
            if (left == nullptr) {
                if (sheet) sheet->reject();
                return;
            }
            EXPECT_DOUBLE_EQ(left->value(), before.left / perUnit);  // the margins the page setup keeps
            // Twice the old value, so a metric default of 25 mm becomes 50 mm and is kept as 5000.
            left->setValue(2 * before.left / perUnit);
            answered = true;
            sheet->accept();
        });
        properties->click();
        // Reached only after the properties have closed, so the print dialog is confirmed with the
        // new margin already taken over.
        dialog->accept();
    });
    ASSERT_TRUE(printing.Print(nullptr, current));
    ASSERT_TRUE(answered);
    // Only the left margin may change; the other three must come through the properties dialog
    // without rounding or a change of unit.
    EXPECT_EQ(state.PageMargins(), (Rect{2 * before.left, before.top, before.right, before.bottom}));
    const std::vector<PdfWord> words = PdfWords(Pdf());
    ASSERT_FALSE(words.empty());
    EXPECT_NEAR(words[0].xMin, state.JobMargins().left * 72.0 / 1000 + 15, 0.1);

    printing.runPageSetupDialog = [&](QPageSetupDialog& dialog) {
        // Margins in the layout's own unit, which has to be the one perUnit was chosen for, inch
        // or millimetre, for the comparisons to hold.
        const QMarginsF shown = dialog.printer()->pageLayout().margins();
        EXPECT_DOUBLE_EQ(shown.left(), 2 * before.left / perUnit);
        EXPECT_DOUBLE_EQ(shown.top(), before.top / perUnit);
        return false;
    };
    printing.PageSetup(nullptr);
}

}  // namespace
}  // namespace veldrin::test
