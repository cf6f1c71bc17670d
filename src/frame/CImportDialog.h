// The "Import" dialog: which program's diary, where it is, and a preview of what it holds (how many days,
// the first and last, the days this diary already has text on) before anything is merged. The source is
// read on a thread of its own, with a progress bar and Cancel once it takes a while; the open diary is
// only looked at.
#pragma once

#include "import/DiaryImport.h"
#include "import/ImportProgress.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;

namespace veldrin {

class DiaryModel;

class CImportDialog : public QDialog {
    Q_OBJECT

public:
    // A reading shows its progress bar once it has taken this long.
    static constexpr int kProgressShownAfterMs = 400;

    // openDiary is only read, for the days the preview counts; it must outlive the dialog.
    CImportDialog(const DiaryModel& openDiary, ImportOptions options, QWidget* owner = nullptr);
    // A reading still running is cancelled and waited for.
    ~CImportDialog() override;

    // Reads the source in the list's format; the preview shows the result once readingFinished comes.
    void ReadSource();
    bool IsReading() const { return reading_.joinable(); }

    // After Import: the diary read, and the name of its source for the days that keep both texts.
    std::unique_ptr<DiaryModel> TakeImported();
    const std::u16string& SourceLabel() const { return label_; }
    ImportFormat Format() const;

    QComboBox& FormatList() const { return *formats_; }
    QLineEdit& SourceEdit() const { return *source_; }
    QPushButton& BrowseButton() const { return *browse_; }
    QLabel& PreviewText() const { return *preview_; }
    QPushButton& ImportButton() const { return *import_; }
    // The progress bar of the reading under way; null while none is.
    QProgressDialog* Progress() const { return progress_; }

    void reject() override;

signals:
    void readingFinished();

private:
    void CreateControls();
    void Browse(bool folder);
    void OnFormatChanged();
    void OnSourceEdited();
    void PollReading();
    void FinishReading();
    void ShowOutcome();
    bool CanImport() const;
    void CancelReading();
    QString PreviewOf(const DiaryModel& imported) const;
    QString NotesText() const;

    const DiaryModel& openDiary_;
    const ImportOptions options_;
    QComboBox* formats_ = nullptr;
    QLineEdit* source_ = nullptr;
    QPushButton* browse_ = nullptr;
    QLabel* preview_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressDialog* progress_ = nullptr;
    QTimer poll_;
    QPointer<QWidget> focusBeforeReading_;

    // The reading: its thread writes outcome_ and then sets done_; the dialog reads outcome_ only after.
    std::thread reading_;
    std::unique_ptr<ImportProgress> readingProgress_;
    ImportOutcome outcome_;
    std::atomic<bool> done_{false};
    QString readSource_;         // what was read last, with readFormat_
    int readFormat_ = -1;
    std::u16string label_;
};

}  // namespace veldrin
