/*
 * Puts the program's questions and messages on screen as modal Qt boxes and dialogs, and turns
 * what the user did into plain answers. Closing or cancelling comes back as the declining answer
 * or as no value, so callers need no knowledge of Qt. The diary dialogs share one path that builds
 * the dialog, runs it and converts the chosen name back to the bytes the file has on disk. The
 * list of days with both versions is the exception to the modal pattern: it is created on first
 * need, kept and refilled by later calls.
 */
#include "frame/QtPrompts.h"

#include "frame/CBothVersionsList.h"
#include "frame/CPasswordDialog.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "model/Log.h"
#include "text/Utf.h"
#include "view/StartFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>

#include <dirent.h>

namespace veldrin {
namespace {

// The dialog adds this to a name typed without a suffix, so "trip" comes back as "trip.dry".
constexpr const char* kDiarySuffix = "dry";

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

// Only the words are replaced: the button stays a standard one, so exec() still returns its value
// and the callers can compare with QMessageBox::Yes and the like.
void AddButton(QMessageBox& box, QMessageBox::StandardButton button, int textId) {
    box.addButton(button)->setText(Text(textId));
}

// The bytes of the one entry of folder (bytes ending in '/') whose name Qt shows as shown; shown as
// UTF-8 when there is none or more than one.
std::string EntryShownAs(const std::string& folder, const QString& shown) {
    std::string match = shown.toStdString();
    // The folder is empty for the first part of a relative path, which is looked up in the working
    // directory.
    DIR* entries = opendir(folder.empty() ? "." : folder.c_str());
    if (entries == nullptr) return match;
    int matches = 0;
    while (const dirent* entry = readdir(entries)) {
        // Compared after decoding, because different bytes can be shown alike: bytes that cannot
        // be decoded all turn into the replacement character.
        if (QFile::decodeName(entry->d_name) != shown) continue;
        match = entry->d_name;
        ++matches;
    }
    closedir(entries);
    // A later match has overwritten an earlier one, so match counts only when it was the sole one.
    // With two names shown alike there is no telling which was chosen, and the shown text is used
    // instead.
    return matches == 1 ? match : shown.toStdString();
}

}  // namespace

QtPrompts::QtPrompts(QWidget* owner) : owner_(owner) {}

SaveChangesAnswer QtPrompts::AskSaveChanges() {
    QMessageBox box(QMessageBox::Information, Text(strings::kQuestionCaption), Text(strings::kSaveQuestion),
                    QMessageBox::NoButton, owner_);
    AddButton(box, QMessageBox::Yes, strings::kYesButton);
    AddButton(box, QMessageBox::No, strings::kNoButton);
    AddButton(box, QMessageBox::Cancel, strings::kCancelButton);
    box.setDefaultButton(QMessageBox::Yes);
    // Esc and the window's close button count as Cancel, so dismissing the question neither saves
    // nor discards the changes.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes: return SaveChangesAnswer::Yes;
    case QMessageBox::No: return SaveChangesAnswer::No;
    default: return SaveChangesAnswer::Cancel;
    }
}

void QtPrompts::ShowError(int textId) { ShowMessage(textId, strings::kErrorCaption, QMessageBox::Critical); }

void QtPrompts::ShowInformation(int textId) {
    ShowMessage(textId, strings::kInformationCaption, QMessageBox::Information);
}

void QtPrompts::ShowMessage(int textId, int captionId, QMessageBox::Icon icon) {
    ShowMessageText(Text(textId), captionId, icon);
}

