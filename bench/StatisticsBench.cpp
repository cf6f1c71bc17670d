// The figures of the 20-year diary (7,300 days, about 11 million characters) counted from nothing, and
// in the window's 8 ms slices (the longest slice is what typing can wait for), and "List all" of a word
// in 1,000 days, of a word on nearly every line and of an absent one, with the first paint's worth of
// context lines. Budgets: the statistics under 50 ms, a list under 100 ms.
#include "TwentyYearDiary.h"
#include "search/MatchList.h"
#include "statistics/DiaryStatistics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace veldrin {
namespace {

// The lines a list shows at once.
constexpr int kShownLines = 40;

const DiaryModel& Diary() { return bench::TwentyYearDiary(); }

void StatisticsOfTwentyYears(benchmark::State& state) {
    const DiaryModel& diary = Diary();
    DiaryStatistics stats;
    for (auto _ : state) {
        stats = ComputeStatistics(diary, diary.GetLastDate());
        benchmark::DoNotOptimize(stats.all);
    }
    if (stats.all.days != diary.PageCount()) state.SkipWithError("not every day counted");
    state.counters["words"] = static_cast<double>(stats.all.words);
    state.counters["characters"] = static_cast<double>(stats.all.characters);
}

// The window counts in 8 ms slices between keystrokes: the longest slice is what typing can wait for.
void StatisticsInSlicesOfTwentyYears(benchmark::State& state) {
    using Clock = StatisticsCounter::Clock;
    const DiaryModel& diary = Diary();
    StatisticsCounter counter;
    double longest = 0;
    int slices = 0;
    for (auto _ : state) {
        counter.Start(diary);
        slices = 0;
        for (bool done = false; !done; ++slices) {
            const Clock::time_point start = Clock::now();
            done = counter.Advance(diary, start + std::chrono::milliseconds(8));
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    state.counters["slices"] = slices;
    state.counters["longest_slice_ms"] = longest;
}

void ListAll(benchmark::State& state, std::u16string_view word) {
    const DiaryModel& diary = Diary();
    DiarySearch search(word, false);
    MatchLister lister;
    for (auto _ : state) {
        lister.Start(diary);
        lister.RunToEnd(diary, search);
        const auto& matches = lister.Matches();
        for (std::size_t i = 0; i < matches.size() && i < static_cast<std::size_t>(kShownLines); ++i)
            benchmark::DoNotOptimize(ContextOfMatch(diary.GetPage(matches[i].day), matches[i], 80));
    }
    state.counters["matches"] = static_cast<double>(lister.Matches().size());
}

void ListAllOfAWordIn1000Days(benchmark::State& state) { ListAll(state, u"kathedrale"); }
void ListAllOfAWordOnEveryLine(benchmark::State& state) { ListAll(state, u"the"); }
void ListAllOfAnAbsentWord(benchmark::State& state) { ListAll(state, u"Zeppelin"); }

BENCHMARK(StatisticsOfTwentyYears)->Unit(benchmark::kMillisecond);
BENCHMARK(StatisticsInSlicesOfTwentyYears)->Unit(benchmark::kMillisecond);
BENCHMARK(ListAllOfAWordIn1000Days)->Unit(benchmark::kMillisecond);
BENCHMARK(ListAllOfAWordOnEveryLine)->Unit(benchmark::kMillisecond);
BENCHMARK(ListAllOfAnAbsentWord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldrin

BENCHMARK_MAIN();
