/*
 * Ties the diary's Poco logger to a log file for as long as a DiaryLog object lives, and creates
 * uniquely named temporary files. A message passes from the logger to the formatting channel,
 * which applies the pattern and hands the text to the file channel. Poco keeps loggers by name for
 * the whole process, so DiaryLog objects alive together would share one logger, and the
 * destruction of either would silence it.
 */
#include "app/Logging.h"

#include <Poco/AutoPtr.h>
#include <Poco/FileChannel.h>
#include <Poco/FormattingChannel.h>
#include <Poco/Logger.h>
#include <Poco/NullChannel.h>
#include <Poco/PatternFormatter.h>

#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace veldrin {

DiaryLog::DiaryLog(const std::string& logFilePath) : path_(logFilePath) {
    Poco::AutoPtr<Poco::PatternFormatter> formatter(new Poco::PatternFormatter(kLogPattern));
    // The AutoPtr objects give up their references when the constructor ends; the channels live on
    // because the logger holds the formatting channel, which holds the formatter and the file
    // channel.
    Poco::AutoPtr<Poco::FileChannel> file(new Poco::FileChannel(logFilePath));
    Poco::AutoPtr<Poco::FormattingChannel> formatting(new Poco::FormattingChannel(formatter, file));
    // Opening passes through to the file channel, so a file that cannot be opened throws here,
    // before the logger has been changed.
    formatting->open();
    Poco::Logger& logger = Poco::Logger::get(kLoggerName);
    logger.setChannel(formatting);
    logger.setLevel(kLogLevel);
}

DiaryLog::~DiaryLog() {
    Poco::Logger& logger = Poco::Logger::get(kLoggerName);
    if (Poco::Channel* channel = logger.getChannel()) channel->close();
    // Closing alone would not end the logging, since a file channel opens its file again for the
    // next message. With the null channel in place, later messages are dropped.
    logger.setChannel(new Poco::NullChannel);
}

// Returns the path of a new, empty file that stays on disk, or an empty string if it could not be
// created. An empty folder gives a path relative to the current directory.
std::string CreateUniqueTempFile(const std::string& folder, const std::string& prefix) {
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    pattern += prefix + "XXXXXX.tmp";
    // mkstemps overwrites the six X characters in place, so it needs a writable buffer with a
    // terminating null. Folder "/tmp" and prefix "dmp" give "/tmp/dmpXXXXXX.tmp".
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // The 4 is the length of ".tmp", which stays unchanged behind the X characters; another suffix
    // needs another number here.
    const int fd = mkstemps(buffer.data(), 4);
    if (fd < 0) return {};
    // Only the name is wanted, so the descriptor is closed, while the existing file keeps the name
    // taken.
    close(fd);
    return std::string(buffer.data());
}

}  // namespace veldrin
