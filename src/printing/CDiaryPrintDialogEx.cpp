/*
 * Adds a page for the print range, its dates and the theme colours to Qt's print dialog. The
 * constructor builds the page and hands it to Qt as a tab; after that the controls themselves hold
 * the state, and the getters, setters and Choices read or write them directly. A range button's id
 * in the group is its PrintRange value, which ties clicks, SetRange and Range together. Each time
 * the dialog is shown, Qt's own page range is switched off again.
 */
#include "printing/CDiaryPrintDialogEx.h"

#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "state/DiaryViewContext.h"
#include "model/Log.h"
#include "view/DateField.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veldrin {
namespace {

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

// Both conversions go through year, month and day, so neither depends on how DayDate stores a day.
QDate ToQDate(const DayDate& date) {
    const CalendarDate c = CalendarDateOf(date);
    return QDate(c.year, c.month, c.day);
}

DayDate ToDayDate(const QDate& date) { return MakeDayDate(date.year(), date.month(), date.day()); }

// Starts disabled because BuildPage checks All at first; OnRangeClicked enables the field once the
// dates matter.
QDateEdit* MakeDatePicker(const DayDate& date, QWidget* parent) {
    auto* picker = new CDateField(parent);
    picker->setDate(ToQDate(date));
    picker->setEnabled(false);
    return picker;
}

}  // namespace

CDiaryPrintDialogEx::CDiaryPrintDialogEx(const DiaryViewContext& context, QPrinter* printer, QWidget* parent)
    : QPrintDialog(printer, parent) {
    LogDebug("CDiaryPrintDialogEx::OnInitDialog");
    // The range is the page's; the dialog keeps copies, collation and printing to a file (the only way to
    // print on a machine without printers).
    setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
               QAbstractPrintDialog::PrintShowPageSize);
    // The page comes before setOptionTabs, which labels the tab with the page's window title.
    // BuildPage also fills the control pointers that the accessors dereference.
    page_ = BuildPage(context);
    setOptionTabs({page_});
}

CDiaryPrintDialogEx::~CDiaryPrintDialogEx() = default;

void CDiaryPrintDialogEx::setVisible(bool visible) {
    // The base call goes first, since controls disabled before it would be enabled again by Qt.
    QPrintDialog::setVisible(visible);
    if (visible) DisablePageNumbers();
}

// Finds Qt's field by its object name; without such a field the call changes nothing.
void CDiaryPrintDialogEx::SetOutputFileField(const QString& file) {
    if (auto* field = findChild<QLineEdit*>(QStringLiteral("filename"))) field->setText(file);
}

