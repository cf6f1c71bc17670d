/*
 * Carries termination signals from the asynchronous handler into the event loop through a
 * non-blocking pipe. The handler writes the signal's number as one byte, the notifier wakes the
 * loop, and ReadPendingSignals emits a request for each byte. The pipe is global because a signal
 * handler receives no object.
 */
#include "app/TerminationSignals.h"

#include "model/Log.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace veldrin {
namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP};

// The pipe's ends; the handler may touch nothing else.
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[std::size(kTerminationSignals)];

void OnTerminationSignal(int signal) {
    // The handler can interrupt code between a failed call and its look at errno, so write must
    // not leave its own value there.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a request: losing this one changes nothing.
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

bool OpenSignalPipe() {
    // Non-blocking serves both ends: the handler cannot hang on a full pipe, and the reading loop
    // ends once the pipe is empty.
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) == 0) return true;
    g_pipe[0] = g_pipe[1] = -1;
    return false;
}

void CloseSignalPipe() {
    for (int& fd : g_pipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    // An open pipe belongs to another instance. Returning without a notifier makes this object's
    // destructor leave that pipe and its handlers alone.
    if (g_pipe[0] >= 0 || !OpenSignalPipe()) {
        LogError("Termination signals cannot be handled: $0", errno);
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::ReadPendingSignals);
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    installed_ = true;
    // sigaction stands before installed_ in the condition, so a failure for one signal does not
    // skip the next.
    for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i)
        installed_ = sigaction(kTerminationSignals[i], &action, &g_previous[i]) == 0 && installed_;
}

TerminationSignals::~TerminationSignals() {
    if (!notifier_) return;
    // The previous handlers return before the pipe closes, since OnTerminationSignal needs its
    // write end.
    for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i) sigaction(kTerminationSignals[i], &g_previous[i], nullptr);
    notifier_.reset();
    CloseSignalPipe();
}

void TerminationSignals::ReadPendingSignals() {
    unsigned char received[16];
    ssize_t count = 0;
    while ((count = read(g_pipe[0], received, sizeof received)) > 0)
        for (ssize_t i = 0; i < count; ++i) emit terminationRequested(received[i]);
}

}  // namespace veldrin
