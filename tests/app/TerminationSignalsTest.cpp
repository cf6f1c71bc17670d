/*
 * Checks that SIGTERM and SIGHUP reach a connected slot through the event loop rather than inside
 * the handler, and that the handler in place before construction is back after destruction. The
 * signals are real ones raised in the test process, so a TerminationSignals object must be alive
 * while they are raised.
 */
#include "app/TerminationSignals.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace veldrin {
namespace {

void IgnoreSignal(int) {}

TEST(TerminationSignals, SignalsArriveAsEventsOfTheLoop) {
    TerminationSignals terminationSignals;
    ASSERT_TRUE(terminationSignals.IsInstalled());
    std::vector<int> received;
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested,
                     [&](int signal) { received.push_back(signal); });
    ASSERT_EQ(raise(SIGTERM), 0);  // the process lives on
    ASSERT_EQ(raise(SIGHUP), 0);
    EXPECT_TRUE(received.empty()) << "nothing happens inside the handler";
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }, 2000));
    EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGHUP}));
}

TEST(TerminationSignals, ThePreviousHandlersComeBack) {
    struct sigaction previous {};
    previous.sa_handler = IgnoreSignal;
    sigemptyset(&previous.sa_mask);
    ASSERT_EQ(sigaction(SIGTERM, &previous, nullptr), 0);
    {
        TerminationSignals terminationSignals;
        struct sigaction current {};
        sigaction(SIGTERM, nullptr, &current);
        EXPECT_NE(current.sa_handler, IgnoreSignal);
    }
    struct sigaction restored {};
    sigaction(SIGTERM, nullptr, &restored);
    EXPECT_EQ(restored.sa_handler, IgnoreSignal);
    // Signal dispositions belong to the whole process, so the default is put back for the tests
    // that run later.
    signal(SIGTERM, SIG_DFL);
}

}  // namespace
}  // namespace veldrin
