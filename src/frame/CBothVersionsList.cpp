/*
 * A non-modal window that lists days and hands the chosen one to a callback. ShowDays replaces the
 * days, the callback and the rows together, so row n stands for days_[n]. The button and a double
 * click both lead to GoToChosenDay, which leaves the window open for the next day.
 */
#include "frame/CBothVersionsList.h"

#include "frame/DialogFont.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "view/QtDesktop.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace veldrin {
namespace {

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

}  // namespace

CBothVersionsList::CBothVersionsList(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("both-versions"));
    setWindowTitle(Text(strings::kBothVersionsCaption));
    setFont(DialogFont());
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(Text(strings::kBothVersionsText), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    list_ = new QListWidget(this);
    layout->addWidget(list_, 1);
    auto* buttons = new QDialogButtonBox(this);
    goTo_ = buttons->addButton(Text(strings::kGoToDayButton), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(Text(strings::kCloseButton), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    goTo_->setDefault(true);
    connect(goTo_, &QPushButton::clicked, this, &CBothVersionsList::GoToChosenDay);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Enter goes to the default button; a double click is the mouse's way.
    connect(list_, &QListWidget::itemDoubleClicked, this, &CBothVersionsList::GoToChosenDay);
    // The row is -1 when nothing is current, which disables the button.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { goTo_->setEnabled(row >= 0); });
}

QString CBothVersionsList::DayText(const DayDate& date) {
    const CalendarDate day = CalendarDateOf(date);
    const QDate qdate(day.year, day.month, day.day);
    const QLocale locale = QLocale::system();
    return locale.toString(qdate, QStringLiteral("dddd")) + QStringLiteral(", ") +
           locale.toString(qdate, QtDesktop::FourDigitYearFormat(locale.dateFormat(QLocale::ShortFormat)));
}

void CBothVersionsList::ShowDays(const std::vector<DayDate>& days, std::function<void(const DayDate&)> goTo) {
    days_ = days;
    onChosen_ = std::move(goTo);
    list_->clear();
    for (const DayDate& date : days_) list_->addItem(DayText(date));
    // With no days left there is nothing to visit, so a window still open from an earlier list is
    // closed.
    if (days_.empty()) {
        close();
        return;
    }
    // Selecting the first day makes the button usable at once; raise brings a window that is
    // already open to the front.
    list_->setCurrentRow(0);
    show();
    raise();
}

void CBothVersionsList::GoToChosenDay() {
    const int row = list_->currentRow();
    // An empty std::function would throw when called, so it is checked along with the row.
    if (row < 0 || row >= static_cast<int>(days_.size()) || !onChosen_) return;
    onChosen_(days_[static_cast<std::size_t>(row)]);
}

}  // namespace veldrin
