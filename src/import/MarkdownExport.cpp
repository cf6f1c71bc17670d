#include "import/MarkdownExport.h"

#include "import/ImportError.h"
#include "import/SourceFiles.h"
#include "text/StringIds.h"
#include "text/Utf.h"

#include <array>
#include <optional>
#include <vector>

namespace veldrin {
namespace {

struct Heading {
    int line = 0;
    int level = 0;
    std::string_view text;
    std::array<int, 3> numbers{};  // the three numbers of a date, as written
    bool hasThreeNumbers = false;
};

struct Paragraph {
    std::size_t day = 0;  // index into the headings of days
    std::string_view text;
};

// "#" to "######", a blank, the heading's text.
std::optional<Heading> AsHeading(std::string_view line, int number) {
    std::size_t level = 0;
    while (level < line.size() && line[level] == '#') ++level;
    if (level == 0 || level > 6 || level >= line.size() || line[level] != ' ') return std::nullopt;
    Heading heading{number, static_cast<int>(level), line.substr(level + 1)};
    // A date: exactly three runs of digits, with other characters between and around them.
    int found = 0;
    for (std::size_t i = 0; i < heading.text.size();) {
        if (heading.text[i] < '0' || heading.text[i] > '9') {
            ++i;
            continue;
        }
        int value = 0;
        std::size_t digits = 0;
        for (; i < heading.text.size() && heading.text[i] >= '0' && heading.text[i] <= '9' && digits < 6; ++i, ++digits)
            value = value * 10 + (heading.text[i] - '0');
        if (found < 3) heading.numbers[static_cast<std::size_t>(found)] = value;
        ++found;
    }
    heading.hasThreeNumbers = found == 3;
    return heading;
}

struct Ymd {
    int year = 0, month = 0, day = 0;
};

Ymd InOrder(const std::array<int, 3>& n, DateOrder order) {
    switch (order) {
    case DateOrder::MonthDayYear: return {n[2], n[0], n[1]};
    case DateOrder::YearMonthDay: return {n[0], n[1], n[2]};
    case DateOrder::DayMonthYear: break;
    }
    return {n[2], n[1], n[0]};
}

// The days' dates when every heading reads as a real date in that order and the days follow each other,
// as the export writes them; the heading where that fails otherwise.
std::optional<std::vector<DayDate>> DatesInOrder(const std::vector<Heading>& days, DateOrder order, int& failedLine) {
    std::vector<DayDate> dates;
    for (const Heading& heading : days) {
        const Ymd date = InOrder(heading.numbers, order);
        if (!IsValidCalendarDate(date.year, date.month, date.day) || date.year < 100) {
            failedLine = heading.line;
            return std::nullopt;
        }
        dates.push_back(MakeDayDate(date.year, date.month, date.day));
        if (dates.size() > 1 && !(dates[dates.size() - 2] < dates.back())) {
            failedLine = heading.line;
            return std::nullopt;
        }
    }
    return dates;
}

// The user's own order first: the one the export was most likely written in.
std::vector<DayDate> DayDates(const std::vector<Heading>& days, DateOrder preferred, const std::string& name) {
    int firstFailure = 0;
    for (const DateOrder order : {preferred, DateOrder::DayMonthYear, DateOrder::MonthDayYear, DateOrder::YearMonthDay}) {
        int failedLine = 0;
        if (std::optional<std::vector<DayDate>> dates = DatesInOrder(days, order, failedLine)) return std::move(*dates);
        if (firstFailure == 0) firstFailure = failedLine;
    }
    FailImport(name, firstFailure, strings::kImportHeadingNotDate);
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

DateOrder DateOrderOf(const std::function<std::u16string(const CalendarDate&)>& dateText) {
    if (!dateText) return DateOrder::DayMonthYear;
    const std::string sample = Utf16ToUtf8(dateText(CalendarDate{2033, 11, 22}));
    const std::size_t year = sample.find("2033"), month = sample.find("11"), day = sample.find("22");
    if (year == std::string::npos || month == std::string::npos || day == std::string::npos)
        return DateOrder::DayMonthYear;
    if (year < month && month < day) return DateOrder::YearMonthDay;
    if (month < day && day < year) return DateOrder::MonthDayYear;
    return DateOrder::DayMonthYear;
}

std::u16string UnescapeExportedParagraph(std::u16string_view line) {
    constexpr std::u16string_view kBlank = u"&nbsp;";
    std::u16string text;
    std::size_t i = 0;
    for (; line.substr(i, kBlank.size()) == kBlank; i += kBlank.size()) text.push_back(u' ');
    for (; i < line.size(); ++i) {
        if (line[i] == u'\\' && i + 1 < line.size() && line[i + 1] < 128 && line[i + 1] > 32) ++i;
        text.push_back(line[i]);
    }
    return text;
}

struct Line {
    int number = 0;
    std::string_view text;
    std::optional<Heading> heading;
    bool IsDateHeading() const { return heading && heading->hasThreeNumbers; }
};

// The export heads its days with "##" below the diary's "#" title; a file of "#" headings alone has its
// days at that level.
bool IsDayHeading(const Line& line, bool daysBelowTitle) {
    return line.IsDateHeading() && (daysBelowTitle ? line.heading->level >= 2 : line.heading->level == 1);
}

void ReadMarkdownExport(const SourceFile& file, ImportSession& session) {
    session.progress.AddTotal(2 * file.size + 2);
    const std::string bytes = ReadSourceFile(file, session.progress);
    const std::string_view text = CheckedUtf8Text(bytes, file.name);
    session.progress.Advance(file.size + 1);

    std::vector<Line> lines;
    bool daysBelowTitle = false;
    ForEachLine(text, [&](std::string_view line, int number) {
        if (number % 4096 == 0) session.progress.ThrowIfCancelled();
        if (IsBlank(line)) return;  // what separates paragraphs
        lines.push_back(Line{number, line, AsHeading(line, number)});
        daysBelowTitle = daysBelowTitle || (lines.back().IsDateHeading() && lines.back().heading->level >= 2);
    });

    std::vector<Heading> days;
    std::vector<Paragraph> paragraphs;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (IsDayHeading(line, daysBelowTitle)) {
            days.push_back(*line.heading);
            continue;
        }
        if (i == 0 && line.heading && line.heading->level == 1) continue;  // the diary's name
        if (days.empty()) FailImport(file.name, line.number, strings::kImportTextBeforeDay);
        paragraphs.push_back(Paragraph{days.size() - 1, line.text});
    }
    if (days.empty()) FailImport(file.name, 0, strings::kImportNoHeadings);

    const std::vector<DayDate> dates = DayDates(days, session.options.headingOrder, file.name);
    std::size_t next = 0;
    for (std::size_t day = 0; day < dates.size(); ++day) {
        session.diary.BeginEntry(dates[day]);
        for (; next < paragraphs.size() && paragraphs[next].day == day; ++next)
            session.diary.AddParagraph(UnescapeExportedParagraph(Utf8ToUtf16(paragraphs[next].text)));
    }
    session.progress.Advance(file.size + 1);
}

}  // namespace veldrin
