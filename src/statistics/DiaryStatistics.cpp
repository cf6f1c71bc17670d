/*
 * Counts each diary page into a DayFigures and folds those into totals, streaks and theme sums.
 * StatisticsCounter keeps its place between calls: Start sizes the list of days, Advance fills it
 * page by page, and Result hands a copy to SumUp. ComputeStatistics runs the same three calls in
 * one go. SumUp and Day both rely on the days being in date order.
 */
#include "statistics/DiaryStatistics.h"

#include "model/DiaryModel.h"
#include "statistics/WordCount.h"

#include <algorithm>

namespace veldrin {
namespace {

// 86400 seconds in Poco's microsecond ticks, that is 86,400,000,000.
const Poco::Timestamp::TimeDiff kOneDay = Poco::Timestamp::TimeDiff(86400) * Poco::Timestamp::resolution();

void AddTo(Totals& totals, const DayFigures& day) {
    ++totals.days;
    totals.words += day.words;
    totals.characters += day.characters;
}

// Marked characters of the row's runs: code points, paragraph ends left out.
void CountThemes(const DiaryRow& row, std::vector<ThemeCount>& counts) {
    const std::u16string_view text = row.Text();
    row.KeyIdRuns().ForEach(row.TextLength(), [&](int start, int end, int theme) {
        if (theme == 0) return;
        const int characters = CountCharacters(text.substr(static_cast<std::size_t>(start),
                                                           static_cast<std::size_t>(end - start)));
        // A run of nothing but paragraph ends must not create an entry, because SumUp counts a day
        // for every entry it finds.
        if (characters <= 0) return;
        // The list stays sorted by id with one entry per theme, however many rows hold it. With
        // entries for 2 and 5, theme 3 goes in between them.
        const auto it = std::lower_bound(counts.begin(), counts.end(), theme,
                                         [](const ThemeCount& count, int id) { return count.themeId < id; });
        if (it != counts.end() && it->themeId == theme) it->characters += characters;
        else counts.insert(it, ThemeCount{theme, characters});
    });
}

}  // namespace

int DayFigures::ThemeCharacters(int themeId) const {
    for (const ThemeCount& theme : themes)
        if (theme.themeId == themeId) return theme.characters;
    return 0;
}

DayFigures FiguresOfDay(const DiaryPage& page, WordCounter& words) {
    DayFigures figures;
    figures.date = page.date;
    // No word runs across a paragraph end, but one may run across the rows a paragraph is wrapped in:
    // such rows are counted as one text.
    std::u16string joined;
    auto measure = [&](std::u16string_view paragraph) {
        const TextFigures text = words.Measure(paragraph);
        figures.words += text.words;
        figures.characters += text.characters;
        figures.written = figures.written || text.visible;
    };
    for (const DiaryRow& row : page.rows) {
        CountThemes(row, figures.themes);
        // A paragraph that fits one row is measured in place, without a copy. If joined already
        // holds text, this row ends a wrapped paragraph and has to be added to it: "writ" and
        // "ing" must give one word, not two.
        if (joined.empty() && row.EndsParagraph()) {
            measure(row.Text());
            continue;
        }
        joined += row.Text();
        if (!row.EndsParagraph()) continue;
        measure(joined);
        joined.clear();
    }
    // The page's last paragraph may lack a paragraph end and would otherwise go uncounted.
    if (!joined.empty()) measure(joined);
    // Blanks are characters to the counter, so a page of three spaces would show 3 without this
    // reset.
    if (!figures.written) figures.words = figures.characters = 0;
    return figures;
}

const DayFigures* DiaryStatistics::Day(const DayDate& date) const {
    // The pointer returned points into days and lasts only as long as that vector is left
    // unchanged.
    const auto found = std::lower_bound(days.begin(), days.end(), date,
                                        [](const DayFigures& day, const DayDate& d) { return day.date < d; });
    return found != days.end() && found->date == date ? &*found : nullptr;
}

DiaryStatistics SumUp(std::vector<DayFigures> days, const std::vector<int>& themeIds, const DayDate& today) {
    DiaryStatistics stats;
    std::map<int, ThemeFigures> themes;
    for (const int id : themeIds)
        if (id != 0) themes[id] = ThemeFigures{id, 0, 0};
    Streak run;
    for (const DayFigures& day : days) {
        for (const ThemeCount& theme : day.themes) {
            const auto it = themes.find(theme.themeId);
            if (it == themes.end()) continue;
            it->second.characters += theme.characters;
            ++it->second.days;
        }
        // The theme sums above take in every page; the totals and streaks below take in written
        // days only.
        if (!day.written) continue;
        const CalendarDate calendar = CalendarDateOf(day.date);
        AddTo(stats.all, day);
        AddTo(stats.years[calendar.year], day);
        AddTo(stats.months[{calendar.year, calendar.month}], day);
        // The run grows only when the dates lie exactly one day apart. Written days on 1, 2, 3 and
        // 5 May give a run of 3, then a new run of 1 that starts on the 5th.
        if (run.days > 0 && day.date - run.last == kOneDay) {
            ++run.days;
            run.last = day.date;
        } else {
            run = Streak{1, day.date, day.date};
        }
        // A strict comparison, so a later run of equal length does not replace the earlier one.
        if (run.days > stats.longest.days) stats.longest = run;
        // Days after today may have pages too: the current streak is the one that reaches today.
        if (run.last == today || today - run.last == kOneDay) stats.current = run;
    }
    for (const auto& [id, figures] : themes) stats.themes.push_back(figures);
    stats.days = std::move(days);
    return stats;
}

StatisticsCounter::StatisticsCounter() : words_(std::make_unique<WordCounter>()) {}

StatisticsCounter::~StatisticsCounter() = default;

void StatisticsCounter::Start(const DiaryModel& model) {
    // The size set here is also what FitsDayCount later compares with the model's page count.
    days_.assign(static_cast<std::size_t>(model.PageCount()), DayFigures{});
    next_ = 0;
    started_ = true;
}

bool StatisticsCounter::Advance(const DiaryModel& model, Clock::time_point deadline) {
    // Only the number of pages is compared. A page already counted keeps its figures until the
    // next Start, even if its text changes.
    if (!started_ || !FitsDayCount(model.PageCount())) return false;
    while (next_ < days_.size()) {
        days_[next_] = FiguresOfDay(model.GetPage(static_cast<int>(next_)), *words_);
        ++next_;
        // The clock is read after a day is counted, so even a deadline already past moves the
        // count on by one day.
        if (Clock::now() >= deadline) break;
    }
    return IsDone();
}

DiaryStatistics StatisticsCounter::Result(const DiaryModel& model, const DayDate& today) const {
    std::vector<int> themeIds;
    for (const auto& [id, theme] : model.keyGroups) themeIds.push_back(id);
    // days_ is copied, so Result can be called again. Days not yet counted would go in as empty
    // ones, hence the need to wait for IsDone.
    return SumUp(days_, themeIds, today);
}

DiaryStatistics ComputeStatistics(const DiaryModel& model, const DayDate& today) {
    StatisticsCounter counter;
    counter.Start(model);
    // This deadline is never reached, so a single call counts every page.
    counter.Advance(model, StatisticsCounter::Clock::time_point::max());
    return counter.Result(model, today);
}

}  // namespace veldrin
