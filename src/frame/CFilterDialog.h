// The "Analyze text" dialog: the user picks the theme whose text is to be shown and, optionally, the
// first and last day. Its date pickers' calendars show in bold the days the diary has pages for.
#pragma once

#include "frame/AnalysisRequest.h"

#include <QDialog>

class QCalendarWidget;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace veldrin {

class ColorComboBoxCtrl;
struct DiaryViewContext;

class CFilterDialog : public QDialog {
    Q_OBJECT

public:
    // The dialog shows the themes of context's model and starts at request's from and to; OK writes the
    // choice into request. Both must outlive the dialog.
    CFilterDialog(AnalysisRequest& request, DiaryViewContext& context, QWidget* owner = nullptr);

    // Shows the dialog modally over owner; true when it was closed with OK.
    static bool Run(AnalysisRequest& request, DiaryViewContext& context, QWidget* owner);

    // Enables each date picker exactly while its check box is ticked.
    void OnUpdateUI();
    // Fills the request from the controls and closes the dialog with result true.
    void accept() override;

    ColorComboBoxCtrl& ThemeList() const { return *themes_; }
    QCheckBox& StartCheck() const { return *startCheck_; }
    QCheckBox& EndCheck() const { return *endCheck_; }
    QDateEdit& StartPicker() const { return *startPicker_; }
    QDateEdit& EndPicker() const { return *endPicker_; }
    QCalendarWidget& StartCalendar() const { return *startCalendar_; }
    QCalendarWidget& EndCalendar() const { return *endCalendar_; }
    QPushButton& OkButton() const { return *ok_; }
    QPushButton& CancelButton() const { return *cancel_; }

private:
    void OnInitDialog();
    void CreateControls();
    void PlaceControls();
    QDateEdit* MakeDatePicker(QCalendarWidget*& calendar);
    // Makes bold the days with pages among the months the calendar shows.
    void OnGetDayStates(QCalendarWidget& calendar);

    AnalysisRequest& request_;
    DiaryViewContext& context_;
    QGroupBox* group_ = nullptr;
    QLabel* themeLabel_ = nullptr;
    ColorComboBoxCtrl* themes_ = nullptr;
    QCheckBox* startCheck_ = nullptr;
    QDateEdit* startPicker_ = nullptr;
    QCalendarWidget* startCalendar_ = nullptr;
    QCheckBox* endCheck_ = nullptr;
    QDateEdit* endPicker_ = nullptr;
    QCalendarWidget* endCalendar_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace veldrin
