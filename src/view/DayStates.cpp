#include "view/DayStates.h"

#include <algorithm>

namespace veldrin {

namespace {

// Months since year 0, so that months compare and step across year ends.
int MonthNumber(int year, int month) { return year * 12 + (month - 1); }

}  // namespace

// One pass over the pages in date order: pages before the first month are skipped, and the walk
// ends once a page lies past the last month shown.
std::vector<std::uint32_t> DayStateMasks(const DiaryModel& model, int firstYear, int firstMonth, int count) {
    std::vector<std::uint32_t> masks(static_cast<std::size_t>(std::max(count, 0)), 0);
    const int first = MonthNumber(firstYear, firstMonth);
    for (const DiaryPage& page : model.pages) {
        const CalendarDate date = CalendarDateOf(page.date);
        const int index = MonthNumber(date.year, date.month) - first;
        if (index < 0 || date.day < 1 || date.day > 31) continue;
        if (index >= count) break;
        masks[static_cast<std::size_t>(index)] |= std::uint32_t{1} << (date.day - 1);
    }
    return masks;
}

}  // namespace veldrin
