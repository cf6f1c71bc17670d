// From the user's print choices to paper: the print context holding a copy of the chosen text, the
// document's name, and the job.
#pragma once

#include "state/DiaryViewContext.h"
#include "platform/Geometry.h"
#include "printing/PrintChoices.h"

#include <memory>
#include <string>

class QPrinter;

namespace veldrin {

class Desktop;

// A read-only context of its own: a fresh state at the current zoom and a model without a file or a
// formatter that holds the chosen days or text. It shares the current context's scroller, editor and
// caret, which printing never uses.
std::unique_ptr<DiaryViewContext> BuildPrintContext(const DiaryViewContext& current, const PrintChoices& choices);

// The diary's file name, or "New Diary" for a diary never saved.
std::u16string PrintDocumentName(const DiaryModel& model);

// Prints the chosen part of the current context; margins in thousandths of an inch. desktop gives the
// date format of the day headers and may be null. False when no document could be started.
bool PrintDiary(QPrinter& printer, const Rect& margins, const DiaryViewContext& current, const PrintChoices& choices,
                const Desktop* desktop);

}  // namespace veldrin
