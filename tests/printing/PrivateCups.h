// A CUPS scheduler of the test's own (private_cups.sh): its one queue "VeldrinPDF", the system's
// default printer while it runs, turns each job into a PDF file. It runs as root and as any other user,
// and leaves the machine's own CUPS alone. One runs for the whole test process: Qt and CUPS's library
// learn which scheduler to ask once, at their first use.
#pragma once

#include <QString>

#include <chrono>
#include <string>

namespace veldrin::test {

class PrivateCups {
public:
    // Starts the scheduler and points CUPS_SERVER at it; Why() says what failed when it did not start.
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool Running() const { return !folder_.empty(); }
    const std::string& Why() const { return why_; }

    static constexpr const char* kQueue = "VeldrinPDF";

    // The PDF CUPS made of the next job of this process, once it is complete; empty when it did not
    // come within the time.
    QString WaitForNextJob(std::chrono::seconds within = std::chrono::seconds(60));
    // The scheduler's log, for failure messages.
    std::string Log() const;

private:
    std::string folder_;
    std::string why_;
    std::string previousServer_;
    bool hadServer_ = false;
    int jobs_ = 0;
};

// The process's scheduler, started before the first test.
PrivateCups& TheCups();

}  // namespace veldrin::test
