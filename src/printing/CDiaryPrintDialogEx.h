// The system print dialog with the program's own page: what to print (all days, the selection, the
// caret's day or a range of dates) and whether runs keep their theme colours. Copies and collation are
// the dialog's own.
#pragma once

#include "printing/PrintChoices.h"

#include <QPrintDialog>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QRadioButton;

namespace veldrin {

struct DiaryViewContext;

// veldrin::PrintRange is spelt out below: QPrintDialog has a PrintRange of its own.
class CDiaryPrintDialogEx : public QPrintDialog {
    Q_OBJECT

public:
    // context gives the default dates; it must outlive the dialog.
    CDiaryPrintDialogEx(const DiaryViewContext& context, QPrinter* printer, QWidget* parent = nullptr);
    ~CDiaryPrintDialogEx() override;

    veldrin::PrintRange Range() const;
    // Checks the range's button as a click on it does.
    void SetRange(veldrin::PrintRange range);
    DayDate FromDate() const;
    DayDate ToDate() const;
    void SetFromDate(const DayDate& date);
    void SetToDate(const DayDate& date);
    bool ThemeColours() const;
    void SetThemeColours(bool on);
    PrintChoices Choices() const;

    // The file "Print to File (PDF)" writes, as if the user had typed it.
    void SetOutputFileField(const QString& file);

    // Qt's own page numbers stay disabled each time the dialog shows.
    void setVisible(bool visible) override;

    // The page's controls.
    QWidget& OptionsPage() const { return *page_; }
    QRadioButton& RangeButton(veldrin::PrintRange range) const;
    QDateEdit& FromPicker() const { return *from_; }
    QDateEdit& ToPicker() const { return *to_; }
    QCheckBox& ThemesColoursBox() const { return *themeColours_; }

private:
    QWidget* BuildPage(const DiaryViewContext& context);
    void DisablePageNumbers();
    void OnRangeClicked(int id);

    QWidget* page_ = nullptr;
    QButtonGroup* ranges_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QCheckBox* themeColours_ = nullptr;
};

}  // namespace veldrin
