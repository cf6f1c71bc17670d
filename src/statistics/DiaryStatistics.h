// The figures of a diary: the days written, their words and characters in all, per year and per month,
// the writing streaks, and per theme the marked characters and the days that hold them. A day counts as
// written when it holds a character that is not white space.
#pragma once

#include "model/DayDate.h"

#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace veldrin {

class DiaryModel;
struct DiaryPage;
class WordCounter;

struct ThemeCount {
    int themeId = 0;
    int characters = 0;
    friend bool operator==(const ThemeCount&, const ThemeCount&) = default;
};

// One day's figures.
struct DayFigures {
    DayDate date;
    int words = 0;
    int characters = 0;
    bool written = false;
    std::vector<ThemeCount> themes;  // the marked characters of each theme but 0 that the day holds, by id

    int ThemeCharacters(int themeId) const;
};

DayFigures FiguresOfDay(const DiaryPage& page, WordCounter& words);

struct Totals {
    int days = 0;  // days written
    long long words = 0;
    long long characters = 0;
    friend bool operator==(const Totals&, const Totals&) = default;
};

// Consecutive calendar days, each written; days == 0 for none.
struct Streak {
    int days = 0;
    DayDate first;
    DayDate last;
};

struct ThemeFigures {
    int themeId = 0;
    long long characters = 0;
    int days = 0;
};

struct DiaryStatistics {
    Totals all;
    std::map<int, Totals> years;               // by year
    std::map<std::pair<int, int>, Totals> months;  // by (year, month)
    Streak longest;  // the earliest of the longest
    // The streak that ends today, or yesterday while today holds nothing yet.
    Streak current;
    std::vector<ThemeFigures> themes;  // every theme but 0, by id
    std::vector<DayFigures> days;      // every page, in date order

    double AverageWords() const { return all.days ? static_cast<double>(all.words) / all.days : 0.0; }
    double AverageCharacters() const { return all.days ? static_cast<double>(all.characters) / all.days : 0.0; }
    // The figures of the day with that date; null when it has no page.
    const DayFigures* Day(const DayDate& date) const;
};

// Sums the days' figures; themeIds are the diary's themes (0 is left out).
DiaryStatistics SumUp(std::vector<DayFigures> days, const std::vector<int>& themeIds, const DayDate& today);

// Counts a diary's days a slice at a time, so that a diary of decades never holds up typing.
class StatisticsCounter {
public:
    using Clock = std::chrono::steady_clock;

    StatisticsCounter();
    ~StatisticsCounter();

    // Forgets every count.
    void Start(const DiaryModel& model);
    // Counts days until the deadline (one day at least); true once every day is counted. False, and
    // nothing counted, when the model no longer has the number of days it had at Start.
    bool Advance(const DiaryModel& model, Clock::time_point deadline);
    bool IsStarted() const { return started_; }
    bool IsDone() const { return started_ && next_ == days_.size(); }
    bool FitsDayCount(int days) const { return static_cast<int>(days_.size()) == days; }
    // Once done: the figures of the diary as counted.
    DiaryStatistics Result(const DiaryModel& model, const DayDate& today) const;

private:
    std::unique_ptr<WordCounter> words_;
    std::vector<DayFigures> days_;
    std::size_t next_ = 0;
    bool started_ = false;
};

// The whole count at once.
DiaryStatistics ComputeStatistics(const DiaryModel& model, const DayDate& today);

}  // namespace veldrin
