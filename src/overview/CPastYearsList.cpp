/*
 * Shows dated entries as two-line items, or a note in their place when there are none. SetEntries
 * keeps the entries and makes one item for each in the same order, so an item's row is also its
 * index in entries_; the click handler relies on this to find the date it emits.
 */
#include "overview/CPastYearsList.h"

#include "overview/OverviewText.h"
#include "text/StringIds.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace veldrin {
namespace {

// Compares in order the two fields the items show. A further field put on screen has to be
// compared here too, or a change in it alone would not appear.
bool SameEntries(const std::vector<PastYearEntry>& a, const std::vector<PastYearEntry>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i].date == b[i].date) || a[i].firstLine != b[i].firstLine) return false;
    return true;
}

}  // namespace

CPastYearsList::CPastYearsList(QWidget* parent) : QWidget(parent), list_(new QListWidget(this)), empty_(new QLabel(this)) {
    setObjectName(QStringLiteral("pastYears"));
    list_->setObjectName(QStringLiteral("pastYearsList"));
    list_->setAccessibleName(OverviewText(strings::kPastYearsName));
    list_->setWordWrap(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setSpacing(3);
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    empty_->setMargin(6);
    empty_->setText(OverviewText(strings::kPastYearsNone));
    empty_->setAccessibleName(OverviewText(strings::kPastYearsName));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_, 1);
    layout->addWidget(empty_, 1);
    // Starts in the state SetEntries gives for an empty list: the note showing, the list hidden.
    list_->hide();
    setFocusProxy(list_);
    auto choose = [this](QListWidgetItem* item) {
        const int row = list_->row(item);
        if (row >= 0 && row < static_cast<int>(entries_.size())) emit dayChosen(entries_[static_cast<std::size_t>(row)].date);
    };
    connect(list_, &QListWidget::itemClicked, this, choose);
    connect(list_, &QListWidget::itemActivated, this, choose);
}

void CPastYearsList::SetEntries(const DayDate& day, std::vector<PastYearEntry> entries) {
    // Returning early leaves the scroll position and selection alone. filled_ lets the first call
    // through even when its day and entries equal the initial values.
    if (filled_ && day == day_ && SameEntries(entries, entries_)) return;
    filled_ = true;
    day_ = day;
    entries_ = std::move(entries);
    list_->clear();
    for (const PastYearEntry& entry : entries_) {
        // Passing the list as parent appends the item and gives the list ownership; clear()
        // deletes it later.
        auto* item = new QListWidgetItem(list_);
        item->setText(FormatLongDate(entry.date) + QLatin1Char('\n') + QString::fromStdU16String(entry.firstLine));
        item->setToolTip(QString::fromStdU16String(entry.firstLine));
    }
    list_->setVisible(!entries_.empty());
    empty_->setVisible(entries_.empty());
}

}  // namespace veldrin
