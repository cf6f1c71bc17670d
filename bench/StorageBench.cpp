// Loading and saving a 20-year diary through the .dry storage, each beside a baseline that does the
// same SQLite work with the bare C API: the storage's own cost is what lies between the two. Load and
// LoadBaseline open, read and close the file; ReadDiary and ReadRowsBaseline only read, on a connection
// that is open already. LoadShownDays is what a window waits for before its first paint, and
// LoadInTwoParts the whole load as the window makes it (the last days, then the rest on its thread).
#include "BenchFolder.h"
#include "DiaryGenerator.h"
#include "text/Utf.h"
#include "storage/DiaryFileStorage.h"
#include "storage/DiaryFormat.h"
#include "storage/DiaryReader.h"
#include "storage/DiarySession.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace veldrin {
namespace {

// Twenty times 365 days, with leap days left out. The number also serves as the key under which
// DiaryFile keeps the saved diary.
constexpr int kTwentyYears = 7300;
constexpr int kOneYear = 365;

// The folder is made on the first call and each later call returns the same path, so the files of
// all benchmarks sit together and main can remove them in one go.
std::string BenchFolder() {
    static const std::string folder = MakeBenchFolder("veldrin-bench-");
    return folder;
}

// An empty model with the file storage behind it, ready to be filled by the generator or by Open.
std::unique_ptr<DiaryModel> NewModel() {
    auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    model->Reset(false, true);
    return model;
}

// The generated diary of the given length, saved once per process.
const std::string& DiaryFile(int days) {
    // References to map entries stay valid when other lengths are added, so callers may hold the
    // returned path while another diary is made.
    static std::map<int, std::string> files;
    // The lookup inserts an empty string for a new length, and that emptiness marks the file as
    // not yet written.
    auto& path = files[days];
    if (path.empty()) {
        path = BenchFolder() + "/diary-" + std::to_string(days) + ".dry";
        auto model = NewModel();
        test::GenerateDiary(*model, test::DiaryShape{.days = days});
        // There is no benchmark state here to report an error to, and without the file nothing
        // could be measured, so the process ends.
        if (model->SaveAs(Utf8ToUtf16(path), false) != DiaryModel::kSaved) std::abort();
    }
    return path;
}

// A model filled from the cached file through Open, for the benchmarks that start from a loaded
// diary.
std::unique_ptr<DiaryModel> LoadedModel(int days) {
    auto model = NewModel();
    model->SetFileName(Utf8ToUtf16(DiaryFile(days)));
    if (model->Open() == DiaryModel::kOpenFailed) std::abort();
    return model;
}

void Load(benchmark::State& state) {
    // Fetched before the loop, so that generating and saving the diary on first use stays out of
    // the timing.
    const std::string& path = DiaryFile(kTwentyYears);
    long long characters = 0;
    for (auto _ : state) {
        auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
        model->SetFileName(Utf8ToUtf16(path));
        if (!model->Storage().Load(*model)) state.SkipWithError("load failed");
        characters = test::CountCharacters(*model);
        benchmark::DoNotOptimize(model->pages.data());
        // Freeing thousands of pages is not part of loading, so the clock stands still while the
        // model is destroyed.
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["characters"] = static_cast<double>(characters);
}

// Steps through every run of the day table, touching each column as the reader does.
void StepThroughRuns(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    // The same SELECT text as the storage's format defines, prepared anew on each call, so its
    // preparation counts in the baselines.
    sqlite3_prepare_v2(db, format::kSelectDays, -1, &statement, nullptr);
    std::size_t bytes = 0;
    long long codes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, 0));
        codes += sqlite3_column_int(statement, 1);
        // The text is fetched before its byte count, so the count belongs to the UTF-8 form. A
        // NULL column gives a null pointer, hence the test below. A row with a 10-byte first
        // column, code 3, text "abc" and last column 2 adds 13 to bytes and 3 + 2 + 97 = 102 to
        // codes.
        const unsigned char* text = sqlite3_column_text(statement, 2);
        bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, 2));
        codes += sqlite3_column_int(statement, 3) + (text ? text[0] : 0);
    }
    sqlite3_finalize(statement);
    // The sums have no other use; handing them over keeps the compiler from dropping the column
    // reads.
    benchmark::DoNotOptimize(bytes);
    benchmark::DoNotOptimize(codes);
}

void LoadBaseline(benchmark::State& state) {
    const std::string& path = DiaryFile(kTwentyYears);
    for (auto _ : state) {
        sqlite3* db = nullptr;
        // Without the CREATE flag a missing file is not made. NOMUTEX drops the connection's own
        // lock, which is enough while one thread uses it. A fresh connection each round starts
        // with an empty page cache of its own.
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        StepThroughRuns(db);
        sqlite3_close(db);
    }
}

