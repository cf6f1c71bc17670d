/*
 * Converts the day to a calendar date and words it; a null desktop and an empty short date end in
 * the same fallback.
 */
#include "layout/DayHeader.h"

#include "platform/Desktop.h"
#include "text/Utf.h"

#include <cstdio>

namespace veldrin {

std::u16string DayHeaderText(const DayDate& date, const Desktop* desktop) {
    const CalendarDate c = CalendarDateOf(date);
    std::u16string text = desktop ? desktop->ShortDate(c) : std::u16string();
    if (!text.empty()) return text;
    char buffer[32];
    // Day 5, month 3, year 2024 gives "05.03.2024 ", trailing space included.
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d ", c.day, c.month, c.year);
    return Utf8ToUtf16(buffer);
}

}  // namespace veldrin
