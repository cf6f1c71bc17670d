/*
 * Gives readers the calendar date of a moment, falling back to UTC, and formats dates for
 * messages.
 */
#include "import/ImportSession.h"

#include "text/Utf.h"

#include <Poco/Timestamp.h>

#include <cstdio>

namespace veldrin {

CalendarDate ImportSession::LocalDate(std::int64_t seconds, const std::string& zone) const {
    if (options.localDate)
        if (const std::optional<CalendarDate> date = options.localDate(seconds, zone)) return *date;
    return CalendarDateOf(Poco::Timestamp::fromEpochTime(static_cast<std::time_t>(seconds)));
}

std::u16string DateText(int year, int month, int day) {
    // Room for any three 32-bit ints: at most 11 characters each, two hyphens and the closing zero
    // make 36.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return Utf8ToUtf16(text);
}

}  // namespace veldrin
