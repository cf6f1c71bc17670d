// SIGTERM (logout, shutdown) and SIGHUP (the terminal went away) as ordinary events of the event loop:
// the handler only writes the signal's number into a pipe, and the loop reads it and reports a
// termination request, so that the program can end the orderly way instead of losing unsaved work.
#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace veldrin {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Installs the handlers for SIGTERM and SIGHUP; the previous handlers come back on destruction.
    // One instance at a time.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe or a handler could not be set up; the signals then keep their default action.
    bool IsInstalled() const { return installed_; }

signals:
    // In the event loop, once per signal received.
    void terminationRequested(int signal);

private:
    void ReadPendingSignals();

    bool installed_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace veldrin
