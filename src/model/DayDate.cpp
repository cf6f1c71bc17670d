/*
 * Converts between calendar dates, text and day timestamps. Parsing checks shape, digits and
 * calendar in that order before a timestamp is built; formatting splits the timestamp back into
 * its UTC fields.
 */
#include "model/DayDate.h"

#include <Poco/DateTime.h>
#include <Poco/LocalDateTime.h>

#include <cstdio>

namespace veldrin {
namespace {

// Accepts digits alone, so a sign or space fails. Empty text gives 0 and true; the caller must
// bound the length, as nothing stops an overflow.
bool ParseDigits(std::string_view text, int& value) {
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

bool IsValidCalendarDate(int year, int month, int day) {
    return year >= 0 && year <= 9999 && Poco::DateTime::isValid(year, month, day);
}

DayDate MakeDayDate(int year, int month, int day) {
    return Poco::DateTime(year, month, day).timestamp();
}

CalendarDate CalendarDateOf(const DayDate& date) {
    const Poco::DateTime dateTime(date);
    return {dateTime.year(), dateTime.month(), dateTime.day()};
}

DayDate Today() {
    const Poco::LocalDateTime now;
    // Local fields become a UTC midnight: 23:30 on 5 March in New York gives 5 March, though UTC
    // is already at the 6th.
    return MakeDayDate(now.year(), now.month(), now.day());
}

std::string FormatDayDate(const DayDate& date) {
    const CalendarDate c = CalendarDateOf(date);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", c.year, c.month, c.day);
    return buffer;
}

bool ParseDayDate(std::string_view text, DayDate& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int year = 0, month = 0, day = 0;
    if (!ParseDigits(text.substr(0, 4), year) || !ParseDigits(text.substr(5, 2), month) ||
        !ParseDigits(text.substr(8, 2), day))
        return false;
    // date is assigned after this check, so 2023-02-29 fails and leaves it unchanged.
    if (!IsValidCalendarDate(year, month, day)) return false;
    date = MakeDayDate(year, month, day);
    return true;
}

}  // namespace veldrin
