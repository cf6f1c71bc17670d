// This day in past years: the pages of the same month and day in every earlier year, with the first
// line written on each.
#pragma once

#include "model/DayDate.h"

#include <string>
#include <vector>

namespace veldrin {

class DiaryModel;
struct DiaryPage;

struct PastYearEntry {
    int day = 0;  // page index
    DayDate date;
    std::u16string firstLine;
};

// The longest first line kept, in UTF-16 units; a longer one ends in "…".
inline constexpr int kLongestFirstLine = 160;

// The earlier years' pages of date's month and day, the most recent first. Pages that hold nothing
// but white space are left out; 29 February is found only in leap years.
std::vector<PastYearEntry> DaysInPastYears(const DiaryModel& model, const DayDate& date);

// The day's first paragraph that holds more than white space, trimmed and shortened.
std::u16string FirstLineOf(const DiaryPage& page);

}  // namespace veldrin
