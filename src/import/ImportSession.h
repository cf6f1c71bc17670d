// What every reader works with: the diary it fills, the progress it reports and checks for Cancel,
// the desktop's answers it may need, and the notes for the preview.
#pragma once

#include "import/DiaryBuilder.h"
#include "import/ImportProgress.h"
#include "model/DayDate.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace veldrin {

// The order of day, month and year in the headings of a Markdown export (the user's short date).
enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// How the headings of a Markdown export write a day: in the user's short date, whose order and, where it
// names the month ("22 Nov 2033"), whose month names the export took.
struct HeadingDates {
    DateOrder order = DateOrder::DayMonthYear;
    std::array<std::u16string, 12> monthNames;  // case-folded; empty where months are written as numbers
};

struct ImportOptions {
    // The calendar date at a moment (seconds since 1970, UTC) in a time zone named as the IANA database
    // does ("Europe/Berlin"); the computer's own zone for an empty or unknown name. Without it: UTC.
    std::function<std::optional<CalendarDate>(std::int64_t seconds, const std::string& zone)> localDate;
    // How the user's short date writes a day; the export's "DD.MM.YYYY" without a desktop.
    HeadingDates headingDates;
};

// What the preview tells besides the days.
struct ImportNotes {
    int undatedEntries = 0;   // put on the day they were written
    int trashedEntries = 0;   // left out
};

struct ImportSession {
    DiaryBuilder& diary;
    ImportProgress& progress;
    const ImportOptions& options;
    ImportNotes& notes;

    // The calendar date of a moment as options.localDate gives it, else in UTC.
    CalendarDate LocalDate(std::int64_t seconds, const std::string& zone) const;
};

// "YYYY-MM-DD" of any three numbers, for messages about dates that do not exist.
std::u16string DateText(int year, int month, int day);

}  // namespace veldrin
