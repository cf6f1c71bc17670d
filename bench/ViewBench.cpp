// A keystroke in the diary view, as the user meets it: a 1000 x 800 view of a 20-year diary, the
// caret in the middle of a day in the middle of the diary, one character through the view's key
// handling and the repaint that shows it. Besides the mean, the median and the 95th percentile of
// the single keystrokes are reported (target: a median under 4 ms; with spelling on, under 2 ms a
// key including the checks it brings about).
//
// Page Down through a 20-year diary of real German, English and Russian words, with spelling off (0)
// and on (1): key_ms is the key's own handling, which shows the new page; settled_ms adds the checks
// of the words that layout had no time for and the repaint of their underlines.
#include "DiaryGenerator.h"
#include "Percentile.h"
#include "TempDir.h"
#include "VocabularyDiary.h"
#include "dictionaries/EnchantDictionaries.h"
#include "editing/SpellingMarks.h"
#include "spelling/SpellChecker.h"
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

// A view of the context's diary on screen, with the focus.
std::unique_ptr<CDiaryView> ShowView(DiaryViewContext& context) {
    auto view = std::make_unique<CDiaryView>(context, nullptr, nullptr);
    view->resize(kViewWidth, kViewHeight);
    view->show();
    (void)QTest::qWaitForWindowExposed(view.get());
    view->activateWindow();
    view->setFocus(Qt::OtherFocusReason);
    return view;
}

struct ViewOfADiary {
    ViewOfADiary() {
        context.model = std::make_unique<DiaryModel>(nullptr);
        context.model->Reset(false, true);
        test::GenerateDiary(*context.model, test::DiaryShape{});
        view = ShowView(context);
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

// Spelling over the real dictionaries, in the three languages the diaries are written in.
struct ViewSpelling {
    explicit ViewSpelling(DiaryViewContext& context) : marks(context, checker) {
        checker.UseLanguages({"de_DE", "en_US", "ru_RU"});
        marks.SetEnabled(true);
    }

    test::TempDir folder;
    EnchantDictionaries dictionaries{folder.File("personal.dic")};
    SpellChecker checker{dictionaries};
    SpellingMarks marks;
};

// The events the key brought about, the checks left waiting among them.
void Settle(CDiaryView& view) {
    QApplication::processEvents();
    while (view.Spelling() && view.Spelling()->HasWork()) QApplication::processEvents();
}

void TypeInTheView(benchmark::State& state, bool spelling) {
    ViewOfADiary& diary = Diary();
    std::unique_ptr<ViewSpelling> checking;
    if (spelling) {
        checking = std::make_unique<ViewSpelling>(diary.context);
        diary.view->SetSpellingMarks(&checking->marks);
    }
    diary.PutCaretInTheMiddle();
    Settle(*diary.view);
    static constexpr char kWords[] = "typing words ";
    std::vector<double> milliseconds;
    PaintCounter counter;
    diary.view->installEventFilter(&counter);
    int typed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(diary.view.get(), kWords[typed % (sizeof kWords - 1)]);
        Settle(*diary.view);  // the paint the key asked for, as the event loop runs it
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        milliseconds.push_back(elapsed.count());
        if (++typed % kKeystrokesPerRound == 0) {
            state.PauseTiming();
            const long long paints = counter.paints;
            diary.PutCaretInTheMiddle();
            Settle(*diary.view);
            counter.paints = paints;
            state.ResumeTiming();
        }
    }
    state.counters["median_ms"] = Percentile(milliseconds, 0.5);
    state.counters["p95_ms"] = Percentile(milliseconds, 0.95);
    state.counters["paints_per_key"] = static_cast<double>(counter.paints) / std::max(typed, 1);
    diary.view->removeEventFilter(&counter);
    diary.view->SetSpellingMarks(nullptr);
}

void TypeACharacterInTheView(benchmark::State& state) { TypeInTheView(state, false); }

void TypeACharacterWithSpellChecking(benchmark::State& state) { TypeInTheView(state, true); }

// A 20-year diary of real words in a view of its own, from its first day down.
struct ScrollingView {
    ScrollingView() {
        context.model = std::make_unique<DiaryModel>(nullptr);
        context.model->Reset(false, true);
        generated = bench::GenerateVocabularyDiary(*context.model, bench::VocabularyShape{});
        view = ShowView(context);
    }

    void GoToTheStart() {
        view->ResetView();
        Settle(*view);
    }

    bool AtTheEnd() const { return context.state->lastVisible.day >= context.model->LastDay(); }

    DiaryViewContext context;  // outlives the view
    std::unique_ptr<CDiaryView> view;
    bool generated = false;
};

std::unique_ptr<ScrollingView>& SharedScrolling() {
    static std::unique_ptr<ScrollingView> view;
    return view;
}

void PageDownThroughTwentyYears(benchmark::State& state) {
    if (!SharedScrolling()) SharedScrolling() = std::make_unique<ScrollingView>();
    ScrollingView& scrolling = *SharedScrolling();
    if (!scrolling.generated) {
        state.SkipWithError("the Hunspell word lists are missing");
        return;
    }
    std::unique_ptr<ViewSpelling> checking;
    if (state.range(0) != 0) {
        checking = std::make_unique<ViewSpelling>(scrolling.context);
        scrolling.view->SetSpellingMarks(&checking->marks);
    }
    scrolling.GoToTheStart();
    std::vector<double> keyMs;
    std::vector<double> settledMs;
    int passes = 0;
    for (auto _ : state) {
        if (scrolling.AtTheEnd()) {
            state.PauseTiming();
            scrolling.GoToTheStart();
            ++passes;
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(scrolling.view.get(), Qt::Key_PageDown);
        const auto shown = std::chrono::steady_clock::now();
        Settle(*scrolling.view);
        const auto settled = std::chrono::steady_clock::now();
        keyMs.push_back(std::chrono::duration<double, std::milli>(shown - start).count());
        settledMs.push_back(std::chrono::duration<double, std::milli>(settled - start).count());
    }
    state.counters["key_ms"] = Percentile(keyMs, 0.5);
    state.counters["key_p95_ms"] = Percentile(keyMs, 0.95);
    state.counters["settled_ms"] = Percentile(settledMs, 0.5);
    state.counters["settled_p95_ms"] = Percentile(settledMs, 0.95);
    // Whole passes from the first day to the last, and the day the last pass reached.
    state.counters["passes"] = passes;
    state.counters["day_reached"] = scrolling.context.state->lastVisible.day;
    scrolling.view->SetSpellingMarks(nullptr);
}

BENCHMARK(TypeACharacterInTheView)->Unit(benchmark::kMillisecond);
BENCHMARK(TypeACharacterWithSpellChecking)->Unit(benchmark::kMillisecond);
// About as many pages as the diary has.
BENCHMARK(PageDownThroughTwentyYears)->Arg(0)->Arg(1)->Iterations(4000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldrin

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    veldrin::SharedDiary().reset();  // the widgets go before the application
    veldrin::SharedScrolling().reset();
    return 0;
}
