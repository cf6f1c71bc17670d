#include "app/ExitCodes.h"

#include "model/Log.h"

#include <Poco/Exception.h>

#include <exception>

namespace veldrin {
namespace {

void LogEscapedException(const std::string& description) {
    LogError("Unhandled exception occured:");
    LogError("$0", description);
}

}  // namespace

std::string FailureLine(const char* format, int errorCode) {
    std::string line(format);
    const std::size_t placeholder = line.find("%d");
    if (placeholder != std::string::npos) line.replace(placeholder, 2, std::to_string(errorCode));
    return line;
}

int RunGuarded(const std::function<int()>& body) {
    try {
        return body();
    } catch (const Poco::Exception& error) {
        // what() of the data-access library's exceptions is only the class's name; the message is here.
        LogEscapedException(error.displayText());
    } catch (const std::exception& error) {
        LogEscapedException(error.what());
    }
    return kExitExceptionEscaped;
}

}  // namespace veldrin
