// What crash recovery costs the user: a keystroke in a 1000 x 800 view of a 20-year diary without recovery,
// with recovery at the program's delays, and with a recovery write after every single keystroke (the timer
// set to 0) - the keystroke itself only restarts a timer, so the three should type alike. Beside them, the
// two halves of a recovery write: the snapshot taken on the user-interface thread when the timer fires (one
// edited day, or every day changed, copied afresh) and the file written on the writer's thread; and the
// snapshots taken while the user types on after every day was marked for writing or changed, each sharing
// what did not change with the one before.
#include "DiaryGenerator.h"
#include "Percentile.h"
#include "frame/Prompts.h"
#include "frame/RecoveryController.h"
#include "platform/FrameTitle.h"
#include "state/DiaryViewContext.h"
#include "storage/RecoveryFile.h"
#include "storage/RecoveryWriter.h"
#include "text/Utf.h"
#include "view/CDiaryView.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace veldrin {
namespace {

// Measures typing through a real view and, separately, the snapshot and the file write that make
// up a recovery save. A key event changes the diary, the view sets the title, and the title passes
// the change to the recovery controller, whose writer does the saving. The typing runs share one
// window and diary, so each run sets its own delays, restores the edited day and leaves the model
// unmodified. The other two benchmarks share a second model that has no window.
constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 800;
// The day is restored after this many keys, so the paragraph being wrapped stays about the same
// length however many iterations run.
constexpr int kKeystrokesPerRound = 64;
// The values travel as benchmark arguments and are cast back in TypeACharacter.
enum Recovery { kOff = 0, kProgramDelays = 1, kAfterEveryKey = 2 };

// The folder is created on the first call and its name kept for the process. The process ID keeps
// two runs at the same time apart: process 4321 without TMPDIR gets
// /tmp/veldrin-recovery-bench-4321. An empty TMPDIR counts as unset.
std::string BenchFolder() {
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string path =
            std::string(base && *base ? base : "/tmp") + "/veldrin-recovery-bench-" + std::to_string(getpid());
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// The benchmark never opens a diary: nothing is ever asked.
class NoPrompts final : public Prompts {
public:
    SaveChangesAnswer AskSaveChanges() override { return SaveChangesAnswer::Cancel; }
    void ShowError(int) override {}
    void ShowInformation(int) override {}
    std::optional<std::u16string> AskOpenPath(const std::u16string&) override { return std::nullopt; }
    std::optional<std::u16string> AskSavePath(const std::u16string&) override { return std::nullopt; }
    bool AskRestoreRecovery(const std::u16string&) override { return false; }
    std::optional<std::u16string> AskExportPath(const std::u16string&, int, const std::string&) override {
        return std::nullopt;
    }
    std::optional<SecretBytes> AskPassword(const std::u16string&, int) override { return std::nullopt; }
    std::optional<SecretBytes> AskNewPassword(int) override { return std::nullopt; }
    void ShowFileDamaged(const std::u16string&) override {}
    bool AskExportUnencrypted() override { return false; }
    void ShowBusy(bool) override {}
};

// The frame's title, through which every change reaches the recovery, as in the program.
class RecoveryTitle final : public FrameTitle {
public:
    // The title's text is ignored; the call itself is the sign of a change. With a null pointer
    // nothing is passed on, which is how the run without recovery works.
    void SetTitle(const std::u16string&) override {
        if (recovery) recovery->DiaryChanged();
    }
    RecoveryController* recovery = nullptr;
};

struct TypingSetUp {
    TypingSetUp() {
        context.model = std::make_unique<DiaryModel>(nullptr);
        context.model->Reset(false, true);
        test::GenerateDiary(*context.model, test::DiaryShape{});
        context.model->SetFileName(Utf8ToUtf16(BenchFolder() + "/twenty-years.dry"));
        // The callback captures this object's address, so the set-up must not be moved; Shared
        // therefore holds it through a pointer.
        recovery = std::make_unique<RecoveryController>([this] { return &context; }, prompts, BenchFolder() + "/recovery");
        view = std::make_unique<CDiaryView>(context, &title, nullptr);
        view->resize(kViewWidth, kViewHeight);
        view->show();
        (void)QTest::qWaitForWindowExposed(view.get());
        view->activateWindow();
        view->setFocus(Qt::OtherFocusReason);
        day = context.model->PageCount() / 2;
        original = context.model->GetPage(day);
    }

    // Puts the untouched day back and lays it out with the caret at its start, because the middle
    // row can be found only once the rows are wrapped. The second refresh applies the final caret,
    // and the pending events are handled here so that their cost does not fall on the next timed
    // key.
    void PutCaretInTheMiddle() {
        DiaryPage& page = context.model->GetPage(day);
        page = original;
        // The copy brings back the width it was saved with; 0 makes the page count as not yet laid
        // out.
        page.formattedWidth = 0;
        context.state->viewTop = {day, -1, 0};
        context.state->caret = {day, 0, 0};
        view->Refresh();
        const int row = page.RowCount() / 2;
        context.state->caret = {day, row, page.rows[static_cast<std::size_t>(row)].GetLength() / 2};
        view->Refresh();
        QApplication::processEvents();
    }

    DiaryViewContext context;  // outlives the view
    NoPrompts prompts;
    RecoveryTitle title;
    // Declared between the title and the view: on destruction the view goes first, while the title
    // it was given still exists, and the prompts outlive the controller.
    std::unique_ptr<RecoveryController> recovery;
    std::unique_ptr<CDiaryView> view;
    int day = 0;
    DiaryPage original;
};

// The pointer is reachable from outside SetUp so that main can destroy the window while the
// QApplication still exists. A plain static object would live until after main returns.
std::unique_ptr<TypingSetUp>& Shared() {
    static std::unique_ptr<TypingSetUp> setUp;
    return setUp;
}

TypingSetUp& SetUp() {
    if (!Shared()) Shared() = std::make_unique<TypingSetUp>();
    return *Shared();
}

void TypeACharacter(benchmark::State& state) {
    TypingSetUp& setUp = SetUp();
    const auto mode = static_cast<Recovery>(state.range(0));
    setUp.title.recovery = mode == kOff ? nullptr : setUp.recovery.get();
    if (mode == kAfterEveryKey) setUp.recovery->SetDelays(0, 0);
    else setUp.recovery->SetDelays(RecoveryController::kQuietDelayMs, RecoveryController::kLongestDelayMs);
    setUp.PutCaretInTheMiddle();
    // The writer serves all three modes, so its count carries over; the counter reports the
    // difference.
    const int writesBefore = setUp.recovery->Writer().WritesDone();
    static constexpr char kWords[] = "typing words ";
    std::vector<double> milliseconds;
    int typed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The size less 1 leaves out the terminating zero: 13 characters, so the 14th key is a 't'
        // again.
        QTest::keyClick(setUp.view.get(), kWords[typed % (sizeof kWords - 1)]);
        QApplication::processEvents();  // the paint, and with a 0 delay the snapshot the timer takes
        // Timed by hand as well, since the benchmark's own mean does not give the median or the
        // 95th percentile.
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        milliseconds.push_back(elapsed.count());
        if (++typed % kKeystrokesPerRound == 0) {
            state.PauseTiming();
            setUp.PutCaretInTheMiddle();
            state.ResumeTiming();
        }
    }
    // Flushed before the count is read, so that a write still waiting is included.
    setUp.recovery->Writer().Flush();
    state.counters["median_ms"] = Percentile(milliseconds, 0.5);
    state.counters["p95_ms"] = Percentile(milliseconds, 0.95);
    state.counters["recovery_writes"] = setUp.recovery->Writer().WritesDone() - writesBefore;
    setUp.context.model->ClearModified();
    setUp.recovery->DiaryChanged();  // unmodified: the file goes
    setUp.title.recovery = nullptr;
}

BENCHMARK(TypeACharacter)->Arg(kOff)->Arg(kProgramDelays)->Arg(kAfterEveryKey)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the two halves of a write

const DiaryModel& TwentyYears(bool everyDayModified) {
    // The model is built once, but the modified flags are set again on every call, so the result
    // does not depend on which benchmark ran before. The reference is shared: the next call
    // changes the flags under an earlier caller.
    static std::unique_ptr<DiaryModel> model;
    if (!model) {
        model = std::make_unique<DiaryModel>(nullptr);
        model->Reset(false, true);
        test::GenerateDiary(*model, test::DiaryShape{});
        model->SetFileName(u"/home/user/twenty-years.dry");
        model->modified = true;
    }
    for (DiaryPage& page : model->pages) page.modified = everyDayModified;
    // The middle day is marked in both cases, so with false exactly one day is modified.
    model->GetPage(model->PageCount() / 2).modified = true;
    return *model;
}

void SnapshotOnTheInterfaceThread(benchmark::State& state) {
    const DiaryModel& model = TwentyYears(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(TakeRecoverySnapshot(model));
    // One more snapshot, outside the timed loop, just to count its days.
    state.counters["days"] = static_cast<double>(TakeRecoverySnapshot(model).days.size());
}

BENCHMARK(SnapshotOnTheInterfaceThread)->ArgName("every_day")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

enum Marked { kThemeChanged = 0, kEveryDayChanged = 1 };

// One character typed into another day before each snapshot, as between two firings of the timer. After a
// theme change (or a load that mended the file) every day is marked for writing but none changed; after
// a theme given to the whole diary every day changed once, and the snapshot before already holds it.
void SnapshotWhileTyping(benchmark::State& state) {
    DiaryModel model(nullptr);
    model.Reset(false, true);
    test::GenerateDiary(model, test::DiaryShape{});
    model.SetFileName(u"/home/user/twenty-years.dry");
    model.RememberSavedDays();  // as opened
    if (state.range(0) == kEveryDayChanged) {
        const DiaryPage& last = model.GetPage(model.LastDay());
        model.SetTheme({0, 0, 0}, {model.LastDay(), last.RowCount() - 1, last.rows.back().TextLength()}, 1);
    }
    model.MarkAllModified();
    RecoverySnapshot previous = TakeRecoverySnapshot(model);
    std::vector<double> milliseconds;
    int typed = 0;
    for (auto _ : state) {
        const int day = (model.PageCount() / 2 + 37 * typed++) % model.PageCount();
        model.GetRow(day, 0).InsertCharAt(0, u'x');
        const auto start = std::chrono::steady_clock::now();
        RecoverySnapshot snapshot = TakeRecoverySnapshot(model, &previous);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        milliseconds.push_back(elapsed.count() * 1000);
        previous = std::move(snapshot);
    }
    state.counters["median_ms"] = Percentile(milliseconds, 0.5);
    state.counters["max_ms"] = *std::max_element(milliseconds.begin(), milliseconds.end());
    state.counters["days"] = static_cast<double>(previous.days.size());
}

BENCHMARK(SnapshotWhileTyping)
    ->ArgName("marked")
    ->Arg(kThemeChanged)
    ->Arg(kEveryDayChanged)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

void WriteOnTheWritersThread(benchmark::State& state) {
    // Taken once before the loop, so the timing covers the file alone. The write runs on the
    // benchmark's own thread, without the RecoveryWriter.
    const RecoverySnapshot snapshot = TakeRecoverySnapshot(TwentyYears(state.range(0) != 0));
    const std::string path = BenchFolder() + "/write.dry";
    std::string error;
    for (auto _ : state)
        if (!WriteRecoveryFile(path, snapshot, error)) state.SkipWithError(error.c_str());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

BENCHMARK(WriteOnTheWritersThread)->ArgName("every_day")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldrin

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window must go before the application object does, and the controller with its writer
    // before their folder is removed.
    veldrin::Shared().reset();
    std::filesystem::remove_all(veldrin::BenchFolder());
    return 0;
}
