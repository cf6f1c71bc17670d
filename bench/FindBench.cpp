// Finding text in the 20-year diary (7,300 days, about 11 million characters): the first match and
// the full count of a word that occurs 1,000 times, of a word that does not occur, and of a word on
// nearly every line; a word with an umlaut with diacritics ignored and matched; the next match once
// counted; and how many 8 ms slices a count takes in the window.
#include "TwentyYearDiary.h"
#include "search/MatchCounter.h"

#include <benchmark/benchmark.h>

namespace veldrin {
namespace {

using bench::kRareWordCount;

const DiaryModel& Diary() { return bench::TwentyYearDiary(); }

void CountFromTheMiddle(benchmark::State& state, std::u16string_view word, int expected) {
    const DiaryModel& diary = Diary();
    DiarySearch search(word, false);
    MatchCounter counter;
    for (auto _ : state) {
        counter.Start(diary, diary.PageCount() / 2, 0);
        counter.RunToEnd(diary, search);
        benchmark::DoNotOptimize(counter.FirstFromAnchor());
    }
    if (expected >= 0 && counter.Total() != expected) state.SkipWithError("unexpected count");
    state.counters["matches"] = counter.Total();
    state.counters["characters"] = static_cast<double>(test::CountCharacters(diary));
}

void FirstMatchAndCountOfAWordOccurring1000Times(benchmark::State& state) {
    CountFromTheMiddle(state, u"kathedrale", kRareWordCount);
}

void FirstMatchAndCountOfAnAbsentWord(benchmark::State& state) { CountFromTheMiddle(state, u"Zeppelin", 0); }

void FirstMatchAndCountOfAWordOnEveryLine(benchmark::State& state) { CountFromTheMiddle(state, u"the", -1); }

void FirstMatchAndCountOfAGermanWordWithSharpS(benchmark::State& state) {
    CountFromTheMiddle(state, u"STRASSE", -1);
}

void CountCaseForCase(benchmark::State& state) {
    const DiaryModel& diary = Diary();
    DiarySearch search(u"Kathedrale", true);
    MatchCounter counter;
    for (auto _ : state) {
        counter.Start(diary, 0, 0);
        counter.RunToEnd(diary, search);
    }
    state.counters["matches"] = counter.Total();
}

// A word with an umlaut, diacritics ignored (the default: "fruhling" finds "Frühling") and matched.
void CountAWordWithAnUmlaut(benchmark::State& state) {
    const DiaryModel& diary = Diary();
    const bool matchDiacritics = state.range(0) != 0;
    DiarySearch search(matchDiacritics ? u"frühling" : u"fruhling", false, matchDiacritics);
    MatchCounter counter;
    for (auto _ : state) {
        counter.Start(diary, 0, 0);
        counter.RunToEnd(diary, search);
    }
    if (counter.Total() == 0) state.SkipWithError("no matches");
    state.counters["matches"] = counter.Total();
}

// The count in the window's slices: how many it takes, so how many frames the count shows after.
void CountInSlicesOf8Ms(benchmark::State& state) {
    const DiaryModel& diary = Diary();
    DiarySearch search(u"kathedrale", false);
    MatchCounter counter;
    int slices = 0;
    for (auto _ : state) {
        counter.Start(diary, 0, 0);
        slices = 1;
        while (!counter.Advance(diary, search, MatchCounter::Clock::now() + std::chrono::milliseconds(8))) ++slices;
    }
    state.counters["slices"] = slices;
}

void NextMatchOnceCounted(benchmark::State& state) {
    const DiaryModel& diary = Diary();
    DiarySearch search(u"kathedrale", false);
    MatchCounter counter;
    counter.Start(diary, 0, 0);
    counter.RunToEnd(diary, search);
    DiaryMatch match = counter.FirstFromAnchor();
    for (auto _ : state) {
        match = counter.Neighbour(diary, search, match.day, match.start + 1, true);
        benchmark::DoNotOptimize(match);
    }
}

BENCHMARK(FirstMatchAndCountOfAWordOccurring1000Times)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstMatchAndCountOfAnAbsentWord)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstMatchAndCountOfAWordOnEveryLine)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstMatchAndCountOfAGermanWordWithSharpS)->Unit(benchmark::kMillisecond);
BENCHMARK(CountCaseForCase)->Unit(benchmark::kMillisecond);
BENCHMARK(CountAWordWithAnUmlaut)->ArgName("matchDiacritics")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CountInSlicesOf8Ms)->Unit(benchmark::kMillisecond);
BENCHMARK(NextMatchOnceCounted)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veldrin

BENCHMARK_MAIN();
