// File > Backups: the open diary's backups with their date, size and number of days; one of them is
// opened read-only or restored as a new file.
#pragma once

#include "storage/BackupList.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace veldrin {

class CBackupsDialog : public QDialog {
    Q_OBJECT

public:
    enum class Choice { None, OpenReadOnly, Restore };

    // diaryName is the open diary's file (empty when it was never saved); folder is where backups are kept.
    CBackupsDialog(std::vector<DiaryBackupEntry> backups, const std::u16string& diaryName, const QString& folder,
                   QWidget* owner = nullptr);

    Choice Chosen() const { return chosen_; }
    // The backup chosen; empty for Choice::None.
    std::string ChosenBackup() const;

    QTreeWidget& List() const { return *list_; }
    QLabel& Notice() const { return *notice_; }
    QPushButton& OpenButton() const { return *open_; }
    QPushButton& RestoreButton() const { return *restore_; }
    QPushButton& CloseButton() const { return *close_; }

private:
    void CreateControls(const std::u16string& diaryName, const QString& folder);
    void FillList();
    void UpdateButtons();
    void Choose(Choice choice);
    int CurrentIndex() const;

    std::vector<DiaryBackupEntry> backups_;
    Choice chosen_ = Choice::None;
    QTreeWidget* list_ = nullptr;
    QLabel* notice_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* restore_ = nullptr;
    QPushButton* close_ = nullptr;
};

// The texts of one backup's row: its date and time, its size and its days, in the user's locale.
QString BackupDateText(std::time_t made);
QString BackupSizeText(std::uint64_t bytes);
QString BackupDaysText(int days);

}  // namespace veldrin
