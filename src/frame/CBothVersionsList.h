// The list of days that kept both versions after a merge: a small window beside the frame that stays
// open while the user visits the days one after the other.
#pragma once

#include "model/DayDate.h"

#include <QDialog>

#include <functional>
#include <vector>

class QListWidget;
class QPushButton;

namespace veldrin {

class CBothVersionsList : public QDialog {
    Q_OBJECT

public:
    explicit CBothVersionsList(QWidget* owner);

    // Shows days (in date order) in place of the list shown so far; goTo is called with the date chosen.
    void ShowDays(const std::vector<DayDate>& days, std::function<void(const DayDate&)> goTo);
    QListWidget& List() { return *list_; }
    QPushButton& GoToButton() { return *goTo_; }

    // "Friday, 01.03.2024": the weekday and the user's short date with four-digit year.
    static QString DayText(const DayDate& date);

private:
    void GoToChosenDay();

    QListWidget* list_ = nullptr;
    QPushButton* goTo_ = nullptr;
    std::vector<DayDate> days_;
    std::function<void(const DayDate&)> onChosen_;
};

}  // namespace veldrin
