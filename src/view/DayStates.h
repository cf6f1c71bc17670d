// The bold days of a month calendar: one mask per shown month, bit d - 1 set when the model holds a
// page for day d of that month.
#pragma once

#include "model/DiaryModel.h"

#include <cstdint>
#include <vector>

namespace veldrin {

// Masks for count months from (firstYear, firstMonth) on; month 12 is followed by month 1 of the next
// year. Every page counts, empty or not.
std::vector<std::uint32_t> DayStateMasks(const DiaryModel& model, int firstYear, int firstMonth, int count);

}  // namespace veldrin
