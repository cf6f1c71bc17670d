/*
 * Lists the installed dictionaries with check boxes and returns the tags of the ticked ones. Row n
 * of list_ belongs to tags_[n], and Picked relies on that, so the list must not be sorted or have
 * rows removed on its own. A change of a tick runs UpdateOk, which asks Picked whether anything is
 * left.
 */
#include "frame/CSpellingLanguagesDialog.h"

#include "text/ResourceString.h"
#include "text/StringIds.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace veldrin {
namespace {

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

}  // namespace

QString CSpellingLanguagesDialog::LanguageName(const std::string& tag) {
    const QLocale locale(QString::fromStdString(tag));
    const QString language = locale.nativeLanguageName();
    // QLocale falls back to the C locale for a tag it does not know, so that result means there is
    // no name to show.
    if (locale.language() == QLocale::C || language.isEmpty()) return QString::fromStdString(tag);
    const QString territory = locale.nativeTerritoryName();
    return territory.isEmpty() ? language : Text(strings::kSpellingLanguageName).arg(language, territory);
}

CSpellingLanguagesDialog::CSpellingLanguagesDialog(const std::vector<std::string>& installed,
                                                   const std::vector<std::string>& picked, QWidget* owner)
    : QDialog(owner), tags_(installed) {
    setWindowTitle(Text(strings::kSpellingLanguagesCaption));
    auto* layout = new QVBoxLayout(this);
    // Without dictionaries the dialog shows only this message and the buttons; the list is hidden
    // and OK stays disabled.
    auto* hint = new QLabel(Text(installed.empty() ? strings::kSpellingNoDictionaries : strings::kSpellingLanguagesHint), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    list_ = new QListWidget(this);
    for (const std::string& tag : tags_) {
        auto* item = new QListWidgetItem(LanguageName(tag), list_);
        item->setToolTip(QString::fromStdString(tag));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // A picked tag that is not installed gets no row, so it is missing from what Picked
        // returns.
        const bool ticked = std::find(picked.begin(), picked.end(), tag) != picked.end();
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    list_->setVisible(!tags_.empty());
    if (!tags_.empty()) list_->setCurrentRow(0);
    layout->addWidget(list_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(Text(strings::kOkButton));
    buttons_->button(QDialogButtonBox::Cancel)->setText(Text(strings::kCancelButton));
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the rows are filled, so setting the first ticks does not run UpdateOk; the
    // call at the end sets the starting state once.
    connect(list_, &QListWidget::itemChanged, this, &CSpellingLanguagesDialog::UpdateOk);
    // Room for the usual handful of dictionaries without scrolling.
    if (list_->count() > 0) {
        // Height for at least 4 and at most 10 rows: 2 dictionaries get room for 4, and 25 get
        // room for 10 and scroll.
        list_->setMinimumHeight(list_->sizeHintForRow(0) * std::clamp(list_->count(), 4, 10) + 2 * list_->frameWidth());
        list_->setMinimumWidth(list_->sizeHintForColumn(0) + 4 * list_->frameWidth() + 24);
    }
    UpdateOk();
}

std::vector<std::string> CSpellingLanguagesDialog::Picked() const {
    std::vector<std::string> picked;
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->checkState() == Qt::Checked) picked.push_back(tags_[static_cast<std::size_t>(row)]);
    return picked;
}

// Unticking the last language disables OK, so the dialog cannot be accepted through it with an
// empty choice.
void CSpellingLanguagesDialog::UpdateOk() { buttons_->button(QDialogButtonBox::Ok)->setEnabled(!Picked().empty()); }

}  // namespace veldrin
