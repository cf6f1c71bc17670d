// The file flows as the view reaches them: the frame runs them (questions, dialogs, message boxes).
#pragma once

#include <string>

namespace veldrin {

class FileCommandRunner {
public:
    static constexpr int kNew = 0;
    static constexpr int kOpen = 1;
    static constexpr int kOpenByName = 2;
    static constexpr int kSave = 3;
    static constexpr int kSaveAs = 4;
    static constexpr int kCloseCheck = 5;
    static constexpr int kOpenLastFile = 6;
    // The named diary, after the question about unsaved changes that Open asks (a dropped file).
    static constexpr int kOpenAfterQuestion = 10;
    // A backup of the diary: shown read-only, or written to a new file chosen in the save dialog and
    // shown there (path is the backup); each after the question about unsaved changes.
    static constexpr int kOpenBackup = 11;
    static constexpr int kRestoreBackup = 12;
    // The rest of a load failed: the diary is closed as a diary that cannot be opened.
    static constexpr int kAbandonLoad = 16;

    virtual ~FileCommandRunner() = default;
    // Runs one file command; true when the diary was replaced or saved (Close-check: closing may go on).
    virtual bool RunFileCommand(int kind, const std::u16string& path) = 0;
};

}  // namespace veldrin
