/*
 * Forks a test body into a child process and links it to the parent by a one-byte pipe and the
 * exit status. The child keeps the write end in a file-wide variable, so the static SignalReady
 * finds it without an object. The parent closes its own copy of that end right after the fork;
 * otherwise its read would never see end of file when the child ends without signalling.
 */
#include "ChildProcess.h"

#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace veldrin::test {
namespace {

int g_readyWriteEnd = -1;

}  // namespace

ChildProcess::ChildProcess(const std::function<int()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        g_readyWriteEnd = fds[1];
        _exit(body());
    }
    close(fds[1]);
    readyPipe_ = fds[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !waited_) {
        Kill();
        Wait();
    }
    if (readyPipe_ >= 0) close(readyPipe_);
}

void ChildProcess::SignalReady() {
    const char byte = 1;
    if (g_readyWriteEnd >= 0 && write(g_readyWriteEnd, &byte, 1) != 1) _exit(120);
}

bool ChildProcess::WaitUntilReady() {
    char byte = 0;
    return readyPipe_ >= 0 && read(readyPipe_, &byte, 1) == 1;
}

void ChildProcess::Kill() {
    if (pid_ > 0 && !waited_) kill(pid_, SIGKILL);
}

int ChildProcess::Wait() {
    if (pid_ <= 0) return -1000;
    // The child is reaped once and its status kept, so later calls give the same result.
    if (!waited_) {
        waitpid(pid_, &status_, 0);
        waited_ = true;
    }
    if (WIFEXITED(status_)) return WEXITSTATUS(status_);
    if (WIFSIGNALED(status_)) return -WTERMSIG(status_);
    return -1000;
}

bool DropPrivileges() {
    if (geteuid() != 0) return true;
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) return false;
    return setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0 &&
           geteuid() != 0;
}

bool CanTestPermissions() { return geteuid() != 0 || getpwnam("nobody") != nullptr; }

}  // namespace veldrin::test
