// The program's one logger, "diary", and its "$0".."$3" message form. Debug lines cost nothing
// unless the logger's level lets them through.
#pragma once

#include <Poco/Logger.h>

#include <string>
#include <type_traits>

namespace veldrin {

Poco::Logger& DiaryLogger();

namespace log_detail {
inline std::string ToText(const std::string& value) { return value; }
inline std::string ToText(const char* value) { return value; }
inline std::string ToText(bool value) { return value ? "1" : "0"; }
template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
std::string ToText(T value) {
    return std::to_string(value);
}
}  // namespace log_detail

template <typename... Args>
void LogDebug(const char* text, const Args&... args) {
    Poco::Logger& logger = DiaryLogger();
    if (!logger.debug()) return;
    if constexpr (sizeof...(Args) == 0) logger.debug(text);
    else logger.debug(Poco::Logger::format(text, log_detail::ToText(args)...));
}

template <typename... Args>
void LogError(const char* text, const Args&... args) {
    Poco::Logger& logger = DiaryLogger();
    if (!logger.error()) return;
    if constexpr (sizeof...(Args) == 0) logger.error(text);
    else logger.error(Poco::Logger::format(text, log_detail::ToText(args)...));
}

}  // namespace veldrin
