// The diary named on the command line. Only a leading and a final double quote are removed; everything
// else, blanks included, is the file name, so `veldrin "my diary.dry"` and `veldrin my diary.dry` agree.
#pragma once

#include <string>
#include <vector>

namespace veldrin {

// The command line as one text with the quote rule applied; empty when no file was named.
std::u16string StartupFileFromCommandLine(std::u16string commandLine);

// arguments as the system gives them, bytes of any encoding: the program name first, then the
// arguments, which are joined with single blanks into the command line. The name keeps every byte
// (FileNameFromBytes), so that a file whose name is not UTF-8 still opens.
std::u16string StartupFileFromArguments(const std::vector<std::string>& arguments);

}  // namespace veldrin
