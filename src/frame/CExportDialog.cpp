/*
 * Lets the user choose what to export and in which format, and writes the choice into the caller's
 * ExportRequest. The constructor builds the controls, sets them from the request and then fixes
 * the size. After that the range button's toggled signal enables or disables the date fields, and
 * each turn of a calendar page marks that calendar's days anew from the diary. The request is
 * written only in accept, so Cancel leaves it as it was.
 */
#include "frame/CExportDialog.h"

#include "frame/DialogFont.h"
#include "model/DiaryModel.h"
#include "model/Log.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "view/DayStates.h"
#include "view/DateField.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <cstdint>

namespace veldrin {
namespace {

// This order is also the order of the combo box's entries: the constructor and accept both match
// an entry's index to a format through this array.
constexpr ExportFormat kFormats[] = {ExportFormat::Markdown, ExportFormat::Html, ExportFormat::PlainText};
// The six weeks of a calendar's grid reach into the months before and after the one shown.
constexpr int kMonthsInGrid = 3;

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

QDate QDateOf(const DayDate& date) {
    const CalendarDate day = CalendarDateOf(date);
    return QDate(day.year, day.month, day.day);
}

DayDate DayDateOf(const QDate& date) { return MakeDayDate(date.year(), date.month(), date.day()); }

}  // namespace

int ExportFormatTextId(ExportFormat format) {
    switch (format) {
    case ExportFormat::Markdown: return strings::kExportMarkdownFormat;
    case ExportFormat::Html: return strings::kExportHtmlFormat;
    case ExportFormat::PlainText: return strings::kExportTextFormat;
    }
    // A value without a case above gets the Markdown text, so the caller has a text id whatever it
    // passes.
    return strings::kExportMarkdownFormat;
}

CExportDialog::CExportDialog(ExportRequest& request, const DiaryModel& diary, QWidget* owner)
    : QDialog(owner), request_(request), diary_(diary) {
    LogDebug("CExportDialog::OnInitDialog");
    setWindowTitle(Text(strings::kExportDialogCaption));
    setFont(DialogFont());
    CreateControls();
    // A request that asks for the analysis view while analysisShown is false falls back to the
    // whole diary, because the analysis button is then disabled and must not be the ticked one.
    whole_->setChecked(request.scope == ExportRequest::Scope::WholeDiary ||
                       (request.scope == ExportRequest::Scope::AnalysisView && !request.analysisShown));
    range_->setChecked(request.scope == ExportRequest::Scope::DateRange);
    analysis_->setChecked(request.scope == ExportRequest::Scope::AnalysisView && request.analysisShown);
    analysis_->setEnabled(request.analysisShown);
    from_->setDate(QDateOf(request.from));
    to_->setDate(QDateOf(request.to));
    // If no entry matches, the combo box stays at index 0, which Qt selects when the first entry
    // is added to an empty box.
    for (int i = 0; i < static_cast<int>(std::size(kFormats)); ++i)
        if (kFormats[i] == request.format) formats_->setCurrentIndex(i);
    // range_ starts unticked, so setChecked(false) emits no toggled signal; without this call the
    // date fields would stay enabled.
    UpdateControls();
    ok_->setDefault(true);
    // Comes last, since the size hint depends on the font and on the controls made above.
    setFixedSize(sizeHint());
}

void CExportDialog::CreateControls() {
    auto* group = new QGroupBox(Text(strings::kExportWhatGroup), this);
    // The three radio buttons have the same parent, and Qt keeps the radio buttons of one parent
    // exclusive: ticking one unticks the others. The date pickers start as children of the dialog
    // and move into the group with its layout.
    whole_ = new QRadioButton(Text(strings::kExportWholeDiary), group);
    range_ = new QRadioButton(Text(strings::kExportDaysFrom), group);
    from_ = MakeDatePicker();
    auto* toLabel = new QLabel(Text(strings::kExportDaysTo), group);
    to_ = MakeDatePicker();
    analysis_ = new QRadioButton(Text(strings::kExportAnalysisView), group);
    // What a screen reader calls the two date fields: the texts before them.
    from_->setAccessibleName(range_->text().remove(QLatin1Char('&')));
    to_->setAccessibleName(toLabel->text());
    toLabel->setBuddy(to_);

    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(range_);
    rangeRow->addWidget(from_);
    rangeRow->addWidget(toLabel);
    rangeRow->addWidget(to_);
    rangeRow->addStretch(1);
    auto* choices = new QVBoxLayout(group);
    choices->addWidget(whole_);
    choices->addLayout(rangeRow);
    choices->addWidget(analysis_);

    auto* formatLabel = new QLabel(Text(strings::kExportFormatLabel), this);
    formats_ = new QComboBox(this);
    for (const ExportFormat format : kFormats) formats_->addItem(Text(ExportFormatTextId(format)));
    formatLabel->setBuddy(formats_);
    formats_->setAccessibleDescription(formatLabel->text().remove(QLatin1Char('&')));
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(formatLabel);
    formatRow->addWidget(formats_, 1);

    ok_ = new QPushButton(Text(strings::kOkButton), this);
    cancel_ = new QPushButton(Text(strings::kCancelButton), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(formatRow);
    layout->addSpacing(4);
    layout->addLayout(buttons);

    // Connecting range_ alone is enough: a change to or from the date range toggles this button,
    // while a change between the other two leaves the date fields as they are.
    connect(range_, &QRadioButton::toggled, this, &CExportDialog::UpdateControls);
    connect(ok_, &QPushButton::clicked, this, &CExportDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &CExportDialog::reject);
}

QDateEdit* CExportDialog::MakeDatePicker() {
    auto* picker = new CDateField(this);
    QCalendarWidget* calendar = &picker->Calendar();
    // The lambda copies the pointer, because the local variable is gone by the time a page is
    // turned. The signal reports only later changes of month, so the first month is marked
    // directly below.
    connect(calendar, &QCalendarWidget::currentPageChanged, this, [this, calendar] { MarkDaysWithPages(*calendar); });
    MarkDaysWithPages(*calendar);
    return picker;
}

// Clears the old formats, which a null date does for all days at once, then sets bold days for
// three months beginning with the one before the month shown. For January 2024 these are December
// 2023, January and February 2024.
void CExportDialog::MarkDaysWithPages(QCalendarWidget& calendar) {
    calendar.setDateTextFormat(QDate(), QTextCharFormat());
    int year = calendar.yearShown();
    int month = calendar.monthShown() - 1;
    if (month == 0) {
        month = 12;
        --year;
    }
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (const std::uint32_t mask : DayStateMasks(diary_, year, month, kMonthsInGrid)) {
        // Bit 0 stands for day 1, so a mask of 5 (binary 101) makes days 1 and 3 bold. A mask must
        // have no bit for a day its month lacks: such a QDate is null and would clear the formats
        // set so far.
        for (int day = 1; day <= 31; ++day)
            if (mask & (std::uint32_t{1} << (day - 1))) calendar.setDateTextFormat(QDate(year, month, day), bold);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

void CExportDialog::UpdateControls() {
    from_->setEnabled(range_->isChecked());
    to_->setEnabled(range_->isChecked());
}

// Stores both dates whatever the scope, so the request also keeps the days of a range that is not
// chosen. All fields are set before QDialog::accept closes the dialog.
void CExportDialog::accept() {
    LogDebug("CExportDialog::OnOK");
    if (range_->isChecked()) request_.scope = ExportRequest::Scope::DateRange;
    else if (analysis_->isChecked()) request_.scope = ExportRequest::Scope::AnalysisView;
    else request_.scope = ExportRequest::Scope::WholeDiary;
    request_.from = DayDateOf(from_->date());
    request_.to = DayDateOf(to_->date());
    // currentIndex is -1 when nothing is selected; max turns that into the first format.
    request_.format = kFormats[std::max(0, formats_->currentIndex())];
    QDialog::accept();
}

}  // namespace veldrin
