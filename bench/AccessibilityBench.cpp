// What a screen reader costs the 20-year diary (7,300 days, about 11 million characters) while one
// listens: counting the days' offsets afresh (after every edit), the keystroke's whole round (the
// caret's day kept, one character typed, the change found), and reading the line at the caret.
#include "DiaryGenerator.h"
#include "accessibility/AccessibleText.h"
#include "accessibility/TextChanges.h"
#include "model/DayDate.h"
#include "text/Utf.h"

#include <benchmark/benchmark.h>

namespace veldrin {
namespace {

std::u16string Header(const DayDate& date) { return Utf8ToUtf16(FormatDayDate(date)); }

DiaryViewContext& Diary() {
    static DiaryViewContext context = [] {
        DiaryViewContext made;
        made.state = std::make_unique<EditorState>();
        made.model = std::make_unique<DiaryModel>(nullptr);
        made.model->Reset(false, true);
        test::GenerateDiary(*made.model, test::DiaryShape{});
        return made;
    }();
    return context;
}

void CountTheOffsetsOfEveryDay(benchmark::State& state) {
    AccessibleText text(Diary(), Header);
    text.Length();  // the headers are made once and kept
    for (auto _ : state) {
        text.Invalidate();
        benchmark::DoNotOptimize(text.Length());
    }
    state.counters["characters"] = text.Length();
}

// As the view does for each key: the outline and the caret's day before, the change after.
void TypeOneCharacterAndFindTheChange(benchmark::State& state) {
    DiaryViewContext& context = Diary();
    AccessibleText text(context, Header);
    DiaryModel& model = *context.model;
    const int day = model.PageCount() / 2;
    for (auto _ : state) {
        text.Invalidate();
        const TextSnapshot before = TextSnapshot::Take(text, day, day);
        const int at = text.OffsetOf({day, 0, 0});
        model.GetRow(day, 0).InsertCharAt(0, u'x');
        text.Invalidate();
        const auto change = before.ChangeTo(text, at);
        benchmark::DoNotOptimize(change);
        model.GetRow(day, 0).EraseText(0, 1);
    }
}

void ReadTheLineAtAnOffset(benchmark::State& state) {
    AccessibleText text(Diary(), Header);
    const int offset = text.Length() / 2;
    for (auto _ : state) {
        const AccessibleText::Span line = text.LineAt(offset);
        benchmark::DoNotOptimize(text.Text(line.start, line.end));
    }
}

BENCHMARK(CountTheOffsetsOfEveryDay)->Unit(benchmark::kMillisecond);
BENCHMARK(TypeOneCharacterAndFindTheChange)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTheLineAtAnOffset)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veldrin

BENCHMARK_MAIN();
