// What the file flows ask the user and tell them: the frame's message boxes and file dialogs behind one
// small interface, so that tests can answer in the user's place.
#pragma once

#include "encryption/SecretBytes.h"
#include "model/DayDate.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veldrin {

enum class SaveChangesAnswer { Yes, No, Cancel };
enum class ChangedOnDiskAnswer { Merge, SaveAs, Overwrite, Cancel };

class Prompts {
public:
    virtual ~Prompts() = default;

    // "Current file was modified. Save it?" with Yes, No and Cancel.
    virtual SaveChangesAnswer AskSaveChanges() = 0;
    // The text of string textId, captioned "Error", with the error icon and OK.
    virtual void ShowError(int textId) = 0;
    // The text of string textId, captioned "Information", with the information icon and OK.
    virtual void ShowInformation(int textId) = 0;
    // The diary chosen in the open dialog; nothing when the dialog was cancelled. The dialog starts beside
    // currentDiary (empty for a diary without a file).
    virtual std::optional<std::u16string> AskOpenPath(const std::u16string& currentDiary) = 0;
    // The diary chosen in the save dialog, which asks before overwriting; nothing when cancelled.
    virtual std::optional<std::u16string> AskSavePath(const std::u16string& currentDiary) = 0;
    // "Veldrin was not closed properly. Restore the unsaved changes from <changesTime>?" with Yes and No;
    // true for Yes.
    virtual bool AskRestoreRecovery(const std::u16string& changesTime) = 0;
    // The file chosen in the save dialog for an export, which asks before overwriting; nothing when
    // cancelled. The dialog offers suggestedPath, filters with the text of filterTextId and appends suffix
    // to a name typed without one.
    virtual std::optional<std::u16string> AskExportPath(const std::u16string& suggestedPath, int filterTextId,
                                                        const std::string& suffix) = 0;

    // Encrypted diaries. The password of the diary named diaryName, asked with the text of promptId ("%1"
    // the diary's name) in a field that shows no characters; nothing when cancelled. UTF-8, composed (NFC).
    virtual std::optional<SecretBytes> AskPassword(const std::u16string& diaryName, int promptId) = 0;
    // A new password, typed twice, with a hint of its strength, in a dialog captioned with captionId;
    // nothing when cancelled.
    virtual std::optional<SecretBytes> AskNewPassword(int captionId) = 0;
    // "The file is damaged: <where>", captioned "Error", with the error icon and OK.
    virtual void ShowFileDamaged(const std::u16string& where) = 0;
    // Before an export writes an encrypted diary's words to a file that needs no password; true to go on.
    virtual bool AskExportUnencrypted() = 0;
    // True while a key is derived (about half a second): the pointer shows that the program works.
    virtual void ShowBusy(bool busy) = 0;

    // The questions and lists of a diary kept on several computers. Each has the answer of a user who
    // declines (Cancel, Not now, no file, nothing shown) unless a prompt overrides it.

    // The diary file was changed on disk by another program: "Merge" (the default), "Save As...",
    // "Overwrite" or "Cancel".
    virtual ChangedOnDiskAnswer AskChangedOnDisk() { return ChangedOnDiskAnswer::Cancel; }
    // A sync tool's conflict copy lies beside the diary: "Merge" or "Not now"; true for Merge.
    virtual bool AskMergeConflictCopy(const std::u16string& copyName, const std::u16string& savedTime);
    // The diary chosen in the open dialog of File > "Merge diary..."; nothing when cancelled.
    virtual std::optional<std::u16string> AskMergePath(const std::u16string& currentDiary);
    // A text of its own (a string with its values filled in), captioned "Information".
    virtual void ShowInformationText(const std::u16string& text);
    // The days that kept both versions after a merge, in a list beside the window that stays open;
    // choosing one calls goTo with its date. A new list replaces the one shown; an empty one closes it.
    virtual void ShowBothVersions(const std::vector<DayDate>& days, std::function<void(const DayDate&)> goTo);
};

// Tells the user about a diary written by another version of the program: an older one (version 0 or
// less, no version stored) or a newer one (2 or more). A diary of this version gets no notice.
void ShowVersionNotice(Prompts& prompts, int version);

}  // namespace veldrin
