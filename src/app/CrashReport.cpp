#include "app/CrashReport.h"

#include "app/ExitCodes.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace veldrin {
namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kAlternateStackSize = 256 * 1024;
constexpr int kMaxFrames = 64;
constexpr const char kReportNameTail[] = "XXXXXX.tmp";
constexpr int kReportSuffixLength = 4;  // ".tmp", which mkstemps keeps

// "<folder>/dmpXXXXXX.tmp"; copied into the name buffer before each use, since mkstemps fills it in.
char g_reportPattern[PATH_MAX];
char g_reportName[PATH_MAX];

const char* SignalName(int signal) {
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "unknown";
    }
}

// Output for the handler: write(2) only, numbers formatted by hand (printf may allocate or take locks).
class SignalSafeWriter {
public:
    explicit SignalSafeWriter(int fd) : fd_(fd) {}

    void Text(const char* text) { Bytes(text, std::strlen(text)); }

    void Decimal(long value) {
        char digits[24];
        char* end = digits + sizeof digits;
        char* begin = end;
        const bool negative = value < 0;
        unsigned long rest = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
        do {
            *--begin = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (negative) *--begin = '-';
        Bytes(begin, static_cast<std::size_t>(end - begin));
    }

    void Hex(std::uintptr_t value) {
        char digits[2 + 2 * sizeof value];
        char* end = digits + sizeof digits;
        char* begin = end;
        do {
            *--begin = "0123456789abcdef"[value % 16];
            value /= 16;
        } while (value != 0);
        *--begin = 'x';
        *--begin = '0';
        Bytes(begin, static_cast<std::size_t>(end - begin));
    }

    // format with its "%d" replaced by value.
    void Formatted(const char* format, long value) {
        const char* placeholder = std::strstr(format, "%d");
        if (placeholder == nullptr) return Text(format);
        Bytes(format, static_cast<std::size_t>(placeholder - format));
        Decimal(value);
        Text(placeholder + 2);
    }

private:
    void Bytes(const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t written = write(fd_, data, size);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return;
            data += written;
            size -= static_cast<std::size_t>(written);
        }
    }

    int fd_;
};

void WriteReport(int fd, int signal, const siginfo_t& info) {
    SignalSafeWriter out(fd);
    out.Text("Veldrin crash report\nsignal ");
    out.Decimal(signal);
    out.Text(" (");
    out.Text(SignalName(signal));
    out.Text(")\n");
    if (info.si_code > 0) {  // raised by the processor or the kernel: si_addr is the faulting address
        out.Text("fault address ");
        out.Hex(reinterpret_cast<std::uintptr_t>(info.si_addr));
    } else {
        out.Text("sent by process ");
        out.Decimal(info.si_pid);
    }
    out.Text("\nbacktrace:\n");
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    backtrace_symbols_fd(frames, count, fd);
}

int CreateReportFile() {
    std::memcpy(g_reportName, g_reportPattern, sizeof g_reportName);
    return mkstemps(g_reportName, kReportSuffixLength);
}

void RestoreDefaultAction(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void ReportAndReraise(int signal, siginfo_t* info, void*) {
    const int fd = CreateReportFile();
    if (fd >= 0) {
        WriteReport(fd, signal, *info);
        close(fd);
    } else {
        SignalSafeWriter(STDOUT_FILENO).Formatted(kTempFileNameFailedFormat, errno);
    }
    // The signal stays blocked until the handler returns; then the default action ends the process. A fault
    // would also recur by itself, but a signal sent by kill or abort() would not.
    RestoreDefaultAction(signal);
    raise(signal);
}

bool PrepareReportPattern(const std::string& folder) {
    if (folder.empty()) return false;
    std::string pattern = folder;
    if (pattern.back() != '/') pattern += '/';
    pattern += kCrashReportPrefix;
    pattern += kReportNameTail;
    if (pattern.size() >= sizeof g_reportPattern) return false;
    std::memset(g_reportPattern, 0, sizeof g_reportPattern);
    std::memcpy(g_reportPattern, pattern.c_str(), pattern.size());
    return true;
}

// The first backtrace() loads the unwinder with dlopen, which must not happen inside a handler.
void LoadUnwinder() {
    void* frame[1];
    backtrace(frame, 1);
}

// The stack is never released: the handlers may need it until the process ends.
bool EnsureAlternateStack() {
    stack_t current {};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return true;
    void* memory = mmap(nullptr, kAlternateStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return false;
    stack_t stack {};
    stack.ss_sp = memory;
    stack.ss_size = kAlternateStackSize;
    if (sigaltstack(&stack, nullptr) == 0) return true;
    munmap(memory, kAlternateStackSize);
    return false;
}

}  // namespace

bool InstallCrashHandlers(const std::string& tempFolder) {
    if (!PrepareReportPattern(tempFolder)) return false;
    LoadUnwinder();
    if (!EnsureAlternateStack()) return false;

    struct sigaction action {};
    action.sa_sigaction = ReportAndReraise;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // A second crash while reporting is not handled again: a blocked fault signal kills at once.
    sigemptyset(&action.sa_mask);
    for (const int signal : kCrashSignals) sigaddset(&action.sa_mask, signal);
    for (const int signal : kCrashSignals) {
        if (sigaction(signal, &action, nullptr) != 0) return false;
    }
    return true;
}

}  // namespace veldrin
