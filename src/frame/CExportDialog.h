// The "Export" dialog: what to export (the whole diary, the days between two dates, or what the analysis
// view shows) and in which format.
#pragma once

#include "frame/ExportRequest.h"

#include <QDialog>

class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

namespace veldrin {

class DiaryModel;

class CExportDialog : public QDialog {
    Q_OBJECT

public:
    // The dialog starts from request (its scope, dates and format); diary gives the calendars' bold days.
    // OK writes the choice into request. Both must outlive the dialog.
    CExportDialog(ExportRequest& request, const DiaryModel& diary, QWidget* owner = nullptr);

    void accept() override;

    QRadioButton& WholeDiaryChoice() const { return *whole_; }
    QRadioButton& DateRangeChoice() const { return *range_; }
    QRadioButton& AnalysisChoice() const { return *analysis_; }
    QDateEdit& FromPicker() const { return *from_; }
    QDateEdit& ToPicker() const { return *to_; }
    QComboBox& FormatList() const { return *formats_; }
    QPushButton& OkButton() const { return *ok_; }

private:
    void CreateControls();
    QDateEdit* MakeDatePicker();
    void MarkDaysWithPages(QCalendarWidget& calendar);
    // The date pickers are enabled exactly while the range is chosen.
    void UpdateControls();

    ExportRequest& request_;
    const DiaryModel& diary_;
    QRadioButton* whole_ = nullptr;
    QRadioButton* range_ = nullptr;
    QRadioButton* analysis_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QComboBox* formats_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace veldrin
