// Finding text in the 20-year diary (7,300 days, about 11 million characters): the first match and
// the full count of a word that occurs 1,000 times, of a word that does not occur, and of a word on
// nearly every line; a word with an umlaut with diacritics ignored and matched; the next match once
// counted; and how many 8 ms slices a count takes in the window. The same diary as read from its file
// (its rows still packed in UTF-8, decoded as the count goes) beside it.
#include "DiaryGenerator.h"
#include "TwentyYearDiary.h"
#include "search/MatchCounter.h"
#include "storage/DiaryFileStorage.h"
#include "text/Utf.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace veldrin {
namespace {

using bench::kRareWordCount;

const DiaryModel& Diary() { return bench::TwentyYearDiary(); }

// Diary() saved and opened again.
const DiaryModel& DiaryReadFromItsFile() {
    static const std::unique_ptr<DiaryModel> model = [] {
        const char* base = std::getenv("TMPDIR");
        const std::filesystem::path folder =
            std::filesystem::path(base && *base ? base : "/tmp") / ("veldrin-find-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const std::u16string path = Utf8ToUtf16((folder / "diary.dry").string());
        RegisterSqliteConnector();
        DiaryModel copy(std::make_unique<DiaryFileStorage>());
        copy.Reset(false, false);
        copy.pages = Diary().pages;
        copy.keyGroups = Diary().keyGroups;
        if (copy.SaveAs(path, false) != DiaryModel::kSaved) std::abort();
        auto diary = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
        diary->SetFileName(path);
        if (diary->Open() == DiaryModel::kOpenFailed) std::abort();
        diary->Storage().Close();
        std::filesystem::remove_all(folder);
        return diary;
    }();
    return *model;
}

void CountFromTheMiddle(benchmark::State& state, std::u16string_view word, int expected, bool readFromItsFile = false) {
    const DiaryModel& diary = readFromItsFile ? DiaryReadFromItsFile() : Diary();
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

void FirstMatchAndCountOfAnAbsentWordReadFromItsFile(benchmark::State& state) {
    CountFromTheMiddle(state, u"Zeppelin", 0, true);
}

void FirstMatchAndCountOfAWordOccurring1000TimesReadFromItsFile(benchmark::State& state) {
    CountFromTheMiddle(state, u"kathedrale", kRareWordCount, true);
}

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
BENCHMARK(FirstMatchAndCountOfAnAbsentWordReadFromItsFile)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstMatchAndCountOfAWordOccurring1000TimesReadFromItsFile)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstMatchAndCountOfAWordOnEveryLine)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstMatchAndCountOfAGermanWordWithSharpS)->Unit(benchmark::kMillisecond);
BENCHMARK(CountCaseForCase)->Unit(benchmark::kMillisecond);
BENCHMARK(CountAWordWithAnUmlaut)->ArgName("matchDiacritics")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CountInSlicesOf8Ms)->Unit(benchmark::kMillisecond);
BENCHMARK(NextMatchOnceCounted)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veldrin

BENCHMARK_MAIN();
