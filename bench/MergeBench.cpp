// Merging two 20-year diaries that went apart on two computers, 1 % of the days changed on each side
// (a tenth of those on the same days): in memory, three-way and two-way, and as the program does it
// when the file changed on disk (read the file, merge, write the merged diary whole).
#include "BenchFolder.h"
#include "DiaryGenerator.h"
#include "merge/DiaryBase.h"
#include "merge/DiaryMerge.h"
#include "storage/DiaryFileStorage.h"
#include "sync/DiaryCopies.h"
#include "text/Utf.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace veldrin {
namespace {

constexpr int kTwentyYears = 7300;
constexpr std::size_t kChangedEvery = 100;  // 1 % of the days

std::string BenchFolder() {
    static const std::string folder = MakeBenchFolder("veldrin-merge-bench-");
    return folder;
}

std::unique_ptr<DiaryModel> Generated() {
    auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    model->Reset(false, true);
    test::GenerateDiary(*model, test::DiaryShape{.days = kTwentyYears});
    return model;
}

// One side's edits: a paragraph added to every hundredth day from offset on, and, with alsoEvery, to
// every alsoEvery-th day too. Offsets 0 and 50, the second side also every 1000th day: a tenth of the
// changed days are changed on both sides.
void EditSide(DiaryModel& model, std::size_t offset, const std::u16string& words, std::size_t alsoEvery = 0) {
    for (std::size_t day = 0; day < model.pages.size(); ++day) {
        const bool edited = day % kChangedEvery == offset || (alsoEvery != 0 && day % alsoEvery == 0);
        if (!edited) continue;
        model.pages[day].rows.emplace_back(words + u"\r", ThemeRuns());
        model.pages[day].modified = true;
    }
    model.modified = true;
}

struct Sides {
    std::unique_ptr<DiaryModel> ours = Generated();
    std::unique_ptr<DiaryModel> theirs = Generated();
    DiaryBase base;

    Sides() {
        base = DiaryBase::Of(*ours);
        EditSide(*ours, 0, u"Written here.");
        EditSide(*theirs, 50, u"Written there.", 1000);
    }
};

const Sides& TheSides() {
    static const Sides sides;
    return sides;
}

std::unique_ptr<DiaryModel> CopyOf(const DiaryModel& model) {
    auto copy = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    copy->pages = model.pages;
    copy->keyGroups = model.keyGroups;
    copy->modified = model.modified;
    return copy;
}

// Each round merges into a fresh copy of our side, made outside the timing.
template <typename Merge>
void MergeIntoCopies(benchmark::State& state, Merge merge) {
    const Sides& sides = TheSides();
    std::size_t both = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto ours = CopyOf(*sides.ours);
        state.ResumeTiming();
        both = merge(*ours, sides).bothVersions.size();
        state.PauseTiming();
        ours.reset();
        state.ResumeTiming();
    }
    state.counters["both_versions"] = static_cast<double>(both);
}

void ThreeWayMerge(benchmark::State& state) {
    MergeIntoCopies(state, [](DiaryModel& ours, const Sides& sides) {
        return MergeDiaryChanges(ours, sides.base, *sides.theirs, u"laptop");
    });
}

void TwoWayMerge(benchmark::State& state) {
    MergeIntoCopies(state, [](DiaryModel& ours, const Sides& sides) { return MergeDiary(ours, *sides.theirs, u"laptop"); });
}

// The whole of the "Merge" answer: the changed file read, merged three-way and written over.
void MergeWithDiskAndSaveWhole(benchmark::State& state) {
    const std::string base = BenchFolder() + "/base.dry";
    const std::string arrived = BenchFolder() + "/arrived.dry";
    const std::string path = BenchFolder() + "/journal.dry";
    {
        auto model = Generated();
        if (model->SaveAs(Utf8ToUtf16(base), false) != DiaryModel::kSaved) std::abort();
        EditSide(*model, 50, u"Written there.", 1000);
        if (model->SaveAs(Utf8ToUtf16(arrived), false) != DiaryModel::kSaved) std::abort();
    }
    namespace fs = std::filesystem;
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(base, path, fs::copy_options::overwrite_existing);
        auto ours = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
        ours->SetFileName(Utf8ToUtf16(path));
        if (ours->Open() != DiaryModel::kOpenWritable) std::abort();
        EditSide(*ours, 0, u"Written here.");
        fs::copy_file(arrived, path + ".new", fs::copy_options::overwrite_existing);
        fs::rename(path + ".new", path);
        state.ResumeTiming();
        bool saved = false;
        if (!MergeWithDiskAndSave(*ours, u"laptop", saved) || !saved) state.SkipWithError("merge failed");
        state.PauseTiming();
        ours.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(ThreeWayMerge)->Unit(benchmark::kMillisecond);
BENCHMARK(TwoWayMerge)->Unit(benchmark::kMillisecond);
BENCHMARK(MergeWithDiskAndSaveWhole)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldrin

int main(int argc, char** argv) {
    veldrin::RegisterSqliteConnector();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(veldrin::BenchFolder());
    return 0;
}
