// Prompts answered from a script, recording every question and message in the order shown.
#pragma once

#include "frame/Prompts.h"
#include "text/Utf.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veldrin::test {

class FakePrompts final : public Prompts {
public:
    // What the user will answer, taken in order; a prompt without a scripted answer fails the test.
    std::deque<SaveChangesAnswer> saveAnswers;
    std::function<void()> onSaveQuestion;  // runs as the save question is asked
    std::deque<std::optional<std::u16string>> openPaths;
    std::deque<std::optional<std::u16string>> savePaths;
    std::deque<bool> restoreAnswers;
    std::deque<std::optional<std::u16string>> exportPaths;
    // What the last export dialog offered: the suggested file, the filter's text id and the suffix.
    std::u16string exportSuggested;
    int exportFilter = 0;
    std::string exportSuffix;
    // The current diary the last file dialog was asked to start beside.
    std::optional<std::u16string> dialogStartedBeside;
    // Passwords typed into the password dialog, and new passwords into the dialog that asks for one twice;
    // nothing: Cancel.
    std::deque<std::optional<std::string>> passwords;
    std::deque<std::optional<std::string>> newPasswords;
    std::deque<bool> exportUnencryptedAnswers;
    // The diary name and prompt of the last password dialog; how often the wait pointer was shown.
    std::u16string passwordDiary;
    int passwordPrompt = 0;
    int busyShown = 0;
    bool busy = false;

    std::deque<ChangedOnDiskAnswer> changedAnswers;
    std::deque<bool> conflictCopyAnswers;
    std::deque<std::optional<std::u16string>> mergePaths;
    // The last list of days with both versions, and how to go to one of them.
    std::vector<DayDate> bothVersions;
    std::function<void(const DayDate&)> goToBothVersion;

    // "save question", "open dialog", "save dialog", "error <id>", "information <id>",
    // "restore question <time>", "export dialog", "password dialog", "new password dialog <caption id>",
    // "damaged: <where>", "export warning", "changed on disk question", "conflict copy question <name>",
    // "merge dialog", "information text <text>", "both versions <count>".
    std::vector<std::string> shown;

    SaveChangesAnswer AskSaveChanges() override {
        shown.push_back("save question");
        if (onSaveQuestion) onSaveQuestion();
        if (saveAnswers.empty()) {
            ADD_FAILURE() << "unexpected save question";
            return SaveChangesAnswer::Cancel;
        }
        return Take(saveAnswers);
    }
    void ShowError(int textId) override { shown.push_back("error " + std::to_string(textId)); }
    void ShowInformation(int textId) override { shown.push_back("information " + std::to_string(textId)); }
    std::optional<std::u16string> AskOpenPath(const std::u16string& currentDiary) override {
        dialogStartedBeside = currentDiary;
        return AskPath("open dialog", openPaths);
    }
    std::optional<std::u16string> AskSavePath(const std::u16string& currentDiary) override {
        dialogStartedBeside = currentDiary;
        return AskPath("save dialog", savePaths);
    }

    bool AskRestoreRecovery(const std::u16string& changesTime) override {
        shown.push_back("restore question " + Utf16ToUtf8(changesTime));
        if (restoreAnswers.empty()) {
            ADD_FAILURE() << "unexpected restore question";
            return false;
        }
        return Take(restoreAnswers);
    }
    std::optional<std::u16string> AskExportPath(const std::u16string& suggestedPath, int filterTextId,
                                                const std::string& suffix) override {
        exportSuggested = suggestedPath;
        exportFilter = filterTextId;
        exportSuffix = suffix;
        return AskPath("export dialog", exportPaths);
    }

    std::optional<SecretBytes> AskPassword(const std::u16string& diaryName, int promptId) override {
        shown.push_back("password dialog");
        passwordDiary = diaryName;
        passwordPrompt = promptId;
        return Typed(passwords, "password dialog");
    }
    std::optional<SecretBytes> AskNewPassword(int captionId) override {
        shown.push_back("new password dialog " + std::to_string(captionId));
        return Typed(newPasswords, "new password dialog");
    }
    void ShowFileDamaged(const std::u16string& where) override { shown.push_back("damaged: " + Utf16ToUtf8(where)); }
    bool AskExportUnencrypted() override {
        shown.push_back("export warning");
        if (exportUnencryptedAnswers.empty()) {
            ADD_FAILURE() << "unexpected export warning";
            return false;
        }
        return Take(exportUnencryptedAnswers);
    }
    void ShowBusy(bool on) override {
        EXPECT_NE(busy, on) << "the wait pointer is shown and taken back in pairs";
        busy = on;
        busyShown += on;
    }
    ChangedOnDiskAnswer AskChangedOnDisk() override {
        shown.push_back("changed on disk question");
        if (changedAnswers.empty()) {
            ADD_FAILURE() << "unexpected question about the file changed on disk";
            return ChangedOnDiskAnswer::Cancel;
        }
        return Take(changedAnswers);
    }
    bool AskMergeConflictCopy(const std::u16string& copyName, const std::u16string&) override {
        shown.push_back("conflict copy question " + Utf16ToUtf8(copyName));
        if (conflictCopyAnswers.empty()) {
            ADD_FAILURE() << "unexpected conflict copy question";
            return false;
        }
        return Take(conflictCopyAnswers);
    }
    std::optional<std::u16string> AskMergePath(const std::u16string& currentDiary) override {
        dialogStartedBeside = currentDiary;
        return AskPath("merge dialog", mergePaths);
    }
    void ShowInformationText(const std::u16string& text) override {
        shown.push_back("information text " + Utf16ToUtf8(text));
    }
    void ShowBothVersions(const std::vector<DayDate>& days, std::function<void(const DayDate&)> goTo) override {
        shown.push_back("both versions " + std::to_string(days.size()));
        bothVersions = days;
        goToBothVersion = std::move(goTo);
    }

private:
    static std::optional<SecretBytes> Typed(std::deque<std::optional<std::string>>& queue, const char* what) {
        if (queue.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return std::nullopt;
        }
        const std::optional<std::string> typed = Take(queue);
        if (!typed) return std::nullopt;
        return SecretBytes::CopyOf(*typed);
    }

    template <typename T>
    static T Take(std::deque<T>& queue) {
        T front = queue.front();
        queue.pop_front();
        return front;
    }

    std::optional<std::u16string> AskPath(const char* what, std::deque<std::optional<std::u16string>>& paths) {
        shown.push_back(what);
        if (paths.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return std::nullopt;
        }
        return Take(paths);
    }
};

}  // namespace veldrin::test
