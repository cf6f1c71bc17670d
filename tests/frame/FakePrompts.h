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

    // "save question", "open dialog", "save dialog", "error <id>", "information <id>",
    // "restore question <time>", "export dialog".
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

private:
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
