/*
 * Prepares the log of a run in two steps, first checking the temporary folder, then creating a
 * file there and opening the logger on it. Either failure ends the sequence with a status and an
 * errno value, from which the exit code and the printed line are derived.
 */
#include "app/StartupLog.h"

#include "app/ExitCodes.h"

#include <Poco/Exception.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace veldrin {
namespace {

LogSetUp Failed(LogSetUpStatus status, int errorCode) {
    LogSetUp result;
    result.status = status;
    result.errorCode = errorCode;
    return result;
}

// errno after a failure, or EIO when the failing call left none behind.
int LastError() { return errno != 0 ? errno : EIO; }

}  // namespace

int LogSetUp::ExitCode() const {
    switch (status) {
    case LogSetUpStatus::kNoTempFolder: return kExitNoTempFolder;
    case LogSetUpStatus::kNoLogFile: return kExitNoLogFile;
    case LogSetUpStatus::kReady: break;
    }
    return kExitNormal;
}

std::string LogSetUp::FailureText() const {
    switch (status) {
    case LogSetUpStatus::kNoTempFolder: return FailureLine(kTempPathFailedFormat, errorCode);
    case LogSetUpStatus::kNoLogFile: return FailureLine(kTempFileNameFailedFormat, errorCode);
    case LogSetUpStatus::kReady: break;
    }
    return {};
}

std::string UsableTempFolder(int& errorCode) {
    const std::string folder = QFile::encodeName(QDir::tempPath()).toStdString();
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) {
        errorCode = LastError();
        return {};
    }
    if (!S_ISDIR(info.st_mode)) {
        // stat succeeded, so errno says nothing about this case and the code is set by hand.
        errorCode = ENOTDIR;
        return {};
    }
    // Creating a file in a folder takes both write and search permission.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        errorCode = LastError();
        return {};
    }
    return folder;
}

LogSetUp SetUpLogging() {
    int errorCode = 0;
    std::string folder = UsableTempFolder(errorCode);
    if (folder.empty()) return Failed(LogSetUpStatus::kNoTempFolder, errorCode);

    // Cleared so that LastError cannot report a value left by an earlier call; if the failing call
    // sets none, the result is EIO.
    errno = 0;
    const std::string logFile = CreateUniqueTempFile(folder, kLogFilePrefix);
    if (logFile.empty()) return Failed(LogSetUpStatus::kNoLogFile, LastError());

    LogSetUp result;
    try {
        errno = 0;
        result.log = std::make_unique<DiaryLog>(logFile);
    } catch (const Poco::Exception&) {
        // The exception becomes the same status as a file that could not be created, so the caller
        // has one failure path.
        return Failed(LogSetUpStatus::kNoLogFile, LastError());
    }
    result.tempFolder = std::move(folder);
    return result;
}

}  // namespace veldrin
