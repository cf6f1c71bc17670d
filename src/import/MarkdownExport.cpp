/*
 * Reads a Markdown export, one file with a heading for each day, into the session's builder.
 * ReadMarkdownExport first collects the non-blank lines, because only the whole file shows which
 * heading level the days use, then splits them into day headings and paragraphs. DayDates looks
 * for one date order that fits all day headings, and the builder is filled only after that, so a
 * heading that fails leaves it untouched. HeadingDatesOf works out the order and month names from
 * sample dates; both it and ReadHeadingDate rest on TokensOf.
 */
#include "import/MarkdownExport.h"

#include "import/ImportError.h"
#include "import/SourceFiles.h"
#include "text/CaseFolding.h"
#include "text/StringIds.h"
#include "text/Utf.h"

#include <Poco/Unicode.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace veldrin {
namespace {

struct Heading {
    int line = 0;
    int level = 0;
    std::u16string text;
    bool dateLike = false;  // three numbers, or two and a word that may be a month
};

struct Paragraph {
    std::size_t day = 0;  // index into the headings of days
    std::string_view text;
};

// The runs of digits and of letters of a text, in order; letters case-folded.
struct Token {
    bool number = false;
    int value = 0;
    std::u16string word;
};

std::vector<Token> TokensOf(std::u16string_view text) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] >= u'0' && text[i] <= u'9') {
            Token token{true, 0, {}};
            // Digits after the sixth are passed over without being counted in, which keeps value
            // within int: "20331122" becomes 203311.
            for (std::size_t digits = 0; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits)
                if (digits < 6) token.value = token.value * 10 + (text[i] - u'0');
            tokens.push_back(std::move(token));
            continue;
        }
        const std::size_t start = i;
        // Surrogates count as letters, so a word with characters beyond U+FFFF is not cut in two.
        while (i < text.size() && !(text[i] >= u'0' && text[i] <= u'9') &&
               (Poco::Unicode::isAlpha(text[i]) || IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])))
            ++i;
        if (i == start) {
            ++i;
            continue;
        }
        tokens.push_back(Token{false, 0, CaseFold(text.substr(start, i - start))});
    }
    return tokens;
}

constexpr std::array<std::u16string_view, 12> kEnglishMonths = {u"january", u"february", u"march",     u"april",
                                                              u"may",     u"june",     u"july",      u"august",
                                                              u"september", u"october", u"november", u"december"};

bool SameMonthWord(std::u16string_view word, std::u16string_view name) {
    if (name.empty() || word.empty()) return false;
    if (word == name) return true;
    // Abbreviations match both ways from three letters on: "nov" fits "november", and "novembre"
    // fits a user's short "nov". Shorter words must be equal, or "ma" would fit both March and
    // May.
    return (word.size() >= 3 && name.rfind(word, 0) == 0) || (name.size() >= 3 && word.rfind(name, 0) == 0);
}

// The month a word names, in the user's names or in English; 0 for none.
int MonthOfWord(std::u16string_view word, const HeadingDates& dates) {
    for (int m = 0; m < 12; ++m)
        if (SameMonthWord(word, dates.monthNames[static_cast<std::size_t>(m)])) return m + 1;
    for (int m = 0; m < 12; ++m)
        if (SameMonthWord(word, kEnglishMonths[static_cast<std::size_t>(m)])) return m + 1;
    return 0;
}

// "#" to "######", a blank, the heading's text.
std::optional<Heading> AsHeading(std::string_view line, int number, const HeadingDates& dates) {
    std::size_t level = 0;
    while (level < line.size() && line[level] == '#') ++level;
    if (level == 0 || level > 6 || level >= line.size() || line[level] != ' ') return std::nullopt;
    Heading heading{number, static_cast<int>(level), Utf8ToUtf16(line.substr(level + 1)), false};
    int numbers = 0, months = 0;
    for (const Token& token : TokensOf(heading.text)) {
        if (token.number) ++numbers;
        else if (MonthOfWord(token.word, dates) != 0) ++months;
    }
    // Only the shape counts here: "99.99.2033" is date-like too, and as a day heading it is later
    // refused with its line number rather than passed on as text. Words that name no month, such
    // as most weekdays, do not matter.
    heading.dateLike = (numbers == 3 && months == 0) || (numbers == 2 && months == 1);
    return heading;
}

