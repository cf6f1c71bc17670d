/*
 * Crashes child processes on purpose and checks the reports they leave. A test gives CrashInChild
 * a folder and a function; the child installs the handlers and runs the function, and the parent
 * learns from Wait how it ended before reading the folder. Pages whose address must appear in a
 * report are mapped in the parent first, so both processes know the same address. Every report
 * that is found is also checked for a backtrace that passes through the test program itself.
 */
#include "app/CrashReport.h"

#include "ChildProcess.h"
#include "ShellTestUtil.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace veldrin::test {
namespace {

constexpr std::size_t kPageSize = 4096;

// Matches the whole file name, so "dmpAb12Z9.tmp" counts and "dmpAb12Z9.tmp.bak" does not. The
// iteration order is unspecified and a missing folder throws.
std::vector<std::filesystem::path> ReportFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> reports;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (std::regex_match(entry.path().filename().string(), std::regex("dmp[A-Za-z0-9]{6}\\.tmp")))
            reports.push_back(entry.path());
    }
    return reports;
}

// The link leads to the running binary, whatever name it was started under.
std::string ExecutableName() { return std::filesystem::read_symlink("/proc/self/exe").filename().string(); }

// The object a backtrace line names: "<object>(<symbol>+<offset>) [<address>]".
std::string ObjectName(const std::string& frame) {
    // "/opt/bin/tests(main+0x1d) [0x4011d6]" gives "tests". Without a parenthesis find returns
    // npos and the whole line is taken as the path.
    return std::filesystem::path(frame.substr(0, frame.find('('))).filename().string();
}

std::string Hex(const void* address) {
    char text[32];
    // %jx expects a uintmax_t, hence the second cast. It prints lower-case digits without padding.
    std::snprintf(text, sizeof text, "0x%jx", static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(address)));
    return text;
}

// Runs crash in a child that reports into folder; a crash dumps no core.
int CrashInChild(const std::string& folder, const std::function<void()>& crash) {
    // 100 means the handlers were refused and 101 that crash returned. Death by a signal comes
    // back as the negative signal number, so the three outcomes cannot be confused.
    ChildProcess child([&] {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (!InstallCrashHandlers(folder)) return 100;
        crash();
        return 101;
    });
    return child.Wait();
}

// Volatile makes the compiler read the limit at run time, so it cannot treat the recursion as
// endless. 2^30 levels of about 1 KiB would need 1 TiB, so the stack runs out long before.
volatile int g_recursionLimit = 1 << 30;

int Recurse(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (depth >= g_recursionLimit) return frame[0];
    // Reading frame after the call keeps this from being a tail call, which could become a loop
    // that uses no further stack.
    return Recurse(depth + 1) + frame[0];
}

class CrashReportTest : public ::testing::Test {
protected:
    void TearDown() override {
        // MAP_FAILED marks a page that was not mapped, so only real mappings are released.
        if (inaccessiblePage != MAP_FAILED) munmap(inaccessiblePage, kPageSize);
        if (pastTheFile != MAP_FAILED) munmap(pastTheFile, kPageSize);
    }

