// Importing a 20-year RedNotebook data folder (7,300 days in 240 month files, about 11 million
// characters): reading it into a diary of its own, as the Import dialog does on its thread, and the whole
// import, reading and merging it into a 20-year diary that has text on every one of those days.
#include "RedNotebookFolder.h"
#include "import/DiaryImport.h"
#include "import/ImportProgress.h"
#include "merge/DiaryMerge.h"
#include "model/DiaryModel.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace veldrin {
namespace {

class Folder {
public:
    Folder() : path_(std::filesystem::temp_directory_path() / ("import-bench-" + std::to_string(::getpid()))) {
        characters_ = WriteRedNotebookFolder(path_, 7300);
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }
    long long Characters() const { return characters_; }

private:
    std::filesystem::path path_;
    long long characters_ = 0;
};

const Folder& TwentyYears() {
    static const Folder folder;
    return folder;
}

void ReadTwentyYearRedNotebookFolder(benchmark::State& state) {
    const Folder& folder = TwentyYears();
    int days = 0;
    for (auto _ : state) {
        ImportProgress progress;
        const ImportOutcome read = ImportDiary(ImportFormat::RedNotebook, folder.Path().string(), ImportOptions(), progress);
        if (read.status != ImportOutcome::Status::Read) state.SkipWithError("the folder was not read");
        else days = read.diary->PageCount();
    }
    state.counters["days"] = days;
    state.counters["characters"] = static_cast<double>(folder.Characters());
}

// The open diary: 20 other years of text on the same days, so that every day keeps both texts.
std::unique_ptr<DiaryModel> OpenDiary() {
    auto diary = std::make_unique<DiaryModel>(nullptr);
    diary->Reset(false, true);
    test::DiaryShape shape;
    shape.seed = 4711;
    test::GenerateDiary(*diary, shape);
    return diary;
}

void ImportTwentyYearFolderIntoATwentyYearDiary(benchmark::State& state) {
    const Folder& folder = TwentyYears();
    int both = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<DiaryModel> open = OpenDiary();
        state.ResumeTiming();
        ImportProgress progress;
        ImportOutcome read = ImportDiary(ImportFormat::RedNotebook, folder.Path().string(), ImportOptions(), progress);
        if (read.status != ImportOutcome::Status::Read) {
            state.SkipWithError("the folder was not read");
            break;
        }
        MatchThemeNames(*read.diary, *open);
        both = static_cast<int>(MergeDiary(*open, *read.diary, u"RedNotebook (data)").bothVersions.size());
    }
    state.counters["days_with_both"] = both;
}

}  // namespace

BENCHMARK(ImportTwentyYearFolderIntoATwentyYearDiary)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ReadTwentyYearRedNotebookFolder)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace veldrin

BENCHMARK_MAIN();