// The days' dates when every heading reads as a real date in that order and the days follow each other,
// as the export writes them; the heading where that fails otherwise.
std::optional<std::vector<DayDate>> DatesInOrder(const std::vector<Heading>& days, const HeadingDates& headings,
                                                 DateOrder order, int& failedLine) {
    std::vector<DayDate> dates;
    for (const Heading& heading : days) {
        const std::optional<CalendarDate> date = ReadHeadingDate(heading.text, headings, order);
        if (!date) {
            failedLine = heading.line;
            return std::nullopt;
        }
        dates.push_back(MakeDayDate(date->year, date->month, date->day));
        // Each day must be later than the one before, so a repeated day fails too. This settles
        // orders that single headings leave open: "03.04.2033" then "01.05.2033" rises as 3 April
        // and 1 May, but falls as March 4 and January 5.
        if (dates.size() > 1 && !(dates[dates.size() - 2] < dates.back())) {
            failedLine = heading.line;
            return std::nullopt;
        }
    }
    return dates;
}

// The user's own order first: the one the export was most likely written in.
std::vector<DayDate> DayDates(const std::vector<Heading>& days, const HeadingDates& headings, const std::string& name) {
    int firstFailure = 0;
    for (const DateOrder order : {headings.order, DateOrder::DayMonthYear, DateOrder::MonthDayYear, DateOrder::YearMonthDay}) {
        int failedLine = 0;
        if (std::optional<std::vector<DayDate>> dates = DatesInOrder(days, headings, order, failedLine))
            return std::move(*dates);
        // Keeps the line where the user's own order failed, as that order runs first; lines count
        // from 1, so 0 means none yet.
        if (firstFailure == 0) firstFailure = failedLine;
    }
    FailImport(name, firstFailure, strings::kImportHeadingNotDate);
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

HeadingDates HeadingDatesOf(const std::function<std::u16string(const CalendarDate&)>& dateText) {
    HeadingDates dates;
    if (!dateText) return dates;
    // The words that stay with a month on two days in a row (not a weekday) and change with it (not a constant).
    std::array<std::vector<std::u16string>, 12> stable;
    // A weekday changes between two days in a row and the month does not: "Tue 15 Nov 2033" and
    // "Wed 16 Nov 2033" share just the word "nov".
    for (int m = 1; m <= 12; ++m) {
        std::vector<std::u16string> other;
        for (const Token& token : TokensOf(dateText(CalendarDate{2033, m, 15})))
            if (!token.number) other.push_back(token.word);
        for (const Token& token : TokensOf(dateText(CalendarDate{2033, m, 16})))
            if (!token.number && std::find(other.begin(), other.end(), token.word) != other.end())
                stable[static_cast<std::size_t>(m - 1)].push_back(token.word);
    }
    for (std::size_t m = 0; m < 12; ++m)
        for (const std::u16string& word : stable[m]) {
            // A word found in all twelve months, such as "de" in "15 de noviembre de 2033", names
            // none of them. The test needs the lists of all months complete, hence a loop of its
            // own.
            const bool everyMonth = std::all_of(stable.begin(), stable.end(), [&](const auto& words) {
                return std::find(words.begin(), words.end(), word) != words.end();
            });
            if (!everyMonth && dates.monthNames[m].empty()) dates.monthNames[m] = word;
        }

    // Where the year (2033), the day (22) and the month (11 or its name) stand in one sample.
    int year = -1, month = -1, day = -1, at = 0;
    for (const Token& token : TokensOf(dateText(CalendarDate{2033, 11, 22}))) {
        if (token.number && token.value == 2033) year = at;
        else if (token.number && token.value == 22) day = at;
        else if ((token.number && token.value == 11) || (!token.number && token.word == dates.monthNames[10] && !token.word.empty()))
            month = at;
        ++at;
    }
    // A year shown as "33" is not recognised; the default order then stays, but the month names
    // found above are kept.
    if (year < 0 || month < 0 || day < 0) return dates;
    if (year < month && month < day) dates.order = DateOrder::YearMonthDay;
    else if (month < day && day < year) dates.order = DateOrder::MonthDayYear;
    return dates;
}

std::optional<CalendarDate> ReadHeadingDate(std::u16string_view text, const HeadingDates& dates, DateOrder order) {
    std::vector<int> numbers;
    int namedMonth = 0;
    for (const Token& token : TokensOf(text)) {
        if (token.number) numbers.push_back(token.value);
        else if (const int month = MonthOfWord(token.word, dates); month != 0 && namedMonth == 0) namedMonth = month;
    }
    CalendarDate date;
    if (namedMonth != 0 && numbers.size() == 2) {
        // The year comes after the day unless the order puts it first; a number past 31 is the year anyway.
        const bool yearFirst = numbers[0] > 31 || (order == DateOrder::YearMonthDay && numbers[1] <= 31);
        date = {yearFirst ? numbers[0] : numbers[1], namedMonth, yearFirst ? numbers[1] : numbers[0]};
    } else if (namedMonth == 0 && numbers.size() == 3) {
        switch (order) {
        case DateOrder::MonthDayYear: date = {numbers[2], numbers[0], numbers[1]}; break;
        case DateOrder::YearMonthDay: date = {numbers[0], numbers[1], numbers[2]}; break;
        case DateOrder::DayMonthYear: date = {numbers[2], numbers[1], numbers[0]}; break;
        }
    } else {
        return std::nullopt;
    }
    // Refusing years below 100 also exposes a wrong order: "2033-11-22" read as DayMonthYear gives
    // the year 22 and fails, so DatesInOrder gives up and DayDates tries the next order.
    if (date.year < 100 || !IsValidCalendarDate(date.year, date.month, date.day)) return std::nullopt;
    return date;
}

std::u16string UnescapeExportedParagraph(std::u16string_view line) {
    constexpr std::u16string_view kBlank = u"&nbsp;";
    std::u16string text;
    std::size_t i = 0;
    // Only entities at the very start turn into blanks; later ones stay as text.
    for (; line.substr(i, kBlank.size()) == kBlank; i += kBlank.size()) text.push_back(u' ');
    for (; i < line.size(); ++i) {
        // Drops a backslash before an ASCII character above the blank and copies that character as
        // it is, so a doubled backslash gives one. Before a blank, a non-ASCII character or the
        // end of the line the backslash stays.
        if (line[i] == u'\\' && i + 1 < line.size() && line[i + 1] < 128 && line[i + 1] > 32) ++i;
        text.push_back(line[i]);
    }
    return text;
}

struct Line {
    int number = 0;
    std::string_view text;
    std::optional<Heading> heading;
    bool IsDateHeading() const { return heading && heading->dateLike; }
};

// The export heads its days with "##" below the diary's "#" title; a file of "#" headings alone has its
// days at that level.
bool IsDayHeading(const Line& line, bool daysBelowTitle) {
    return line.IsDateHeading() && (daysBelowTitle ? line.heading->level >= 2 : line.heading->level == 1);
}

void ReadMarkdownExport(const SourceFile& file, ImportSession& session) {
    // Matches the two Advance calls below, each of file.size + 1; the extra units keep the total
    // above 0 for an empty file.
    session.progress.AddTotal(2 * file.size + 2);
    const std::string bytes = ReadSourceFile(file, session.progress);
    const std::string_view text = CheckedUtf8Text(bytes, file.name);
    session.progress.Advance(file.size + 1);

    // The lines, and the paragraphs made from them, are views that own no text, so bytes must live
    // until the builder has been filled.
    std::vector<Line> lines;
    bool daysBelowTitle = false;
    ForEachLine(text, [&](std::string_view line, int number) {
        if (number % 4096 == 0) session.progress.ThrowIfCancelled();
        if (IsBlank(line)) return;  // what separates paragraphs
        lines.push_back(Line{number, line, AsHeading(line, number, session.options.headingDates)});
        // A title that reads as a date, such as "# 1.1.2033", is no day once a date-like "##"
        // heading appears anywhere, so no line can be sorted before the last one is read.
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
        // Blank lines were dropped, so i == 0 is the first line with text. Any other heading that
        // is not a day's goes on below as text, its marks included.
        if (i == 0 && line.heading && line.heading->level == 1) continue;  // the diary's name
        if (days.empty()) FailImport(file.name, line.number, strings::kImportTextBeforeDay);
        paragraphs.push_back(Paragraph{days.size() - 1, line.text});
    }
    if (days.empty()) FailImport(file.name, 0, strings::kImportNoHeadings);

    const std::vector<DayDate> dates = DayDates(days, session.options.headingDates, file.name);
    std::size_t next = 0;
    for (std::size_t day = 0; day < dates.size(); ++day) {
        session.diary.BeginEntry(dates[day]);
        // Paragraphs were collected in the order of their days, so next only moves forward; a day
        // without text leaves it in place, and Finish drops that day.
        for (; next < paragraphs.size() && paragraphs[next].day == day; ++next)
            session.diary.AddParagraph(UnescapeExportedParagraph(Utf8ToUtf16(paragraphs[next].text)));
    }
    session.progress.Advance(file.size + 1);
}

}  // namespace veldrin
