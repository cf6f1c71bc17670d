#include "app/DisplayConnection.h"

#include "app/ExitCodes.h"
#include "model/Log.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"

#include <cstdio>
#include <cstdlib>

namespace veldrin {
namespace {

DisplayConnectionGuard* g_activeGuard = nullptr;

}  // namespace

std::string NoDisplayLine() { return "veldrin: " + ResourceString(strings::kNoDisplay).Utf8() + "\n"; }

DisplayConnectionGuard::DisplayConnectionGuard() {
    g_activeGuard = this;
    previous_ = qInstallMessageHandler(&DisplayConnectionGuard::Handle);
}

DisplayConnectionGuard::~DisplayConnectionGuard() {
    qInstallMessageHandler(previous_);
    g_activeGuard = nullptr;
    for (const HeldMessage& message : held_) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                        message.category.isNull() ? nullptr : message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

// Qt's own lines before the fatal one ("could not connect to display", the plugins it tried) are left
// out: the user gets the one line that says what is wrong.
void DisplayConnectionGuard::Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        LogError("$0", text.toStdString());
        const std::string line = NoDisplayLine();
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(kExitNoDisplay);
    }
    if (g_activeGuard == nullptr) return;
    g_activeGuard->held_.push_back(HeldMessage{type, QByteArray(context.category), text});
}

}  // namespace veldrin
