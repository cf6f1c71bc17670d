/*
 * Asks for a theme and an optional first and last day, and hands the answer back through the
 * caller's AnalysisRequest. Run builds the dialog on the stack and blocks until it closes;
 * OnInitDialog creates the controls, places them in dialog units of the dialog's font and fills
 * them from the model and the request. The check boxes then drive OnUpdateUI, and the calendars'
 * page changes drive OnGetDayStates. The request is written only in accept, so after Cancel the
 * caller finds it unchanged.
 */
#include "frame/CFilterDialog.h"

#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "state/DiaryViewContext.h"
#include "frame/ColorComboBoxCtrl.h"
#include "frame/DialogFont.h"
#include "frame/DialogUnits.h"
#include "model/Log.h"
#include "view/DateField.h"
#include "view/DayStates.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace veldrin {
namespace {

// The dialog's layout in dialog units.
constexpr QSize kDialogSize(219, 120);
// The rectangles are measured from the dialog's corner, not the group's, since the controls are
// children of the dialog. The group only draws a frame round those that lie within it.
constexpr QRect kGroupRect(6, 7, 205, 85);
constexpr QRect kThemeLabelRect(13, 24, 63, 8);
constexpr QRect kThemeListRect(14, 33, 188, 14);
constexpr QRect kStartCheckRect(14, 54, 49, 10);
constexpr QRect kStartPickerRect(14, 64, 92, 15);
constexpr QRect kEndCheckRect(119, 54, 45, 10);
constexpr QRect kEndPickerRect(119, 64, 81, 15);
constexpr QRect kOkRect(109, 98, 50, 16);
constexpr QRect kCancelRect(163, 98, 50, 16);

// The six weeks of a calendar's grid reach into the months before and after the one shown.
constexpr int kMonthsInGrid = 3;

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

QDate QDateOf(const DayDate& date) {
    const CalendarDate day = CalendarDateOf(date);
    return QDate(day.year, day.month, day.day);
}

DayDate DayDateOf(const QDate& date) { return MakeDayDate(date.year(), date.month(), date.day()); }

// The dialog units give the least width: a caption longer in the user's language, a check mark wider
// than the one the units were made for, or a date field's widest date widens its control, so that
// nothing is cut.
void PlaceWholeCaption(QWidget& control, const QRect& area) {
    // Left edge, top and height stay as laid out; only the right edge can move. With an area 80
    // pixels wide and a size hint of 95 the control becomes 95 wide, with a hint of 60 it stays at
    // 80.
    control.setGeometry(area.x(), area.y(), std::max(area.width(), control.sizeHint().width()), area.height());
}

}  // namespace

CFilterDialog::CFilterDialog(AnalysisRequest& request, DiaryViewContext& context, QWidget* owner)
    : QDialog(owner), request_(request), context_(context) {
    OnInitDialog();
}

bool CFilterDialog::Run(AnalysisRequest& request, DiaryViewContext& context, QWidget* owner) {
    CFilterDialog dialog(request, context, owner);
    return dialog.exec() == QDialog::Accepted;
}

// The order matters: the font must be set before PlaceControls, which derives the pixel sizes from
// it, and the controls must exist before they are placed or filled.
void CFilterDialog::OnInitDialog() {
    LogDebug("CFilterDialog::OnInitDialog");
    setWindowTitle(Text(strings::kAnalyzeDialogCaption));
    setFont(DialogFont());
    CreateControls();
    PlaceControls();
    // The entries get no id of their own: accept returns the row number as keyId. This holds only
    // while the themes are listed in the order of their keys, counted from 0 without gaps.
    for (const auto& [id, theme] : context_.model->keyGroups)
        themes_->AddItem(QString::fromStdU16String(theme.name), ThemeColour(theme.colour));
    themes_->SelectEntry(0);
    startCheck_->setChecked(false);
    endCheck_->setChecked(false);
    startPicker_->setDate(QDateOf(request_.from));
    endPicker_->setDate(QDateOf(request_.to));
    // A calendar reports its page only when the month changes, so the month it opens with has to
    // be marked here.
    OnGetDayStates(*startCalendar_);
    OnGetDayStates(*endCalendar_);
    // Both boxes are unticked from the start, so the calls of setChecked(false) above emit
    // nothing; this call is what disables the two pickers.
    OnUpdateUI();
    ok_->setDefault(true);
    themes_->setFocus();
}

