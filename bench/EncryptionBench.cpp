// An encrypted 20-year diary: its key derivation, its open beside the open of the same diary unencrypted,
// and its save. The open of the encrypted diary is to take at most the derivation plus 1.3 times the plain
// open (the counter open_ratio compares the loads, the derivation aside), a save at most 300 ms.
#include "DiaryGenerator.h"
#include "encryption/DiaryKey.h"
#include "storage/DiaryFileStorage.h"
#include "text/Utf.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace veldrin {
namespace {

constexpr int kTwentyYears = 7300;

std::string BenchFolder() {
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string path = std::string(base && *base ? base : "/tmp") + "/veldrin-encryption-bench-" + std::to_string(getpid());
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// The key of the benchmark's diary, derived with the parameters every new password gets.
const std::shared_ptr<const DiaryKey>& Key() {
    static const std::shared_ptr<const DiaryKey> key = [] {
        auto derived = DiaryKey::Derive(SecretBytes::CopyOf("correct horse battery staple"), KdfParameters::Fresh());
        if (!derived) std::abort();
        return std::make_shared<const DiaryKey>(std::move(*derived));
    }();
    return key;
}

std::unique_ptr<DiaryModel> Diary(const std::shared_ptr<const DiaryKey>& key) {
    auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    static_cast<DiaryFileStorage&>(model->Storage()).SetKey(key);
    model->Reset(false, true);
    return model;
}

// The generated 20-year diary, saved once per process plain ("plain") or encrypted ("encrypted").
const std::string& DiaryFile(bool encrypted) {
    static std::map<bool, std::string> files;
    std::string& path = files[encrypted];
    if (path.empty()) {
        path = BenchFolder() + (encrypted ? "/encrypted.dry" : "/plain.dry");
        auto model = Diary(encrypted ? Key() : nullptr);
        test::GenerateDiary(*model, test::DiaryShape{.days = kTwentyYears});
        if (model->SaveAs(Utf8ToUtf16(path), false) != DiaryModel::kSaved) std::abort();
    }
    return path;
}

double LoadSeconds(bool encrypted) {
    auto model = Diary(encrypted ? Key() : nullptr);
    model->SetFileName(Utf8ToUtf16(DiaryFile(encrypted)));
    const auto start = std::chrono::steady_clock::now();
    if (!model->Storage().Load(*model)) std::abort();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(model->pages.data());
    return took.count();
}

void KeyDerivation(benchmark::State& state) {
    const SecretBytes password = SecretBytes::CopyOf("correct horse battery staple");
    for (auto _ : state) benchmark::DoNotOptimize(DiaryKey::Derive(password, KdfParameters::Fresh()));
}

void PlainOpen(benchmark::State& state) {
    DiaryFile(false);
    for (auto _ : state) state.SetIterationTime(LoadSeconds(false));
}

// The key is at hand, as after the password dialog: what the derivation leaves for the open itself.
// Plain and encrypted loads take turns, so that a change in the machine's load meets both alike.
void EncryptedOpen(benchmark::State& state) {
    DiaryFile(false);
    DiaryFile(true);
    double plain = 0;
    double encrypted = 0;
    for (auto _ : state) {
        const double seconds = LoadSeconds(true);
        state.SetIterationTime(seconds);
        encrypted += seconds;
        plain += LoadSeconds(false);
    }
    state.counters["open_ratio"] = encrypted / plain;
}

void EncryptedSave(benchmark::State& state) {
    auto model = Diary(Key());
    model->SetFileName(Utf8ToUtf16(DiaryFile(true)));
    if (!model->Storage().Load(*model)) std::abort();
    const int day = model->PageCount() / 2;
    for (auto _ : state) {
        model->GetRow(day, 0).InsertCharAt(0, u'x');
        model->GetPage(day).modified = true;
        if (!model->Storage().Save(*model, true)) state.SkipWithError("save failed");
    }
}

}  // namespace
}  // namespace veldrin

BENCHMARK(veldrin::KeyDerivation)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(veldrin::PlainOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(veldrin::EncryptedOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(veldrin::EncryptedSave)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
