// Crash reports. On SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT a handler writes the signal, the fault
// address and a backtrace to a new "dmpXXXXXX.tmp" file in the temporary folder, then lets the signal's
// default action end the process as it would have ended without the handler. Nothing is shown to the user.
#pragma once

#include <string>

namespace veldrin {

inline constexpr const char* kCrashReportPrefix = "dmp";

// Installs the handlers, with an alternate stack for the calling thread (so that a stack overflow is
// reported too) unless it already has one. Everything the handler needs is prepared here, because the
// handler itself may only make async-signal-safe calls. False when tempFolder is empty or too long or a
// handler could not be installed.
bool InstallCrashHandlers(const std::string& tempFolder);

}  // namespace veldrin
