// Runs a piece of a test in a forked process, for locks held by other processes, crashes and
// privileges that the test process itself must not take.
#pragma once

#include <functional>
#include <sys/types.h>

namespace veldrin::test {

class ChildProcess {
public:
    // Forks and runs body in the child; the child exits with body's result. body may call SignalReady()
    // once it has reached the point the parent waits for.
    explicit ChildProcess(const std::function<int()>& body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // In the child: tells the parent that WaitUntilReady may return.
    static void SignalReady();
    // In the parent: true once the child signalled, false when it ended first.
    bool WaitUntilReady();
    void Kill();
    // The child's exit code, or -signal when a signal ended it.
    int Wait();

private:
    pid_t pid_ = -1;
    int readyPipe_ = -1;
    bool waited_ = false;
    int status_ = 0;
};

// In a child process: become "nobody" so that permission bits apply. False when that is impossible.
bool DropPrivileges();

// True when the test process can create children that permission bits restrict (root can drop
// privileges; any other user is restricted already).
bool CanTestPermissions();

}  // namespace veldrin::test
