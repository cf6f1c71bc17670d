/*
 * Runs one print scheduler for the whole test process by calling an outside script with "start"
 * and "stop". A global GoogleTest environment creates it before the first test and destroys it
 * after the last. The folder the script prints on start links the rest: the socket, the finished
 * PDFs and the log lie in it, and while it is empty the scheduler counts as not running.
 */
#include "PrivateCups.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <fstream>
#include <sstream>

namespace veldrin::test {
namespace {

// Its exit code 77 means something the scheduler needs is not installed.
constexpr int kMissing = 77;

std::unique_ptr<PrivateCups> scheduler;

class SchedulerEnvironment : public ::testing::Environment {
public:
    void SetUp() override { scheduler = std::make_unique<PrivateCups>(); }
    void TearDown() override { scheduler.reset(); }
};

// Registered during static initialisation, so it is in place before the tests run; GoogleTest owns
// and deletes the object.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new SchedulerEnvironment);

}  // namespace

// Valid only between SetUp and TearDown; outside them the pointer is null.
PrivateCups& TheCups() { return *scheduler; }

PrivateCups::PrivateCups() {
    QProcess start;
    start.start(QStringLiteral(VELDRIN_PRIVATE_CUPS),
                {QStringLiteral("start"), QString::number(QCoreApplication::applicationPid())});
    if (!start.waitForFinished(60000) || start.exitStatus() != QProcess::NormalExit || start.exitCode() != 0) {
        why_ = (start.exitCode() == kMissing ? "not installed: " : "private_cups.sh start failed: ") +
               start.readAllStandardError().trimmed().toStdString();
        return;
    }
    folder_ = start.readAllStandardOutput().trimmed().toStdString();
    if (const char* server = std::getenv("CUPS_SERVER")) {
        // Keeps a variable that was unset apart from one set to an empty text, so the destructor
        // can restore either.
        hadServer_ = true;
        previousServer_ = server;
    }
    setenv("CUPS_SERVER", (folder_ + "/cups.sock").c_str(), 1);
}

PrivateCups::~PrivateCups() {
    if (folder_.empty()) return;
    if (hadServer_) setenv("CUPS_SERVER", previousServer_.c_str(), 1);
    else unsetenv("CUPS_SERVER");
    QProcess::execute(QStringLiteral(VELDRIN_PRIVATE_CUPS),
                      {QStringLiteral("stop"), QString::fromStdString(folder_)});
}

// The number rises on every call, even one that times out: the first waits for job-1.pdf, the
// second for job-2.pdf. Call it once for each printed job, in order.
QString PrivateCups::WaitForNextJob(std::chrono::seconds within) {
    // The backend renames the file into place once Ghostscript has written it whole.
    const QString pdf = QString::fromStdString(folder_ + "/out/job-" + std::to_string(++jobs_) + ".pdf");
    const auto until = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < until) {
        if (QFile::exists(pdf)) return pdf;
        QThread::msleep(100);
    }
    return {};
}

std::string PrivateCups::Log() const {
    std::ifstream log(folder_ + "/log/error_log");
    std::ostringstream text;
    text << log.rdbuf();
    return text.str();
}

}  // namespace veldrin::test