void CFilterDialog::CreateControls() {
    group_ = new QGroupBox(Text(strings::kAnalyzeGroupBox), this);
    themeLabel_ = new QLabel(Text(strings::kSelectThemeLabel), this);
    themes_ = new ColorComboBoxCtrl(this);
    startCheck_ = new QCheckBox(Text(strings::kStartDateCheck), this);
    startPicker_ = MakeDatePicker(startCalendar_);
    endCheck_ = new QCheckBox(Text(strings::kEndDateCheck), this);
    endPicker_ = MakeDatePicker(endCalendar_);
    // What a screen reader calls the fields: the texts beside them.
    themeLabel_->setBuddy(themes_);
    themes_->setAccessibleDescription(themeLabel_->text());
    startPicker_->setAccessibleName(startCheck_->text());
    endPicker_->setAccessibleName(endCheck_->text());
    ok_ = new QPushButton(Text(strings::kOkButton), this);
    cancel_ = new QPushButton(Text(strings::kCancelButton), this);
    connect(startCheck_, &QCheckBox::toggled, this, &CFilterDialog::OnUpdateUI);
    connect(endCheck_, &QCheckBox::toggled, this, &CFilterDialog::OnUpdateUI);
    connect(ok_, &QPushButton::clicked, this, &CFilterDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &CFilterDialog::reject);
}

// Returns the picker and stores its calendar in the given member, which OnInitDialog and the
// accessors use later. The lambda keeps its own copy of the pointer, so each calendar marks its
// own days.
QDateEdit* CFilterDialog::MakeDatePicker(QCalendarWidget*& calendar) {
    auto* picker = new CDateField(this);
    calendar = &picker->Calendar();
    QCalendarWidget* shown = calendar;
    connect(calendar, &QCalendarWidget::currentPageChanged, this, [this, shown] { OnGetDayStates(*shown); });
    return picker;
}

void CFilterDialog::PlaceControls() {
    const DialogBaseUnits units = DialogBaseUnitsOf(font());
    // The size is fixed, so the controls are placed once and need no layout that follows a resize.
    setFixedSize(DialogUnitsToPixelsX(units, kDialogSize.width()), DialogUnitsToPixelsY(units, kDialogSize.height()));
    group_->setGeometry(DialogUnitsToPixels(units, kGroupRect));
    // The group is a sibling of the controls inside its frame; at the bottom of the stacking order
    // it cannot cover them or take their clicks.
    group_->lower();
    PlaceWholeCaption(*themeLabel_, DialogUnitsToPixels(units, kThemeLabelRect));
    const QRect list = DialogUnitsToPixels(units, kThemeListRect);
    // The height comes from the list's own size hint rather than from the rectangle, which gives
    // only position and width.
    themes_->setGeometry(list.x(), list.y(), list.width(), themes_->sizeHint().height());
    PlaceWholeCaption(*startCheck_, DialogUnitsToPixels(units, kStartCheckRect));
    PlaceWholeCaption(*startPicker_, DialogUnitsToPixels(units, kStartPickerRect));
    PlaceWholeCaption(*endCheck_, DialogUnitsToPixels(units, kEndCheckRect));
    PlaceWholeCaption(*endPicker_, DialogUnitsToPixels(units, kEndPickerRect));
    ok_->setGeometry(DialogUnitsToPixels(units, kOkRect));
    cancel_->setGeometry(DialogUnitsToPixels(units, kCancelRect));
}

void CFilterDialog::OnUpdateUI() {
    LogDebug("CFilterDialog::OnUpdateUI");
    startPicker_->setEnabled(startCheck_->isChecked());
    endPicker_->setEnabled(endCheck_->isChecked());
}

// Marks three months, starting with the one before the month shown, because the grid also shows
// some of its days. In January the start wraps to December of the previous year, and the loop
// below wraps forward again after December.
void CFilterDialog::OnGetDayStates(QCalendarWidget& calendar) {
    LogDebug("CFilterDialog::OnGetDayStates");
    // A null date removes the formats of all days, so no bold day from an earlier page remains.
    calendar.setDateTextFormat(QDate(), QTextCharFormat());
    if (!context_.model) return;
    int year = calendar.yearShown();
    int month = calendar.monthShown() - 1;
    if (month == 0) {
        month = 12;
        --year;
    }
    const std::vector<std::uint32_t> masks = DayStateMasks(*context_.model, year, month, kMonthsInGrid);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // There is one mask per month in calendar order, with day 1 in bit 0: the mask 0x80000001
    // marks days 1 and 31.
    for (const std::uint32_t mask : masks) {
        for (int day = 1; day <= 31; ++day)
            if (mask & (std::uint32_t{1} << (day - 1))) calendar.setDateTextFormat(QDate(year, month, day), bold);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

// The pickers' time of day plays no part: each date is 00:00 of its day.
void CFilterDialog::accept() {
    LogDebug("CFilterDialog::OnOK");
    // Both dates are stored even when their boxes are unticked; useFrom and useTo tell the caller
    // which of them count.
    request_.keyId = themes_->currentIndex();
    request_.from = DayDateOf(startPicker_->date());
    request_.to = DayDateOf(endPicker_->date());
    request_.useFrom = startCheck_->isChecked();
    request_.useTo = endCheck_->isChecked();
    QDialog::accept();
}

}  // namespace veldrin
