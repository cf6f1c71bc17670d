// The client of the "This Day in Past Years" pane: the caret day's date in every earlier year that has a
// page, the most recent first, each with its first line. A click (or Enter) on an entry chooses its day.
#pragma once

#include "model/DayDate.h"
#include "statistics/PastYears.h"

#include <QWidget>

#include <vector>

class QLabel;
class QListWidget;

namespace veldrin {

class CPastYearsList : public QWidget {
    Q_OBJECT

public:
    explicit CPastYearsList(QWidget* parent = nullptr);

    // The entries of the day shown; the same list again changes nothing on screen.
    void SetEntries(const DayDate& day, std::vector<PastYearEntry> entries);
    const std::vector<PastYearEntry>& Entries() const { return entries_; }
    QListWidget& List() { return *list_; }
    QLabel& EmptyNote() { return *empty_; }

signals:
    void dayChosen(const veldrin::DayDate& date);

private:
    QListWidget* list_;
    QLabel* empty_;
    DayDate day_;
    std::vector<PastYearEntry> entries_;
    bool filled_ = false;
};

}  // namespace veldrin