void ReadDiary(benchmark::State& state) {
    const SqliteConnection connection = OpenDiaryForLoading(DiaryFile(kTwentyYears));
    long long characters = 0;
    for (auto _ : state) {
        // No storage is needed, because the rows come straight from the open connection.
        auto model = std::make_unique<DiaryModel>(nullptr);
        ReadOutcome outcome;
        // Qualified because this benchmark has the same name: qualified lookup takes the function
        // declared directly in veldrin before the one in the unnamed namespace.
        if (!veldrin::ReadDiary(connection.Get(), *model, outcome)) state.SkipWithError("read failed");
        characters = test::CountCharacters(*model);
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["characters"] = static_cast<double>(characters);
}

void ReadRowsBaseline(benchmark::State& state) {
    const SqliteConnection connection = OpenDiaryForLoading(DiaryFile(kTwentyYears));
    for (auto _ : state) StepThroughRuns(connection.Get());
}

// Until the window could paint: the last days are in, the rest not yet begun.
void LoadShownDays(benchmark::State& state) {
    // The argument is the number of days, so two lengths show whether the wait grows with the
    // diary.
    const std::string& path = DiaryFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
        model->SetFileName(Utf8ToUtf16(path));
        if (!model->Storage().LoadShownDaysFirst(*model)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(model->pages.data());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void LoadInTwoParts(benchmark::State& state) {
    const std::string& path = DiaryFile(kTwentyYears);
    for (auto _ : state) {
        auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
        model->SetFileName(Utf8ToUtf16(path));
        // The second part is asked for only if the first succeeded, and either failure is reported
        // the same way.
        if (!model->Storage().LoadShownDaysFirst(*model) || !model->EnsureFullyLoaded()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(model->pages.data());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void FullSave(benchmark::State& state) {
    auto model = LoadedModel(kTwentyYears);
    const std::u16string target = Utf8ToUtf16(BenchFolder() + "/full.dry");
    // An untimed first save to a file of its own, which leaves the cached diary to the other
    // benchmarks.
    if (model->SaveAs(target, false) != DiaryModel::kSaved) state.SkipWithError("save failed");
    for (auto _ : state) {
        if (!model->Storage().Save(*model, false)) state.SkipWithError("save failed");
    }
}

// The rows of the Diary table as the save writes them, ready in UTF-8.
format::RunRows StoredRows(const DiaryModel& model) {
    // The rows are held as parallel columns: index i in curday, code, strdata and keyid is one
    // row.
    format::RunRows rows;
    for (const DiaryPage& page : model.pages) format::AppendPageRuns(page, rows);
    return rows;
}

void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void FullSaveBaseline(benchmark::State& state) {
    auto model = LoadedModel(kTwentyYears);
    // Converted before the loop, so the baseline times SQLite's work and not the making of the
    // rows.
    const format::RunRows rows = StoredRows(*model);
    const std::string path = BenchFolder() + "/baseline.dry";
    for (auto _ : state) {
        // Each round starts from an empty database; on the first there may be nothing to remove,
        // which does no harm.
        std::remove(path.c_str());
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        Exec(db, format::kCreateDiary);
        Exec(db, format::kCreateKeyGroups);
        Exec(db, format::kCreateDiaryInfo);
        // One transaction holds all the inserts; otherwise each would be committed by itself and
        // the disk work would swamp the figure.
        Exec(db, "BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, format::kInsertRun, -1, &insert, nullptr);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Parameters count from 1, unlike result columns, which count from 0. SQLITE_TRANSIENT
            // makes SQLite take its own copy of the text.
            sqlite3_bind_text(insert, 1, rows.curday[i].c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, rows.code[i]);
            sqlite3_bind_text(insert, 3, rows.strdata[i].c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 4, rows.keyid[i]);
            sqlite3_step(insert);
            // A stepped statement must be reset before it can be bound again. The old bindings
            // remain, but all four are replaced in the next round.
            sqlite3_reset(insert);
        }
        // Finalized before the close, since sqlite3_close refuses a connection that still has
        // statements.
        sqlite3_finalize(insert);
        Exec(db, "COMMIT");
        sqlite3_close(db);
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}

// One character typed into one day in the middle of the diary, then Save.
void IncrementalSaveAfterOneEdit(benchmark::State& state) {
    // The model lives through all iterations, so the edited row grows by one character each time.
    // The saves go to the file DiaryFile caches, so whatever loads that length afterwards reads
    // the added text too.
    auto model = LoadedModel(static_cast<int>(state.range(0)));
    // Days count from 0: 365 days give index 182, and 7,300 give 3650.
    const int day = model->PageCount() / 2;
    for (auto _ : state) {
        model->GetRow(day, 0).InsertCharAt(0, u'x');
        // The row is changed directly, past any editing code, so the marks on its page and on the
        // model are set by hand.
        model->GetPage(day).modified = true;
        model->modified = true;
        if (model->SaveAs(model->fileName, true) != DiaryModel::kSaved) state.SkipWithError("save failed");
        // Clears the marks, so that the next save again has just one changed day.
        model->ClearModified();
    }
}

// Heap bytes the loaded model holds per character of text.
void ModelMemoryPerCharacter(benchmark::State& state) {
    // Called for its effect: the file must exist before the first heap reading, or generating and
    // saving it would fall between the two readings.
    DiaryFile(kTwentyYears);
    double perCharacter = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto model = LoadedModel(kTwentyYears);
        // Read while the model is still alive. A growth of 22 million bytes for 11 million
        // characters would give 2.0.
        const std::size_t after = mallinfo2().uordblks;
        perCharacter = static_cast<double>(after - before) / static_cast<double>(test::CountCharacters(*model));
    }
    state.counters["bytes_per_char"] = perCharacter;
}

BENCHMARK(Load)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadDiary)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadRowsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadShownDays)->Arg(kTwentyYears)->Arg(2 * kTwentyYears)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadInTwoParts)->Unit(benchmark::kMillisecond);
BENCHMARK(FullSave)->Unit(benchmark::kMillisecond);
BENCHMARK(FullSaveBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(IncrementalSaveAfterOneEdit)->Arg(kOneYear)->Arg(kTwentyYears)->Unit(benchmark::kMillisecond);
// One iteration is enough, because the result is the counter and not the time.
BENCHMARK(ModelMemoryPerCharacter)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldrin

// Written out instead of BENCHMARK_MAIN because the connector has to be registered before a
// benchmark opens a diary, and the folder can go only after the last one has finished.
int main(int argc, char** argv) {
    veldrin::RegisterSqliteConnector();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(veldrin::BenchFolder());
    return 0;
}
