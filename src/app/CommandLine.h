// The diary named on the command line. Only a leading and a final double quote are removed; everything
// else, blanks included, is the file name, so `veldrin "my diary.dry"` and `veldrin my diary.dry` agree.
#pragma once

#include <QStringList>

#include <string>

namespace veldrin {

// The command line as one text with the quote rule applied; empty when no file was named.
std::u16string StartupFileFromCommandLine(std::u16string commandLine);

// arguments as QCoreApplication::arguments() gives them: the program name first, then the arguments,
// which are joined with single blanks into the command line.
std::u16string StartupFileFromArguments(const QStringList& arguments);

// The process's arguments as main received them, the program name first, converted from the locale's
// encoding as Qt converts its own.
QStringList ArgumentList(int argc, const char* const* argv);

}  // namespace veldrin
