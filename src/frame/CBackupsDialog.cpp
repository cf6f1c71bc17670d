/*
 * Shows one row per backup and reports which one the user picked and for what. The constructor
 * builds the controls, fills the list and sets the buttons. A button click or an activated row
 * then goes through Choose, which stores the choice and accepts the dialog, and the caller reads
 * the result afterwards. Rows are added in the order of backups_ and are not sorted, so a row's
 * index is also its entry's index; the lookups rely on this.
 */
#include "frame/CBackupsDialog.h"

#include "frame/DialogFont.h"
#include "model/Log.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "view/QtDesktop.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace veldrin {
namespace {

// The order must match the header labels and the texts of each row; kColumnCount comes last so
// that it counts the columns.
enum Column { kDateColumn, kSizeColumn, kDaysColumn, kColumnCount };
constexpr int kVisibleRows = 10;  // as many as are kept per diary

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

// The name may carry a path; only its last part is shown.
QString ShownFileName(const std::u16string& diaryName) {
    return QFileInfo(QString::fromStdU16String(diaryName)).fileName();
}

}  // namespace

// QDateTime turns the seconds since the epoch into local time. The locale's short date may have a
// two-digit year, so its format is widened before use.
QString BackupDateText(std::time_t made) {
    const QLocale locale;
    const QDateTime when = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(made));
    const QString date = when.date().toString(QtDesktop::FourDigitYearFormat(locale.dateFormat(QLocale::ShortFormat)));
    return date + QLatin1Char(' ') + locale.toString(when.time(), QLocale::ShortFormat);
}

// One decimal, in steps of 1024: 1536 bytes give "1.5 kB" in an English locale.
QString BackupSizeText(std::uint64_t bytes) {
    return QLocale().formattedDataSize(static_cast<qint64>(bytes), 1, QLocale::DataSizeTraditionalFormat);
}

// A negative count marks a backup that could not be read; 0 is an ordinary count and is shown as a
// number.
QString BackupDaysText(int days) { return days < 0 ? Text(strings::kBackupsUnreadable) : QLocale().toString(days); }

CBackupsDialog::CBackupsDialog(std::vector<DiaryBackupEntry> backups, const std::u16string& diaryName,
                               const QString& folder, QWidget* owner)
    : QDialog(owner), backups_(std::move(backups)) {
    LogDebug("CBackupsDialog::OnInitDialog");
    setWindowTitle(Text(strings::kBackupsCaption));
    setFont(DialogFont());
    // The controls must exist first: selecting a row in FillList already triggers UpdateButtons
    // through the list's signal. The last call covers the empty list, where no row is ever
    // selected.
    CreateControls(diaryName, folder);
    FillList();
    UpdateButtons();
}

void CBackupsDialog::CreateControls(const std::u16string& diaryName, const QString& folder) {
    auto* layout = new QVBoxLayout(this);
    notice_ = new QLabel(this);
    notice_->setWordWrap(true);
    // An unsaved diary is told apart first, since its list may well be empty too and the reason
    // shown would then be the wrong one.
    if (diaryName.empty()) notice_->setText(Text(strings::kBackupsNeverSaved));
    else if (backups_.empty()) notice_->setText(Text(strings::kBackupsNone));
    else notice_->setText(Text(strings::kBackupsOfDiary).arg(ShownFileName(diaryName)));
    layout->addWidget(notice_);

    list_ = new QTreeWidget(this);
    list_->setColumnCount(kColumnCount);
    list_->setHeaderLabels({Text(strings::kBackupsDateColumn), Text(strings::kBackupsSizeColumn),
                            Text(strings::kBackupsDaysColumn)});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(kDateColumn, QHeaderView::Stretch);
    list_->setVisible(!backups_.empty());
    notice_->setBuddy(list_);
    connect(list_, &QTreeWidget::currentItemChanged, this, &CBackupsDialog::UpdateButtons);
    // Activating a row does not pass through the buttons, so it also reaches rows for which they
    // are disabled; Choose checks the row again.
    connect(list_, &QTreeWidget::itemActivated, this, [this] { Choose(Choice::OpenReadOnly); });
    layout->addWidget(list_, 1);

    auto* kept = new QLabel(Text(strings::kBackupsFolder).arg(folder), this);
    kept->setWordWrap(true);
    kept->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(kept);

    auto* buttons = new QDialogButtonBox(this);
    open_ = buttons->addButton(Text(strings::kBackupsOpenButton), QDialogButtonBox::AcceptRole);
    restore_ = buttons->addButton(Text(strings::kBackupsRestoreButton), QDialogButtonBox::ActionRole);
    close_ = buttons->addButton(Text(strings::kBackupsCloseButton), QDialogButtonBox::RejectRole);
    // Each button is connected by itself, as the box's accepted signal would not tell opening from
    // restoring.
    connect(open_, &QPushButton::clicked, this, [this] { Choose(Choice::OpenReadOnly); });
    connect(restore_, &QPushButton::clicked, this, [this] { Choose(Choice::Restore); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CBackupsDialog::FillList() {
    for (const DiaryBackupEntry& backup : backups_) {
        auto* item = new QTreeWidgetItem(list_, {BackupDateText(backup.made), BackupSizeText(backup.bytes),
                                                 BackupDaysText(backup.days)});
        item->setTextAlignment(kSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(kDaysColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(kDateColumn, QFile::decodeName(QByteArray::fromStdString(backup.path)));
    }
    // Starts at the size column because the date column stretches over the remaining width.
    for (int column = kSizeColumn; column < kColumnCount; ++column) list_->resizeColumnToContents(column);
    if (!backups_.empty()) {
        list_->setCurrentItem(list_->topLevelItem(0));
        // Three backups get a height of three rows, 25 get ten and a scroll bar. Row 0 can stand
        // for all of them as the row heights are uniform, and the frame counts at top and bottom.
        const int rows = std::min<int>(kVisibleRows, static_cast<int>(backups_.size()));
        const int rowHeight = list_->sizeHintForRow(0);
        list_->setMinimumHeight(list_->header()->sizeHint().height() + rows * rowHeight + 2 * list_->frameWidth());
        list_->setFocus();
    }
}

// Gives -1 when no row is current, so callers must test it before indexing backups_.
int CBackupsDialog::CurrentIndex() const {
    QTreeWidgetItem* item = list_->currentItem();
    return item != nullptr ? list_->indexOfTopLevelItem(item) : -1;
}

// A backup that cannot be read as a diary can be neither shown nor restored.
void CBackupsDialog::UpdateButtons() {
    const int index = CurrentIndex();
    const bool usable = index >= 0 && backups_[static_cast<std::size_t>(index)].days >= 0;
    open_->setEnabled(usable);
    restore_->setEnabled(usable);
    // Enter opens the chosen backup; with nothing listed it closes the dialog.
    open_->setDefault(!backups_.empty());
    close_->setDefault(backups_.empty());
}

void CBackupsDialog::Choose(Choice choice) {
    const int index = CurrentIndex();
    // Without a readable backup the dialog stays open and chosen_ keeps its value.
    if (index < 0 || backups_[static_cast<std::size_t>(index)].days < 0) return;
    chosen_ = choice;
    accept();
}

// Reads the row from the list, which keeps its current item after closing, so the dialog must
// still exist when this is called.
std::string CBackupsDialog::ChosenBackup() const {
    const int index = CurrentIndex();
    if (chosen_ == Choice::None || index < 0) return {};
    return backups_[static_cast<std::size_t>(index)].path;
}

}  // namespace veldrin
