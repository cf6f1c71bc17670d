/*
 * Looks up a date's month and day in each earlier year, back to the year of the diary's first
 * page, and pairs every page found with its first line of visible text. DaysInPastYears gets that
 * line from FirstLineOf, which joins wrapped rows into paragraphs; an empty line leaves the page
 * out.
 */
#include "statistics/PastYears.h"

#include "model/DiaryModel.h"
#include "statistics/WordCount.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace veldrin {
namespace {

// Half of a surrogate pair counts as text, so trimming unit by unit cannot split a pair.
bool IsBlankUnit(char16_t unit) { return !U16_IS_SURROGATE(unit) && u_isUWhiteSpace(unit); }

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsBlankUnit(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlankUnit(text.back())) text.remove_suffix(1);
    return text;
}

std::u16string Shortened(std::u16string_view text) {
    if (text.size() <= static_cast<std::size_t>(kLongestFirstLine)) return std::u16string(text);
    // One unit is kept for the ellipsis: 159 units of text and "…" make 160.
    std::size_t cut = static_cast<std::size_t>(kLongestFirstLine) - 1;
    // If the last unit kept is the first half of a pair, it goes too, and 158 units remain.
    if (U16_IS_LEAD(text[cut - 1])) --cut;
    return std::u16string(Trimmed(text.substr(0, cut))) + u"\u2026";
}

}  // namespace

std::u16string FirstLineOf(const DiaryPage& page) {
    std::u16string paragraph;
    for (const DiaryRow& row : page.rows) {
        paragraph += row.Text();
        if (!row.EndsParagraph()) continue;
        paragraph.pop_back();
        if (HoldsVisibleCharacter(paragraph)) return Shortened(Trimmed(paragraph));
        paragraph.clear();
    }
    return HoldsVisibleCharacter(paragraph) ? Shortened(Trimmed(paragraph)) : std::u16string();
}

std::vector<PastYearEntry> DaysInPastYears(const DiaryModel& model, const DayDate& date) {
    std::vector<PastYearEntry> entries;
    // An empty diary has no first date to read below.
    if (model.PageCount() == 0) return entries;
    const CalendarDate wanted = CalendarDateOf(date);
    const int firstYear = CalendarDateOf(model.GetFirstDate()).year;
    for (int year = wanted.year - 1; year >= firstYear; --year) {
        // For 29 February 2024 this skips 2023, 2022 and 2021; 2020 is the first year looked up.
        if (!IsValidCalendarDate(year, wanted.month, wanted.day)) continue;
        const DayDate then = MakeDayDate(year, wanted.month, wanted.day);
        const int day = model.FindPageIndex(then);
        // The index of the first page from that date on: a page of that very date, or none.
        if (day < 0 || !(model.GetPage(day).date == then)) continue;
        std::u16string line = FirstLineOf(model.GetPage(day));
        if (!line.empty()) entries.push_back({day, then, std::move(line)});
    }
    return entries;
}

}  // namespace veldrin