    // A page that faults on any access, mapped before the fork so that the test knows the address.
    void* InaccessiblePage() {
        inaccessiblePage = mmap(nullptr, kPageSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return inaccessiblePage;
    }

    // A page of an empty file: reading it raises SIGBUS.
    void* PageBeyondTheEndOfAFile() {
        const std::string path = other.File("empty");
        WriteFileText(path, "");
        FILE* file = std::fopen(path.c_str(), "r");
        // Mapping an empty file succeeds; only the access fails, because no byte of the file backs
        // the page.
        pastTheFile = mmap(nullptr, kPageSize, PROT_READ, MAP_SHARED, fileno(file), 0);
        // The mapping holds its own reference to the file, so it outlives the stream.
        std::fclose(file);
        return pastTheFile;
    }

    std::string OnlyReport() const {
        const std::vector<std::filesystem::path> reports = ReportFiles(dir.Path());
        // ASSERT macros need a void function, so this one records the failure and hands back an
        // empty text when there is no report.
        EXPECT_EQ(reports.size(), 1u);
        return reports.empty() ? std::string() : ReadFileText(reports.front().string());
    }

    TempDir dir;
    TempDir other;
    void* inaccessiblePage = MAP_FAILED;
    void* pastTheFile = MAP_FAILED;
};

void ExpectBacktraceThroughTheProgram(const std::string& report) {
    const std::size_t start = report.find("\nbacktrace:\n");
    ASSERT_NE(start, std::string::npos) << report;
    // 12 is the length of "\nbacktrace:\n", ten characters and two line breaks, so the first line
    // is the first frame.
    const std::vector<std::string> frames = Lines(report.substr(start + 12));
    ASSERT_FALSE(frames.empty()) << report;
    const std::regex frame(R"(.*\[0x[0-9a-f]+\])");
    bool throughTheProgram = false;
    for (const std::string& line : frames) {
        EXPECT_TRUE(std::regex_match(line, frame)) << line;
        throughTheProgram = throughTheProgram || ObjectName(line) == ExecutableName();
    }
    EXPECT_TRUE(throughTheProgram) << report;
}

TEST_F(CrashReportTest, AFaultIsReportedWithItsAddressAndTheProcessStillDiesOfIt) {
    void* const page = InaccessiblePage();
    ASSERT_NE(page, MAP_FAILED);
    // Volatile keeps the compiler from dropping a write whose result nobody reads.
    const int result = CrashInChild(dir.Path().string(), [page] { *static_cast<volatile int*>(page) = 1; });
    EXPECT_EQ(result, -SIGSEGV);
    const std::string report = OnlyReport();
    EXPECT_TRUE(report.starts_with("Veldrin crash report\nsignal 11 (SIGSEGV)\nfault address " + Hex(page) + "\n"))
        << report;
    ExpectBacktraceThroughTheProgram(report);
}

TEST_F(CrashReportTest, ABusErrorIsReportedWithItsAddress) {
    void* const page = PageBeyondTheEndOfAFile();
    ASSERT_NE(page, MAP_FAILED);
    const int result = CrashInChild(dir.Path().string(), [page] { (void)*static_cast<volatile char*>(page); });
    EXPECT_EQ(result, -SIGBUS);
    const std::string report = OnlyReport();
    // SIGBUS has different numbers on different architectures, so the expected text is built from
    // the constant.
    EXPECT_NE(report.find("signal " + std::to_string(SIGBUS) + " (SIGBUS)\nfault address " + Hex(page) + "\n"),
              std::string::npos)
        << report;
    ExpectBacktraceThroughTheProgram(report);
}

TEST_F(CrashReportTest, AStackOverflowIsReportedFromTheAlternateStack) {
    // The exact fault address cannot be known beforehand, so only its prefix is checked below. A
    // handler on the exhausted stack would have no room to run.
    const int result = CrashInChild(dir.Path().string(), [] { Recurse(0); });
    EXPECT_EQ(result, -SIGSEGV);
    const std::string report = OnlyReport();
    EXPECT_NE(report.find("signal 11 (SIGSEGV)\nfault address 0x"), std::string::npos) << report;
    ExpectBacktraceThroughTheProgram(report);
}

// abort and raise send the signal from the process itself, so a sender takes the place of the
// fault address, even for SIGSEGV and SIGBUS.
TEST_F(CrashReportTest, SignalsSentToTheProcessAreReportedWithTheSender) {
    const struct {
        int signal;
        const char* name;
        std::function<void()> crash;
    } cases[] = {
        {SIGABRT, "SIGABRT", [] { std::abort(); }},
        {SIGFPE, "SIGFPE", [] { raise(SIGFPE); }},
        {SIGILL, "SIGILL", [] { raise(SIGILL); }},
        {SIGBUS, "SIGBUS", [] { raise(SIGBUS); }},
        {SIGSEGV, "SIGSEGV", [] { raise(SIGSEGV); }},
    };
    for (const auto& c : cases) {
        // A new folder for each case, since reports of earlier cases would spoil the count of one.
        const TempDir folder;
        EXPECT_EQ(CrashInChild(folder.Path().string(), c.crash), -c.signal) << c.name;
        const std::vector<std::filesystem::path> reports = ReportFiles(folder.Path());
        ASSERT_EQ(reports.size(), 1u) << c.name;
        const std::string report = ReadFileText(reports.front().string());
        // [\s\S]* also crosses line breaks, which a dot does not.
        const std::regex header("Veldrin crash report\nsignal " + std::to_string(c.signal) + " \\(" + c.name +
                                "\\)\nsent by process [1-9][0-9]*\nbacktrace:\n[\\s\\S]*");
        EXPECT_TRUE(std::regex_match(report, header)) << report;
        ExpectBacktraceThroughTheProgram(report);
    }
}

TEST_F(CrashReportTest, AReportThatCannotBePlacedIsAnnouncedOnStandardOutput) {
    const std::string output = other.File("stdout");
    // This folder is not created. Installing still has to succeed, so the problem shows only at
    // the crash.
    const std::string missing = dir.File("gone");
    ChildProcess child([&] {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::FILE* out = std::fopen(output.c_str(), "w");
        // Redirects the descriptor itself, so output that bypasses the stdio stream is caught too.
        if (out == nullptr || dup2(fileno(out), STDOUT_FILENO) < 0) return 100;
        if (!InstallCrashHandlers(missing)) return 101;
        std::abort();
    });
    EXPECT_EQ(child.Wait(), -SIGABRT);
    EXPECT_EQ(ReadFileText(output), "GetTempFileName failed (" + std::to_string(ENOENT) + ")\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(CrashHandlers, AreNotInstalledWithoutAPlaceForReports) {
    struct sigaction before {};
    // With a null second argument sigaction only queries, so the two snapshots show whether a
    // refused installation changed anything.
    sigaction(SIGSEGV, nullptr, &before);
    EXPECT_FALSE(InstallCrashHandlers(""));
    // 5001 characters exceed the 4096 that Linux allows for a path.
    EXPECT_FALSE(InstallCrashHandlers("/" + std::string(5000, 'a')));
    struct sigaction after {};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_flags, before.sa_flags);
    EXPECT_EQ(reinterpret_cast<void*>(after.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
}

}  // namespace
}  // namespace veldrin::test