// What to print is chosen on the program's page, by dates: the dialog's "Pages from ... to ..." would
// be ignored, so it cannot be chosen. Qt enables it on its own when it shows the dialog.
void CDiaryPrintDialogEx::DisablePageNumbers() {
    auto* range = findChild<QGroupBox*>(QStringLiteral("gbPrintRange"));
    if (range == nullptr) return;
    // A name that is not found is skipped, so the list may hold names this Qt dialog lacks.
    for (const char* name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"})
        if (auto* control = range->findChild<QWidget*>(QLatin1String(name))) control->setEnabled(false);
    // Keeps the choice off a button that has just been disabled.
    if (auto* all = range->findChild<QRadioButton*>(QStringLiteral("printAll"))) all->setChecked(true);
}

// The widgets, layouts and button group all get a parent, so Qt deletes them with the dialog and
// the member pointers own nothing.
QWidget* CDiaryPrintDialogEx::BuildPage(const DiaryViewContext& context) {
    auto* page = new QWidget(this);
    page->setWindowTitle(Text(strings::kPageRangeGroup).remove(QLatin1Char('&')));
    auto* group = new QGroupBox(Text(strings::kPageRangeGroup), page);
    auto* grid = new QGridLayout(group);
    ranges_ = new QButtonGroup(page);
    const std::pair<veldrin::PrintRange, int> buttons[] = {{veldrin::PrintRange::All, strings::kPrintAll},
                                                  {veldrin::PrintRange::Selection, strings::kPrintSelection},
                                                  {veldrin::PrintRange::CurrentPage, strings::kPrintCurrentPage},
                                                  {veldrin::PrintRange::Pages, strings::kPrintPages}};
    int row = 0;
    for (const auto& [range, textId] : buttons) {
        auto* button = new QRadioButton(Text(textId), group);
        ranges_->addButton(button, static_cast<int>(range));
        grid->addWidget(button, row++, 0);
    }
    from_ = MakeDatePicker(context.model->GetFirstDate(), group);
    to_ = MakeDatePicker(context.model->GetLastDate(), group);
    // The date fields share the row of the last button: four buttons leave row at 4, so this is 3.
    // Pages must therefore stay last in the array.
    const int pagesRow = row - 1;
    // The labels name their date fields for a screen reader.
    auto* fromLabel = new QLabel(Text(strings::kPrintFromLabel), group);
    auto* toLabel = new QLabel(Text(strings::kPrintToLabel), group);
    fromLabel->setBuddy(from_);
    toLabel->setBuddy(to_);
    from_->setAccessibleName(fromLabel->text());
    to_->setAccessibleName(toLabel->text());
    grid->addWidget(fromLabel, pagesRow, 1);
    grid->addWidget(from_, pagesRow, 2);
    grid->addWidget(toLabel, pagesRow, 3);
    grid->addWidget(to_, pagesRow, 4);
    // The empty column 5 takes the spare width, which keeps the date fields next to their labels.
    grid->setColumnStretch(5, 1);

    themeColours_ = new QCheckBox(Text(strings::kThemesColors), page);
    themeColours_->setChecked(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addWidget(themeColours_);
    layout->addStretch(1);

    ranges_->button(static_cast<int>(veldrin::PrintRange::All))->setChecked(true);
    // idClicked reports clicks, not setChecked, so checking a button in code leaves the date
    // fields as they were.
    connect(ranges_, &QButtonGroup::idClicked, this, &CDiaryPrintDialogEx::OnRangeClicked);
    return page;
}

void CDiaryPrintDialogEx::OnRangeClicked(int id) {
    const bool pages = id == static_cast<int>(veldrin::PrintRange::Pages);
    from_->setEnabled(pages);
    to_->setEnabled(pages);
}

// Reverses the cast made in addButton. It relies on one button being checked, which holds from
// BuildPage on because the group is exclusive.
veldrin::PrintRange CDiaryPrintDialogEx::Range() const { return static_cast<veldrin::PrintRange>(ranges_->checkedId()); }

// Calls the click handler itself, as setChecked does not trigger it: without that, SetRange(Pages)
// would leave both date fields disabled.
void CDiaryPrintDialogEx::SetRange(veldrin::PrintRange range) {
    ranges_->button(static_cast<int>(range))->setChecked(true);
    OnRangeClicked(static_cast<int>(range));
}

// The cast holds because BuildPage puts only QRadioButtons into the group; range must be one of
// the four values added there.
QRadioButton& CDiaryPrintDialogEx::RangeButton(veldrin::PrintRange range) const {
    return *static_cast<QRadioButton*>(ranges_->button(static_cast<int>(range)));
}

DayDate CDiaryPrintDialogEx::FromDate() const { return ToDayDate(from_->date()); }
DayDate CDiaryPrintDialogEx::ToDate() const { return ToDayDate(to_->date()); }
void CDiaryPrintDialogEx::SetFromDate(const DayDate& date) { from_->setDate(ToQDate(date)); }
void CDiaryPrintDialogEx::SetToDate(const DayDate& date) { to_->setDate(ToQDate(date)); }
bool CDiaryPrintDialogEx::ThemeColours() const { return themeColours_->isChecked(); }
void CDiaryPrintDialogEx::SetThemeColours(bool on) { themeColours_->setChecked(on); }

// The dates are filled in for every range, even while their fields are disabled, so they express
// the user's choice only with Pages.
PrintChoices CDiaryPrintDialogEx::Choices() const { return {Range(), FromDate(), ToDate(), ThemeColours()}; }

}  // namespace veldrin
