// Qt ends the process with abort() when no platform plugin can reach a display, which would look like a
// crash and leave a crash report behind. While the application object is being made, this guard holds
// Qt's messages back: a fatal one becomes one clear line on standard error and exit code kExitNoDisplay;
// the others are passed on, as Qt would have printed them, once the application stands.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

namespace veldrin {

// "veldrin: cannot connect to a display" in the interface language, with its line feed.
std::string NoDisplayLine();

class DisplayConnectionGuard {
public:
    DisplayConnectionGuard();
    // Puts the previous message handler back and hands it the messages held back.
    ~DisplayConnectionGuard();
    DisplayConnectionGuard(const DisplayConnectionGuard&) = delete;
    DisplayConnectionGuard& operator=(const DisplayConnectionGuard&) = delete;

private:
    struct HeldMessage {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QtMessageHandler previous_ = nullptr;
    std::vector<HeldMessage> held_;
};

}  // namespace veldrin
