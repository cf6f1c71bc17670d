/*
 * Formats a date with zero-padded numbers and widens the ASCII result to UTF-16 unit by unit, so
 * day 3 gives "03".
 */
#include "FakeDesktop.h"

#include <cstdio>

namespace veldrin::test {

std::u16string FakeDesktop::ShortDate(const CalendarDate& date) const {
    if (!hasDateFormat) return {};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", date.day, date.month, date.year);
    return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

}  // namespace veldrin::test
