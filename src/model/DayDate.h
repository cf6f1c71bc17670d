// A day of the diary: the timestamp of 00:00 of its calendar date, read as UTC (no time-zone shift).
#pragma once

#include <Poco/Timestamp.h>

#include <string>
#include <string_view>

namespace veldrin {

using DayDate = Poco::Timestamp;

struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;
};

DayDate MakeDayDate(int year, int month, int day);
CalendarDate CalendarDateOf(const DayDate& date);

// The local calendar date of now, as a day date.
DayDate Today();

// "%Y-%m-%d": four-digit year, two-digit month and day.
std::string FormatDayDate(const DayDate& date);

// Accepts exactly "YYYY-MM-DD" naming a real calendar date.
bool ParseDayDate(std::string_view text, DayDate& date);

bool IsValidCalendarDate(int year, int month, int day);

}  // namespace veldrin
