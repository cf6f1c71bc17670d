// Cost of measuring and drawing through the Qt surface: the layout measures a whole paragraph on every
// keystroke, with a font it creates for that re-wrap.
#include "view/QtSurface.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using veldrin::FontSpec;
using veldrin::QtSurface;
using veldrin::TextSize;

// Measures a fixed paragraph with a font kept throughout and with a font made anew on each pass,
// so the difference between the two is the price of the new font. A third benchmark draws one line
// in three pieces. Each has its own in-memory image, declared before the surface that draws on it
// so that it is destroyed later. Throughput is reported in UTF-16 units.
constexpr std::size_t kParagraphLength = 5000;

// Mostly English, with German and Russian sentences mixed in.
std::u16string Paragraph() {
    const std::u16string sentences[] = {
        u"The quick brown fox jumps over the lazy dog, and then it rests for a while. ",
        u"We walked along the river until the light was gone. ",
        u"Über Nacht hat es geschneit; die Straßen sind glatt und die Bäume weiß. ",
        u"Съешь же ещё этих мягких французских булок, да выпей чаю. ",
    };
    std::u16string text;
    // Whole sentences are added in turn until the length is reached; the resize then cuts the last
    // one to exactly 5000 units.
    for (std::size_t i = 0; text.size() < kParagraphLength; ++i) text += sentences[i % std::size(sentences)];
    text.resize(kParagraphLength);
    return text;
}

QImage Picture() { return QImage(800, 600, QImage::Format_RGB32); }

void MeasureParagraph(benchmark::State& state) {
    QImage image = Picture();
    QtSurface surface(&image);
    const auto font = surface.CreateFont(FontSpec{});
    surface.SelectFont(*font);
    const std::u16string text = Paragraph();
    // MeasureText gets a bare pointer, so the buffer has one entry for every unit of the text.
    std::vector<int> extents(text.size());
    for (auto _ : state) {
        int fit = 0;
        TextSize size;
        surface.MeasureText(text, 600, fit, extents.data(), size);
        benchmark::DoNotOptimize(extents.data());
    }
    // With 1000 passes this gives 5 million items, so the rate shown is units per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(MeasureParagraph);

// As the layout does it on a keystroke: a new font, then the paragraph.
void MeasureParagraphWithNewFont(benchmark::State& state) {
    QImage image = Picture();
    QtSurface surface(&image);
    const std::u16string text = Paragraph();
    std::vector<int> extents(text.size());
    for (auto _ : state) {
        const auto font = surface.CreateFont(FontSpec{});
        surface.SelectFont(*font);
        int fit = 0;
        TextSize size;
        surface.MeasureText(text, 600, fit, extents.data(), size);
        benchmark::DoNotOptimize(extents.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(MeasureParagraphWithNewFont);

// One screen line drawn as three runs.
void DrawLine(benchmark::State& state) {
    QImage image = Picture();
    QtSurface surface(&image);
    const auto font = surface.CreateFont(FontSpec{});
    surface.SelectFont(*font);
    // The first sentence has 76 units, so these 90 end 14 units into the second and are English
    // throughout.
    const std::u16string line = Paragraph().substr(0, 90);
    for (auto _ : state) {
        // Cut from a view, because substr on the string itself would make a copy inside the timed
        // loop.
        surface.TextOut(10, 10, std::u16string_view(line).substr(0, 30));
        surface.TextOut(200, 10, std::u16string_view(line).substr(30, 30));
        // The rest from unit 60, again 30 units.
        surface.TextOut(400, 10, std::u16string_view(line).substr(60));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(DrawLine);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Qt and the library have taken their own arguments by now; anything left, such as a misspelt
    // flag, ends the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
