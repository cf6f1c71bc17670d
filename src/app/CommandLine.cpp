/*
 * Turns the program's arguments into the name of the diary to open: they are joined as bytes,
 * converted once to UTF-16, and then stripped of the outer quotes.
 */
#include "app/CommandLine.h"

#include "text/Utf.h"

namespace veldrin {

// At most one quote goes from each end, independently of the other, so an unpaired quote is
// removed too and a doubled one leaves its inner quote in place.
std::u16string StartupFileFromCommandLine(std::u16string commandLine) {
    if (!commandLine.empty() && commandLine.front() == u'"') commandLine.erase(0, 1);
    // Tested for empty again, because a text of a single quote is already used up by the line
    // above and back() needs a character.
    if (!commandLine.empty() && commandLine.back() == u'"') commandLine.pop_back();
    return commandLine;
}

std::u16string StartupFileFromArguments(const std::vector<std::string>& arguments) {
    std::string commandLine;
    // Starts behind the program name; with no further argument the text stays empty. The arguments
    // "my" and "diary.dry" become "my diary.dry", the blank being added only from the second one
    // on.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += arguments[i];
    }
    // Converted after joining, so the quote rule sees the whole line and not each argument.
    return StartupFileFromCommandLine(FileNameFromBytes(commandLine));
}

}  // namespace veldrin
