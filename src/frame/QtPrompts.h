// The prompts of the main window: message boxes owned by the frame and the system's file dialogs for
// diaries, with the program's texts in the user's language.
#pragma once

#include "frame/Prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

#include <memory>

class QWidget;

namespace veldrin {

class CBothVersionsList;

class QtPrompts final : public Prompts {
public:
    // owner is the frame window: it owns every message box, and the file dialogs when no window is active.
    explicit QtPrompts(QWidget* owner);

    SaveChangesAnswer AskSaveChanges() override;
    void ShowError(int textId) override;
    void ShowInformation(int textId) override;
    std::optional<std::u16string> AskOpenPath(const std::u16string& currentDiary) override;
    std::optional<std::u16string> AskSavePath(const std::u16string& currentDiary) override;
    bool AskRestoreRecovery(const std::u16string& changesTime) override;
    std::optional<std::u16string> AskExportPath(const std::u16string& suggestedPath, int filterTextId,
                                                const std::string& suffix) override;
    std::optional<SecretBytes> AskPassword(const std::u16string& diaryName, int promptId) override;
    std::optional<SecretBytes> AskNewPassword(int captionId) override;
    void ShowFileDamaged(const std::u16string& where) override;
    bool AskExportUnencrypted() override;
    void ShowBusy(bool busy) override;
    ChangedOnDiskAnswer AskChangedOnDisk() override;
    bool AskMergeConflictCopy(const std::u16string& copyName, const std::u16string& savedTime) override;
    std::optional<std::u16string> AskMergePath(const std::u16string& currentDiary) override;
    void ShowInformationText(const std::u16string& text) override;
    void ShowBothVersions(const std::vector<DayDate>& days, std::function<void(const DayDate&)> goTo) override;

    // The open (AcceptOpen) or save (AcceptSave) dialog for diaries, set up but not shown.
    static std::unique_ptr<QFileDialog> MakeDiaryFileDialog(QWidget* parent, QFileDialog::AcceptMode mode);
    // The folder a file dialog starts in: the current diary's, else the user's documents, else home.
    static QString StartFolder(const std::u16string& currentDiary);
    // The file a dialog's choice names, byte for byte. Qt turns the bytes of a folder name that is not
    // UTF-8 (the folder the program started in, say) into replacement characters, which name no file:
    // such a part of the path takes the bytes of the one entry of its folder that Qt shows that way.
    static std::u16string FileNameFromDialog(const QString& chosen);

private:
    void ShowMessage(int textId, int captionId, QMessageBox::Icon icon);
    void ShowMessageText(const QString& text, int captionId, QMessageBox::Icon icon);
    // The window that owns a dialog: the active one, else the frame.
    QWidget* DialogOwner() const;
    std::optional<std::u16string> AskPath(QFileDialog::AcceptMode mode, const std::u16string& currentDiary,
                                          int titleId = 0);

    QWidget* owner_;
    QPointer<CBothVersionsList> bothVersions_;
};

}  // namespace veldrin
