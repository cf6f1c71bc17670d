/*
 * Copies the chosen days or text out of the current context into a context of its own, and runs
 * the print job on that copy, so the job's text comes from the copy and not from the diary on
 * screen. PrintDiary drives the flow: BuildPrintContext makes the copy through CopyChosenText, and
 * PrintDocumentName takes the title from the current model.
 */
#include "printing/PrintFlow.h"

#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "printing/CDiaryPrintJob.h"
#include "storage/DiaryFileStorage.h"

#include <algorithm>

namespace veldrin {
namespace {

// Without an active selection both ends are the caret, which gives an empty range. A selection may
// run backwards, so its ends are put in order before the copy.
void CopySelection(const DiaryModel& source, const EditorState& state, DiaryModel& target) {
    const EditorPosition start = state.selectionActive ? state.selectionStart : state.caret;
    const EditorPosition end = state.selectionActive ? state.selectionEnd : start;
    source.CopyRangeTo(target, std::min(start, end), std::max(start, end));
}

void CopyCaretDay(const DiaryModel& source, const EditorState& state, DiaryModel& target) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp requires its
    // bounds in order.
    const int day = std::clamp(state.caret.day, 0, std::max(0, source.LastDay()));
    // A diary without pages has no date to take, so today's stands in.
    const DayDate date = source.PageCount() > 0 ? source.GetPage(day).date : Today();
    source.CopyDateRange(target, date, date);
}

void CopyChosenText(const DiaryViewContext& current, const PrintChoices& choices, DiaryModel& target) {
    const DiaryModel& source = *current.model;
    switch (choices.range) {
    case PrintRange::Selection:
        CopySelection(source, *current.state, target);
        return;
    case PrintRange::CurrentPage:
        CopyCaretDay(source, *current.state, target);
        return;
    case PrintRange::Pages:
        source.CopyDateRange(target, choices.from, choices.to);
        return;
    case PrintRange::All:
        break;
    }
    // Reached for All, and for a value that none of the cases names.
    source.CopyDateRange(target, source.GetFirstDate(), source.GetLastDate());
}

}  // namespace

std::unique_ptr<DiaryViewContext> BuildPrintContext(const DiaryViewContext& current, const PrintChoices& choices) {
    auto context = std::make_unique<DiaryViewContext>();
    context->scroller = current.scroller;
    context->editor = current.editor;
    context->caret = current.caret;
    context->readOnly = true;
    context->graphemes = current.graphemes;
    context->state = std::make_unique<EditorState>();
    // Only the zoom is taken over. The caret and selection are read from the current state when
    // the text is copied.
    context->state->zoom = current.state->zoom;
    context->model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    context->model->Reset(false, false);
    if (current.model->hasFileName) context->model->SetFileName(current.model->fileName);
    CopyChosenText(current, choices, *context->model);
    return context;
}

std::u16string PrintDocumentName(const DiaryModel& model) {
    if (model.hasFileName && !model.fileName.empty()) return model.fileName;
    return ResourceString(strings::kNewDiary).Text();
}

bool PrintDiary(QPrinter& printer, const Rect& margins, const DiaryViewContext& current, const PrintChoices& choices,
                const Desktop* desktop) {
    // Declared before the job, so that it is destroyed after it.
    const std::unique_ptr<DiaryViewContext> printContext = BuildPrintContext(current, choices);
    CDiaryPrintJob job(PrintDocumentName(*current.model), printer, *printContext, margins, choices.themeColours,
                       desktop);
    return job.StartHelper();
}

}  // namespace veldrin
