#include "app/CommandLine.h"

namespace veldrin {

std::u16string StartupFileFromCommandLine(std::u16string commandLine) {
    if (!commandLine.empty() && commandLine.front() == u'"') commandLine.erase(0, 1);
    if (!commandLine.empty() && commandLine.back() == u'"') commandLine.pop_back();
    return commandLine;
}

std::u16string StartupFileFromArguments(const QStringList& arguments) {
    const QString commandLine = arguments.mid(1).join(QLatin1Char(' '));
    return StartupFileFromCommandLine(commandLine.toStdU16String());
}

QStringList ArgumentList(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc && argv[i] != nullptr; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

}  // namespace veldrin
