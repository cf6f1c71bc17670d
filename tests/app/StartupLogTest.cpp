/*
 * Checks how logging starts and how a run ends. SetUpLogging takes its folder from TMPDIR and
 * either returns an open log or a status from which the exit code and the failure text follow; the
 * fixture points TMPDIR at a folder of its own. Messages sent through Diary() are then read back
 * from the log file. Tests that lower limits or give up rights do so in a child process, so the
 * others are not affected. RunGuarded is tested with a DiaryLog made directly in the fixture.
 */
#include "app/ExitCodes.h"
#include "app/StartupLog.h"

#include "ChildProcess.h"
#include "ShellTestUtil.h"
#include "TempDir.h"

#include <Poco/Environment.h>
#include <Poco/Exception.h>
#include <Poco/Logger.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veldrin::test {
namespace {

// Looked up by name, so the tests write to the same logger that the log serves.
Poco::Logger& Diary() { return Poco::Logger::get(kLoggerName); }

// Seconds between the log line's time, read as UTC, and now.
long SecondsFromNow(const std::smatch& time) {
    std::tm parts {};
    // tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2.
    parts.tm_year = std::stoi(time[1]) - 1900;
    parts.tm_mon = std::stoi(time[2]) - 1;
    parts.tm_mday = std::stoi(time[3]);
    parts.tm_hour = std::stoi(time[4]);
    parts.tm_min = std::stoi(time[5]);
    parts.tm_sec = std::stoi(time[6]);
    // timegm reads the parts as UTC; mktime would apply the local zone and hide a wrong one in the
    // log.
    const std::time_t logged = timegm(&parts);
    return static_cast<long>(std::time(nullptr) - logged);
}

class StartupLogTest : public ::testing::Test {
protected:
    TempDir dir;  // made before TMPDIR points into it
    ScopedEnvironmentVariable tmpdir{"TMPDIR", dir.Path().string()};
};

TEST_F(StartupLogTest, LogFileIsANewDerFileInTheTemporaryFolder) {
    const LogSetUp setUp = SetUpLogging();
    ASSERT_EQ(setUp.status, LogSetUpStatus::kReady);
    ASSERT_NE(setUp.log, nullptr);
    EXPECT_EQ(setUp.ExitCode(), kExitNormal);
    EXPECT_EQ(setUp.FailureText(), "");
    EXPECT_EQ(setUp.tempFolder, dir.Path().string());
    const std::filesystem::path file(setUp.log->Path());
    EXPECT_EQ(file.parent_path(), dir.Path());
    EXPECT_TRUE(std::regex_match(file.filename().string(), std::regex("der[A-Za-z0-9]{6}\\.tmp")))
        << file.filename();
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    // Setting up writes nothing itself, so the file stays empty until the first message.
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

TEST_F(StartupLogTest, OnlyErrorsAndWorseAreWrittenOneLineEachInUtc) {
    const LogSetUp setUp = SetUpLogging();
    ASSERT_NE(setUp.log, nullptr);
    {
        // POSIX offsets are what must be added to local time to get UTC, so -5:30 lies ahead of
        // it: 12:00 UTC is 17:30 here.
        const ScopedEnvironmentVariable zone("TZ", "VLD-5:30");  // local time 5.5 hours off UTC
        // Makes the C library take over the changed TZ. The call after the block does the same for
        // the restored value.
        tzset();
        Diary().trace("trace text");
        Diary().debug("debug text");
        Diary().information("information text");
        Diary().notice("notice text");
        Diary().warning("warning text");
        Diary().error("error text");
        Diary().critical("critical text");
        Diary().fatal("fatal text");
    }
    tzset();
    const std::string text = ReadFileText(setUp.log->Path());

    const std::vector<std::string> lines = Lines(text);
    // Eight messages were sent, and the five below error must be missing.
    ASSERT_EQ(lines.size(), 3u) << text;
    // Groups 1 to 6 are the time, 7 the host, 8 the process, 9 the level's letter and 10 the
    // message. The tenth of a second is matched but not captured.
    const std::regex pattern(R"(^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})\.\d (.+)\[(\d+)\]:diary:([A-Z]):(.*)$)");
    const struct {
        const char* letter;
        const char* message;
    } expected[] = {{"E", "error text"}, {"C", "critical text"}, {"F", "fatal text"}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[i], match, pattern)) << lines[i];
        EXPECT_EQ(match[7], Poco::Environment::nodeName());
        EXPECT_EQ(match[8], std::to_string(getpid()));
        EXPECT_EQ(match[9], expected[i].letter);
        EXPECT_EQ(match[10], expected[i].message);
        // Local time in the log would be off by 19800 seconds, far beyond the 300 allowed for a
        // slow run.
        EXPECT_LE(std::abs(SecondsFromNow(match)), 300) << lines[i];
    }
}

TEST_F(StartupLogTest, EveryRunGetsItsOwnFileAndLeavesItBehind) {
    std::string first;
    {
        // The block ends the first log before the second is set up, while its file has to remain
        // for the checks below.
        const LogSetUp setUp = SetUpLogging();
        ASSERT_NE(setUp.log, nullptr);
        first = setUp.log->Path();
        Diary().error("first run");
    }
    const LogSetUp second = SetUpLogging();
    ASSERT_NE(second.log, nullptr);
    EXPECT_NE(second.log->Path(), first);
    Diary().error("second run");
    EXPECT_NE(ReadFileText(first).find(":diary:E:first run\n"), std::string::npos);
    // The logger is shared between the runs, so this shows that the first file no longer receives
    // messages.
    EXPECT_EQ(ReadFileText(first).find("second run"), std::string::npos);
    EXPECT_NE(ReadFileText(second.log->Path()).find(":diary:E:second run\n"), std::string::npos);
}

