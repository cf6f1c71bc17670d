// Pasting 10 MB of text (about 10 million UTF-16 units: paragraphs of mixed-language text ending in
// CR LF or, as text from Linux programs does, in bare LFs) into an empty diary day through the editor,
// with the real formatter wrapping it on the Qt surface of a 1000 x 800 view. Afterwards the day must
// hold exactly the filtered text: no character lost or doubled.
#include "FakeClipboard.h"
#include "editing/DiaryEditor.h"
#include "state/DiaryViewContext.h"
#include "layout/ViewFormatter.h"
#include "view/QtSurface.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <array>
#include <random>

namespace veldrin {
namespace {

constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 800;
constexpr std::size_t kPastedUnits = 10u * 1000u * 1000u;

std::u16string ClipboardText() {
    static const std::array<std::u16string_view, 12> kWords = {
        u"Heute", u"war", u"ein", u"langer", u"Tag,", u"вечером", u"мы", u"гуляли", u"along", u"the",
        u"river\tand", u"\U0001F600"};
    std::mt19937 random(20240601);
    std::uniform_int_distribution<std::size_t> word(0, kWords.size() - 1);
    std::uniform_int_distribution<int> paragraphWords(5, 400);
    std::u16string text;
    text.reserve(kPastedUnits + 64);
    for (int paragraph = 0; text.size() < kPastedUnits; ++paragraph) {
        const int words = paragraphWords(random);
        for (int w = 0; w < words; ++w) {
            if (w > 0) text += u' ';
            text += kWords[word(random)];
        }
        text += paragraph % 5 == 4 ? u"\n" : u"\r\n";
    }
    text += u"the end";  // the last paragraph continues with the day's own text
    return text;
}

std::u16string DayText(const DiaryPage& page) {
    std::u16string text;
    text.reserve(static_cast<std::size_t>(page.TextLength()));
    for (const DiaryRow& row : page.rows) text += row.Text();
    return text;
}

struct View {
    View() : image(kViewWidth, kViewHeight, QImage::Format_RGB32), surface(&image) {
        context.state = std::make_unique<EditorState>();
        context.model = std::make_unique<DiaryModel>(nullptr);
        context.model->Reset(true, true);
        context.formatter =
            std::make_unique<ViewFormatter>(Rect{0, 0, kViewWidth, kViewHeight}, surface, true, context, true);
        context.editor = &editor;
        context.formatter->DoRecalcView();
    }

    QImage image;
    QtSurface surface;
    DiaryViewContext context;
    test::FakeClipboard clipboard;
    DiaryEditor editor{nullptr, &clipboard, context};
};

void PasteTenMegabytes(benchmark::State& state) {
    const std::u16string pasted = ClipboardText();
    const std::u16string expected = DiaryEditor::FilterSpecialChars(pasted) + u"\r";
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<View>();
        view->clipboard.text = pasted;
        state.ResumeTiming();

        view->editor.PasteClipboard();

        state.PauseTiming();
        const DiaryPage& page = view->context.model->GetPage(0);
        if (DayText(page) != expected) state.SkipWithError("the pasted day does not hold the filtered text");
        rows = page.rows.size();
        view.reset();
        state.ResumeTiming();
    }
    state.counters["units"] = static_cast<double>(pasted.size());
    state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(PasteTenMegabytes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace veldrin

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
