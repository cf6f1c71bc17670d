// The log of one run: the user's temporary folder, a new empty "derXXXXXX.tmp" file in it, and the logger
// "diary" writing errors to that file. Old log files stay where they are.
#pragma once

#include "app/Logging.h"

#include <memory>
#include <string>

namespace veldrin {

inline constexpr const char* kLogFilePrefix = "der";

enum class LogSetUpStatus { kReady, kNoTempFolder, kNoLogFile };

struct LogSetUp {
    LogSetUpStatus status = LogSetUpStatus::kReady;
    int errorCode = 0;           // errno of the failure
    std::string tempFolder;      // where the log went; crash reports go there too
    std::unique_ptr<DiaryLog> log;

    // kExitNormal when ready, else the code the process ends with.
    int ExitCode() const;
    // The line to print to standard output before ending; empty when ready.
    std::string FailureText() const;
};

// QDir::tempPath() (TMPDIR, else /tmp) when it is an existing folder this process may write to; otherwise
// empty, with errorCode set.
std::string UsableTempFolder(int& errorCode);

// Never throws; on failure nothing was logged anywhere and main ends the process.
LogSetUp SetUpLogging();

}  // namespace veldrin
