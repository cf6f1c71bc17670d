// Layout on the Qt surface in a 1000 x 800 view of a 20-year diary: a typed character in a long
// paragraph, a keystroke at the start of a paragraph of millions of characters (the whole paragraph is
// wrapped again: the cost must grow with its length, not faster), the first layout after jumping to the
// end, and wrapping cost against paragraph length.
#include "DiaryGenerator.h"
#include "state/DiaryViewContext.h"
#include "layout/ViewFormatter.h"
#include "view/QtSurface.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace veldrin {
namespace {

// Times reformatting a day and recalculating the view, the two steps that follow an edit or a
// jump. The benchmarks build a View of their own, with a generated diary and a formatter drawing
// on an in-memory image. They write into the model's rows directly, with no editor between, so
// they also reset the layout state that the edit makes stale. The last one leaves out the page and
// calls the paragraph wrapper alone.
constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 800;

// The surface is built on the image's address, and the formatter in the context is handed the
// surface, so the members are declared in that order. Destruction runs backwards: the formatter
// goes before what it draws on.
struct View {
    View() : image(kViewWidth, kViewHeight, QImage::Format_RGB32), surface(&image) {
        context.state = std::make_unique<EditorState>();
        context.model = std::make_unique<DiaryModel>(nullptr);
        context.model->Reset(false, true);
        test::GenerateDiary(*context.model, test::DiaryShape{});
        context.formatter = std::make_unique<ViewFormatter>(Rect{0, 0, kViewWidth, kViewHeight}, surface, true, context, true);
    }

    ViewFormatter& Formatter() { return *context.formatter; }

    QImage image;
    QtSurface surface;
    DiaryViewContext context;
};

// Appends a 65-unit sentence until the length is reached, then cuts: for 5000, 77 copies give 5005
// units and 5 are dropped. The closing kCR replaces the last unit and so counts in the length,
// which must be at least 1.
std::u16string LongParagraph(int length) {
    std::u16string text;
    while (static_cast<int>(text.size()) < length) text += u"Heute war ein langer Tag, und вечером мы гуляли along the river. ";
    text.resize(static_cast<std::size_t>(length));
    text.back() = kCR;
    return text;
}

void TypeIntoALongParagraph(benchmark::State& state) {
    View view;
    DiaryModel& model = *view.context.model;
    EditorState& editor = *view.context.state;
    const int day = model.PageCount() / 2;
    DiaryPage& page = model.GetPage(day);
    page.rows.clear();
    page.rows.emplace_back().SetText(LongParagraph(5000));
    editor.viewTop = {day, -1, 0};
    // The paragraph goes in as one row. It has to be wrapped before the caret can be put in the
    // middle row.
    view.Formatter().DoReformatPage(day);
    editor.caret = {day, page.RowCount() / 2, 10};
    view.Formatter().DoRecalcView();
    for (auto _ : state) {
        // Fetched anew on every pass, since the reformat may rebuild the day's rows and leave an
        // older reference dangling.
        DiaryRow& row = model.GetRow(editor.caret.day, editor.caret.row);
        row.InsertCharAt(editor.caret.column, u'x');
        // Both the row's and the page's widths are zeroed, as 0 matches no real wrapping width.
        row.formattedWidth = 0;
        model.GetPage(day).formattedWidth = 0;
        view.Formatter().DoReformatPage(day);
        view.Formatter().DoRecalcView();
    }
}

void KeystrokeAtTheStartOfAHugeParagraph(benchmark::State& state) {
    View view;
    DiaryModel& model = *view.context.model;
    EditorState& editor = *view.context.state;
    const int day = model.PageCount() / 2;
    DiaryPage& page = model.GetPage(day);
    page.rows.clear();
    page.rows.emplace_back().SetText(LongParagraph(static_cast<int>(state.range(0))));
    editor.viewTop = {day, -1, 0};
    editor.caret = {day, 0, 0};
    view.Formatter().DoReformatPage(day);
    view.Formatter().DoRecalcView();
    for (auto _ : state) {
        DiaryRow& row = model.GetRow(day, 0);
        row.InsertCharAt(0, u'x');
        row.formattedWidth = 0;
        model.GetPage(day).formattedWidth = 0;
        view.Formatter().DoReformatPage(day);
        view.Formatter().DoRecalcView();
    }
    state.counters["rows"] = static_cast<double>(model.GetPage(day).RowCount());
}

void FirstLayoutAfterJumpingToTheEnd(benchmark::State& state) {
    View view;
    DiaryModel& model = *view.context.model;
    EditorState& editor = *view.context.state;
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed, and needed on every pass: otherwise a later pass could find the layout the
        // first one made.
        model.InvalidateLayout();
        editor.viewTop = {0, -1, 0};
        state.ResumeTiming();
        const int last = model.LastDay();
        view.Formatter().DoReformatPage(last);
        // The last row's index is known only after the day has been wrapped.
        editor.viewTop = {last, model.GetPage(last).RowCount() - 1, 0};
        view.Formatter().DoRecalcView();
    }
}

void WrapParagraphOfLength(benchmark::State& state) {
    View view;
    DiaryRow paragraph;
    paragraph.SetText(LongParagraph(static_cast<int>(state.range(0))));
    std::vector<DiaryRow> lines;
    const int width = view.Formatter().CalculateTextRect().Width();
    view.surface.SelectFont(*view.Formatter().CreateTextFont());
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later passes seldom pay for its growth.
        lines.clear();
        view.Formatter().WrapParagraph(width, paragraph, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetComplexityN(state.range(0));
    state.counters["lines"] = static_cast<double>(lines.size());
}

BENCHMARK(TypeIntoALongParagraph)->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokeAtTheStartOfAHugeParagraph)->Arg(1'000'000)->Arg(4'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstLayoutAfterJumpingToTheEnd)->Unit(benchmark::kMillisecond);
// The lengths are 1024, 4096, 16384 and 65536; the complexity fit is made over these four.
BENCHMARK(WrapParagraphOfLength)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veldrin

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed. A
    // value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
