// The one logger of the program, "diary": errors only, one formatted line per message, into one file.
#pragma once

#include <string>

namespace veldrin {

inline constexpr const char* kLoggerName = "diary";
// The line is "%Y-%m-%d %H:%M:%S.%c %N[%P]:%s:%q:%t". POCO reads a "[" right after a field as that
// field's width, so an empty parameter field "%[]" stands between the host name and the bracket.
inline constexpr const char* kLogPattern = "%Y-%m-%d %H:%M:%S.%c %N%[][%P]:%s:%q:%t";
inline constexpr int kLogLevel = 3;  // Poco::Message::PRIO_ERROR

// Connects the logger "diary" to logFilePath through the pattern formatter, at level 3, and opens the file.
// Held for the life of the process; the destructor detaches and closes the channels.
class DiaryLog {
public:
    explicit DiaryLog(const std::string& logFilePath);
    ~DiaryLog();
    DiaryLog(const DiaryLog&) = delete;
    DiaryLog& operator=(const DiaryLog&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Creates a new empty file "<prefix>XXXXXX.tmp" in folder and returns its path; empty on failure.
std::string CreateUniqueTempFile(const std::string& folder, const std::string& prefix);

}  // namespace veldrin