void QtPrompts::ShowMessageText(const QString& text, int captionId, QMessageBox::Icon icon) {
    QMessageBox box(icon, Text(captionId), text, QMessageBox::NoButton, owner_);
    // Lets the user select and copy the message, for instance the byte positions of a damaged
    // file.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    AddButton(box, QMessageBox::Ok, strings::kOkButton);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

std::optional<std::u16string> QtPrompts::AskOpenPath(const std::u16string& currentDiary) {
    return AskPath(QFileDialog::AcceptOpen, currentDiary);
}

std::optional<std::u16string> QtPrompts::AskSavePath(const std::u16string& currentDiary) {
    return AskPath(QFileDialog::AcceptSave, currentDiary);
}

bool QtPrompts::AskRestoreRecovery(const std::u16string& changesTime) {
    const QString text = Text(strings::kRestoreRecoveryQuestion).arg(QString::fromStdU16String(changesTime));
    QMessageBox box(QMessageBox::Question, Text(strings::kQuestionCaption), text, QMessageBox::NoButton, owner_);
    AddButton(box, QMessageBox::Yes, strings::kYesButton);
    AddButton(box, QMessageBox::No, strings::kNoButton);
    box.setDefaultButton(QMessageBox::Yes);
    // Dismissing the box declines the restore, while Enter accepts it through the default button.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::u16string> QtPrompts::AskExportPath(const std::u16string& suggestedPath, int filterTextId,
                                                       const std::string& suffix) {
    LogDebug("QtPrompts::AskExportPath");
    // The active window may itself be a dialog; as the parent it keeps the file dialog above it.
    // owner_ serves when no window of the program is active.
    QWidget* active = QApplication::activeWindow();
    QFileDialog dialog(active != nullptr ? active : owner_);
    dialog.setWindowTitle(Text(strings::kExportDialogCaption));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(Text(filterTextId));
    dialog.setDefaultSuffix(QString::fromStdString(suffix));
    dialog.setSizeGripEnabled(true);
    const QFileInfo suggested(QString::fromStdU16String(suggestedPath));
    // The path is split between folder and name, as the dialog takes them separately; absolutePath
    // also resolves a relative suggestion.
    dialog.setDirectory(suggested.absolutePath());
    dialog.selectFile(suggested.fileName());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
    return files.first().toStdU16String();
}

ChangedOnDiskAnswer QtPrompts::AskChangedOnDisk() {
    QMessageBox box(QMessageBox::Warning, Text(strings::kQuestionCaption), Text(strings::kChangedOnDiskQuestion),
                    QMessageBox::NoButton, owner_);
    // Buttons added by text and role have no standard value for exec() to return, so the answer is
    // found by comparing clickedButton() with the pointers kept here.
    QPushButton* merge = box.addButton(Text(strings::kMergeButton), QMessageBox::AcceptRole);
    QPushButton* saveAs = box.addButton(Text(strings::kSaveAsButton), QMessageBox::ActionRole);
    QPushButton* overwrite = box.addButton(Text(strings::kOverwriteButton), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(Text(strings::kCancelButton), QMessageBox::RejectRole);
    box.setDefaultButton(merge);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == merge) return ChangedOnDiskAnswer::Merge;
    if (box.clickedButton() == saveAs) return ChangedOnDiskAnswer::SaveAs;
    if (box.clickedButton() == overwrite) return ChangedOnDiskAnswer::Overwrite;
    // Reached by the Cancel button and by Esc, which the escape button maps to it.
    return ChangedOnDiskAnswer::Cancel;
}

bool QtPrompts::AskMergeConflictCopy(const std::u16string& copyName, const std::u16string& savedTime) {
    // Both values go into one arg call, which fills the marks in a single pass. With two chained
    // calls, a copy named "50%2.dry" would have its own "%2" replaced by the time.
    const QString text = Text(strings::kConflictCopyQuestion)
                             .arg(QString::fromStdU16String(copyName), QString::fromStdU16String(savedTime));
    QMessageBox box(QMessageBox::Question, Text(strings::kQuestionCaption), text, QMessageBox::NoButton, owner_);
    QPushButton* merge = box.addButton(Text(strings::kMergeButton), QMessageBox::AcceptRole);
    QPushButton* later = box.addButton(Text(strings::kNotNowButton), QMessageBox::RejectRole);
    box.setDefaultButton(merge);
    box.setEscapeButton(later);
    box.exec();
    return box.clickedButton() == merge;
}

std::optional<std::u16string> QtPrompts::AskMergePath(const std::u16string& currentDiary) {
    return AskPath(QFileDialog::AcceptOpen, currentDiary, strings::kMergeDiaryDialogTitle);
}

void QtPrompts::ShowInformationText(const std::u16string& text) {
    QMessageBox box(QMessageBox::Information, Text(strings::kInformationCaption), QString::fromStdU16String(text),
                    QMessageBox::NoButton, owner_);
    AddButton(box, QMessageBox::Ok, strings::kOkButton);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

void QtPrompts::ShowBothVersions(const std::vector<DayDate>& days, std::function<void(const DayDate&)> goTo) {
    // Read before the list may be created below, so it is false only on the call that creates it.
    const bool placed = bothVersions_;
    if (!bothVersions_) {
        // Without a list on screen there is nothing to close, so none is created for an empty set
        // of days.
        if (days.empty()) return;
        bothVersions_ = new CBothVersionsList(owner_);
    }
    bothVersions_->ShowDays(days, std::move(goTo));
    // Beside the text, at the window's right edge, where it covers the least of the days it lists.
    if (!placed && owner_ != nullptr && bothVersions_->isVisible()) {
        // For an owner 1000 by 800 at (100, 50) the corner is (1100, 250). A list 300 wide then
        // goes to x = 1100 - 300 - 50 = 750, a twentieth of the owner's width in from the right
        // edge.
        const QPoint corner = owner_->mapToGlobal(QPoint(owner_->width(), owner_->height() / 4));
        bothVersions_->move(corner.x() - bothVersions_->frameGeometry().width() - owner_->width() / 20, corner.y());
    }
}

std::optional<std::u16string> QtPrompts::AskPath(QFileDialog::AcceptMode mode, const std::u16string& currentDiary,
                                                 int titleId) {
    LogDebug("QtPrompts::AskPath");
    QWidget* active = QApplication::activeWindow();
    const std::unique_ptr<QFileDialog> dialog = MakeDiaryFileDialog(active != nullptr ? active : owner_, mode);
    // A titleId of 0 keeps the dialog's default title.
    if (titleId != 0) dialog->setWindowTitle(Text(titleId));
    dialog->setDirectory(StartFolder(currentDiary));
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
    // The dialog's text may not name the file exactly when its name has undecodable bytes, so it
    // is not returned as it is.
    return FileNameFromDialog(files.first());
}

QWidget* QtPrompts::DialogOwner() const {
    QWidget* active = QApplication::activeWindow();
    return active != nullptr ? active : owner_;
}

std::optional<SecretBytes> QtPrompts::AskPassword(const std::u16string& diaryName, int promptId) {
    const QString prompt = Text(promptId).arg(QString::fromStdU16String(diaryName));
    CPasswordDialog dialog(CPasswordDialog::Mode::Enter, Text(strings::kPasswordCaption), prompt, DialogOwner());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The password is taken only after the dialog was accepted; a cancelled one gives no value,
    // which callers can tell from any typed password.
    return dialog.TakePassword();
}

std::optional<SecretBytes> QtPrompts::AskNewPassword(int captionId) {
    CPasswordDialog dialog(CPasswordDialog::Mode::New, Text(captionId), Text(strings::kNewPasswordNote), DialogOwner());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.TakePassword();
}

void QtPrompts::ShowFileDamaged(const std::u16string& where) {
    ShowMessageText(Text(strings::kFileDamaged).arg(QString::fromStdU16String(where)), strings::kErrorCaption,
                    QMessageBox::Critical);
}

bool QtPrompts::AskExportUnencrypted() {
    QMessageBox box(QMessageBox::Warning, Text(strings::kQuestionCaption), Text(strings::kExportUnencryptedWarning),
                    QMessageBox::NoButton, owner_);
    AddButton(box, QMessageBox::Yes, strings::kYesButton);
    AddButton(box, QMessageBox::No, strings::kNoButton);
    // Both Enter and Esc mean No here, unlike in the other Yes and No boxes, so the words leave
    // the encrypted diary only by a deliberate Yes.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtPrompts::ShowBusy(bool busy) {
    // Qt keeps override cursors on a stack, so each call with true needs exactly one with false,
    // or the wait pointer stays.
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

std::u16string QtPrompts::FileNameFromDialog(const QString& chosen) {
    std::string path;
    const QStringList parts = chosen.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // An absolute path splits into an empty first part, and the slash added before the second
        // restores its start.
        if (i > 0) path += '/';
        const QString& part = parts[i];
        path += part.contains(QChar::ReplacementCharacter) ? EntryShownAs(path, part) : part.toStdString();
    }
    return FileNameFromBytes(path);
}

// Never the working directory, which for a program started from a terminal is wherever that happened to be.
QString QtPrompts::StartFolder(const std::u16string& currentDiary) { return StartFolderFor(currentDiary); }

// No title of our own: the system's default applies. Qt's dialogs have no read-only box to
// hide, and the save dialog asks before overwriting as long as DontConfirmOverwrite stays off.
std::unique_ptr<QFileDialog> QtPrompts::MakeDiaryFileDialog(QWidget* parent, QFileDialog::AcceptMode mode) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setAcceptMode(mode);
    // Opening accepts only a file that exists, while saving must also accept a new name.
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setNameFilter(Text(strings::kDiaryFileFilter));
    dialog->setDefaultSuffix(kDiarySuffix);
    dialog->setSizeGripEnabled(true);
    return dialog;
}

}  // namespace veldrin