TEST_F(StartupLogTest, NoUsableTemporaryFolderEndsWithExitCodeTwo) {
    WriteFileText(dir.File("a-file"), "");
    const struct {
        std::string tmpdir;
        int errorCode;
    } cases[] = {{dir.File("missing"), ENOENT}, {dir.File("a-file"), ENOTDIR}};
    for (const auto& c : cases) {
        // Replaces the fixture's TMPDIR for one round and then puts it back.
        const ScopedEnvironmentVariable variable("TMPDIR", c.tmpdir);
        const LogSetUp setUp = SetUpLogging();
        EXPECT_EQ(setUp.status, LogSetUpStatus::kNoTempFolder) << c.tmpdir;
        EXPECT_EQ(setUp.log, nullptr);
        EXPECT_EQ(setUp.ExitCode(), kExitNoTempFolder);
        EXPECT_EQ(setUp.FailureText(), "GetTempPath failed (" + std::to_string(c.errorCode) + ")\n");
    }
    // A missing folder must be reported, not created.
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

TEST_F(StartupLogTest, AnUnwritableTemporaryFolderEndsWithExitCodeTwo) {
    // Root may write despite the permission bits, so the test needs another user to switch to.
    if (!CanTestPermissions()) GTEST_SKIP() << "no user to drop privileges to";
    const std::string folder = dir.File("read-only");
    std::filesystem::create_directory(folder);
    // Lets the other user pass through dir. Otherwise the refusal could come from there and not
    // from the read-only folder.
    chmod(dir.Path().c_str(), 0755);
    chmod(folder.c_str(), 0555);
    const ScopedEnvironmentVariable variable("TMPDIR", folder);
    ChildProcess child([] {
        // Only the child gives up its rights; the test process keeps its own.
        if (!DropPrivileges()) return 100;
        const LogSetUp setUp = SetUpLogging();
        if (setUp.FailureText() != "GetTempPath failed (" + std::to_string(EACCES) + ")\n") return 101;
        return setUp.ExitCode();
    });
    EXPECT_EQ(child.Wait(), kExitNoTempFolder);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(StartupLogTest, NoUniqueFileNameEndsWithExitCodeThree) {
    ChildProcess child([] {
        const rlimit noFiles{0, 0};  // every further open fails with EMFILE
        if (setrlimit(RLIMIT_NOFILE, &noFiles) != 0) return 100;
        const LogSetUp setUp = SetUpLogging();
        // 100, 101 and 102 tell which step went wrong and cannot be mistaken for the expected
        // code.
        if (setUp.log != nullptr) return 101;
        if (setUp.FailureText() != "GetTempFileName failed (" + std::to_string(EMFILE) + ")\n") return 102;
        return setUp.ExitCode();
    });
    EXPECT_EQ(child.Wait(), kExitNoLogFile);
    // The folder itself is usable here, so the failure belongs to the file, and no half-made one
    // may remain.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(FailureLine, PutsTheErrorCodeInPlaceOfTheMarker) {
    EXPECT_EQ(FailureLine(kTempPathFailedFormat, 2), "GetTempPath failed (2)\n");
    EXPECT_EQ(FailureLine(kTempFileNameFailedFormat, 28), "GetTempFileName failed (28)\n");
    EXPECT_EQ(FailureLine(kTempFileNameFailedFormat, -1), "GetTempFileName failed (-1)\n");
}

class RunGuardedTest : public ::testing::Test {
protected:
    // Reads the file while the log is still open, so a message must have reached it by the time
    // the logging call returns.
    std::vector<std::string> LoggedLines() const { return Lines(ReadFileText(log.Path())); }

    TempDir dir;
    // Declared after dir, since its file lies in that folder.
    DiaryLog log{dir.File("run.log")};
};

TEST_F(RunGuardedTest, ReturnsTheResultOfARunThatEndsNormally) {
    EXPECT_EQ(RunGuarded([] { return 0; }), kExitNormal);
    EXPECT_EQ(RunGuarded([] { return 7; }), 7);
    EXPECT_TRUE(LoggedLines().empty());
}

TEST_F(RunGuardedTest, AnEscapedExceptionIsLoggedAndGivesExitCodeOne) {
    // The lambdas state their return type, because one that only throws would be void and not fit
    // function<int()>. For the Poco exception the log needs the full text; its what() alone gives
    // just "Not found".
    const struct {
        std::function<int()> body;
        const char* description;
    } cases[] = {
        {[]() -> int { throw std::runtime_error("disk on fire"); }, "disk on fire"},
        {[]() -> int { throw Poco::NotFoundException("diary.dry"); }, "Not found: diary.dry"},
    };
    for (const auto& c : cases) {
        // Both cases write to the same log, so each looks only at the two lines added after this
        // count: the heading and the description.
        const std::size_t before = LoggedLines().size();
        EXPECT_EQ(RunGuarded(c.body), kExitExceptionEscaped);
        const std::vector<std::string> lines = LoggedLines();
        ASSERT_EQ(lines.size(), before + 2);
        EXPECT_TRUE(lines[before].ends_with(":diary:E:Unhandled exception occured:")) << lines[before];
        EXPECT_TRUE(lines[before + 1].ends_with(std::string(":diary:E:") + c.description)) << lines[before + 1];
    }
}

TEST_F(RunGuardedTest, OtherThrownValuesAreNotCaught) {
    // An int is no std::exception, so it must pass through RunGuarded unchanged and leave the log
    // empty.
    EXPECT_THROW(RunGuarded([]() -> int { throw 42; }), int);
    EXPECT_TRUE(LoggedLines().empty());
}

}  // namespace
}  // namespace veldrin::test
