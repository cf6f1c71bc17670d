// A keystroke in the diary view, as the user meets it: a 1000 x 800 view of a 20-year diary, the
// caret in the middle of a day in the middle of the diary, one character through the view's key
// handling and the repaint that shows it. Besides the mean, the median and the 95th percentile of
// the single keystrokes are reported (target: a median under 4 ms).
#include "DiaryGenerator.h"
#include "Percentile.h"
#include "state/DiaryViewContext.h"
#include "view/CDiaryView.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace veldrin {
namespace {

constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 800;
// Typed text is taken out again this often, so that the day does not grow with the iterations.
constexpr int kKeystrokesPerRound = 64;

struct ViewOfADiary {
    ViewOfADiary() {
        context.model = std::make_unique<DiaryModel>(nullptr);
        context.model->Reset(false, true);
        test::GenerateDiary(*context.model, test::DiaryShape{});
        view = std::make_unique<CDiaryView>(context, nullptr, nullptr);
        view->resize(kViewWidth, kViewHeight);
        view->show();
        (void)QTest::qWaitForWindowExposed(view.get());
        view->activateWindow();
        view->setFocus(Qt::OtherFocusReason);
        day = context.model->PageCount() / 2;
        original = context.model->GetPage(day);
        PutCaretInTheMiddle();
    }

    // Back to the day as generated, the caret in the middle of its middle row.
    void PutCaretInTheMiddle() {
        DiaryPage& page = context.model->GetPage(day);
        page = original;
        page.formattedWidth = 0;
        context.state->viewTop = {day, -1, 0};
        context.state->caret = {day, 0, 0};
        view->Refresh();  // wraps the day
        const int row = page.RowCount() / 2;
        context.state->caret = {day, row, page.rows[static_cast<std::size_t>(row)].GetLength() / 2};
        view->Refresh();
        QApplication::processEvents();
    }

    DiaryViewContext context;  // outlives the view
    std::unique_ptr<CDiaryView> view;
    int day = 0;
    DiaryPage original;
};

// Counts the paint events the view receives, to show that every keystroke is painted.
class PaintCounter final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    long long paints = 0;
};

// Made once: the benchmark function runs several times while the iteration count is found.
std::unique_ptr<ViewOfADiary>& SharedDiary() {
    static std::unique_ptr<ViewOfADiary> diary;
    return diary;
}

ViewOfADiary& Diary() {
    if (!SharedDiary()) SharedDiary() = std::make_unique<ViewOfADiary>();
    return *SharedDiary();
}

void TypeACharacterInTheView(benchmark::State& state) {
    ViewOfADiary& diary = Diary();
    diary.PutCaretInTheMiddle();
    static constexpr char kWords[] = "typing words ";
    std::vector<double> milliseconds;
    PaintCounter counter;
    diary.view->installEventFilter(&counter);
    int typed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(diary.view.get(), kWords[typed % (sizeof kWords - 1)]);
        QApplication::processEvents();  // the paint the key asked for, as the event loop runs it
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        milliseconds.push_back(elapsed.count());
        if (++typed % kKeystrokesPerRound == 0) {
            state.PauseTiming();
            const long long paints = counter.paints;
            diary.PutCaretInTheMiddle();
            counter.paints = paints;
            state.ResumeTiming();
        }
    }
    state.counters["median_ms"] = Percentile(milliseconds, 0.5);
    state.counters["p95_ms"] = Percentile(milliseconds, 0.95);
    state.counters["paints_per_key"] = static_cast<double>(counter.paints) / std::max(typed, 1);
    diary.view->removeEventFilter(&counter);
}

BENCHMARK(TypeACharacterInTheView)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldrin

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    veldrin::SharedDiary().reset();  // the widgets go before the application
    return 0;
}
