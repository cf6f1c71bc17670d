// Bold-day masks of the month calendars: one mask per shown month, bit d - 1 for day d.
#include "../model/ModelTestUtil.h"
#include "view/DayStates.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace veldrin::test {
namespace {

// Checks DayStateMasks against a table of small diaries. ModelWithPages turns the dates of a case
// into a model, and the masks returned for the months asked for must equal the expected ones,
// written with Bit.
struct Ymd {
    int year;
    int month;
    int day;
};

struct MaskCase {
    std::string name;
    std::vector<Ymd> pages;  // in date order
    int firstYear;
    int firstMonth;
    // Also the length of expected: a month without pages still yields a 0, and a count of 0 yields
    // an empty vector.
    int count;
    std::vector<std::uint32_t> expected;
};

// Takes days 1 to 31: day 1 gives 0x1 and day 31 gives 0x40000000. Day 0 would shift by -1, which
// is undefined.
constexpr std::uint32_t Bit(int day) { return std::uint32_t{1} << (day - 1); }

// Appends the pages as listed, without sorting, so the dates must already ascend.
std::unique_ptr<DiaryModel> ModelWithPages(const std::vector<Ymd>& dates) {
    auto model = MakeModel();
    for (const Ymd& d : dates) model->pages.push_back(Page(d.year, d.month, d.day, {Row("x\r")}));
    return model;
}

TEST(DayStateMasks, FollowTheDaysWithPages) {
    // Some pages lie just outside the shown months: with three months from November 2024, 15
    // October and 14 February must set no bit.
    const std::vector<MaskCase> cases = {
        {"first and last day of a month", {{2024, 7, 1}, {2024, 7, 31}}, 2024, 7, 1, {Bit(1) | Bit(31)}},
        {"every day of a 31-day month",
         [] {
             std::vector<Ymd> days;
             // Days 1 to 31 set bits 0 to 30, together 0x7FFFFFFF.
             for (int d = 1; d <= 31; ++d) days.push_back({2024, 1, d});
             return days;
         }(),
         2024, 1, 1, {0x7FFFFFFFu}},
        {"months before the first day", {{2024, 7, 1}, {2024, 7, 31}}, 2024, 4, 3, {0, 0, 0}},
        {"months after the last day", {{2024, 7, 1}, {2024, 7, 31}}, 2024, 8, 3, {0, 0, 0}},
        {"three months across a year end",
         {{2024, 10, 15}, {2024, 11, 30}, {2024, 12, 25}, {2025, 1, 1}, {2025, 1, 2}, {2025, 2, 14}},
         2024, 11, 3, {Bit(30), Bit(25), Bit(1) | Bit(2)}},
        {"a month without days between two with days", {{2024, 5, 3}, {2024, 7, 4}}, 2024, 5, 3,
         {Bit(3), 0, Bit(4)}},
        {"a day past the shown months sets nothing", {{2024, 1, 5}, {2024, 3, 9}}, 2024, 1, 2, {Bit(5), 0}},
        {"an empty diary", {}, 2024, 6, 3, {0, 0, 0}},
        {"no months asked for", {{2024, 6, 1}}, 2024, 6, 0, {}},
        {"the same day of the same month in another year", {{2023, 6, 10}, {2025, 6, 10}}, 2024, 6, 1, {0}},
    };
    for (const MaskCase& c : cases) {
        // Names the failing case, since all cases share one expectation.
        SCOPED_TRACE(c.name);
        const auto model = ModelWithPages(c.pages);
        EXPECT_EQ(DayStateMasks(*model, c.firstYear, c.firstMonth, c.count), c.expected);
    }
}

}  // namespace
}  // namespace veldrin::test
