// Reading back a diary that File > Export wrote as Markdown: an optional "# title", then a "## date"
// heading per day in the user's short date format, its paragraphs separated by empty lines, with the
// export's escapes undone.
#pragma once

#include "import/ImportSession.h"

#include <functional>
#include <string>

namespace veldrin {

struct SourceFile;

// The order of day, month and year in dates as dateText writes them; DayMonthYear when it cannot tell.
DateOrder DateOrderOf(const std::function<std::u16string(const CalendarDate&)>& dateText);

void ReadMarkdownExport(const SourceFile& file, ImportSession& session);

// A paragraph line of the export as the text it was: backslash escapes undone, the leading "&nbsp;"
// that stand for blanks turned back into blanks.
std::u16string UnescapeExportedParagraph(std::u16string_view line);

}  // namespace veldrin
