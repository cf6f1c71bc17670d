// How the process ends: its exit codes, the lines printed when the log cannot be started, and the guard
// that turns an escaped exception into exit code 1.
#pragma once

#include <functional>
#include <string>

namespace veldrin {

inline constexpr int kExitNormal = 0;
inline constexpr int kExitExceptionEscaped = 1;
inline constexpr int kExitNoTempFolder = 2;
inline constexpr int kExitNoLogFile = 3;
// No display could be reached: a start-up failure of its own, told apart from an escaped exception (1) and
// from the temporary folder's failures (2, 3), and never a crash (a signal's 128 + n).
inline constexpr int kExitNoDisplay = 4;

// Printed to standard output with the error code when there is no temporary folder or no unique file in it.
inline constexpr const char* kTempPathFailedFormat = "GetTempPath failed (%d)\n";
inline constexpr const char* kTempFileNameFailedFormat = "GetTempFileName failed (%d)\n";

// format with its "%d" replaced by errorCode.
std::string FailureLine(const char* format, int errorCode);

// Runs body and returns its result. An exception of the standard hierarchy that escapes it (the data-access
// library's included) is logged to "diary" as two error lines, "Unhandled exception occured:" and its text,
// and gives kExitExceptionEscaped.
int RunGuarded(const std::function<int()>& body);

}  // namespace veldrin
