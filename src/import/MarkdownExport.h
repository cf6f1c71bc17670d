// Reading back a diary that File > Export wrote as Markdown: an optional "# title", then a "## date"
// heading per day in the user's short date format, its paragraphs separated by empty lines, with the
// export's escapes undone.
#pragma once

#include "import/ImportSession.h"

#include <functional>
#include <optional>
#include <string>

namespace veldrin {

struct SourceFile;

// How dateText writes a day: the order of its parts (DayMonthYear when it cannot tell) and the names of
// the months where it writes them as words.
HeadingDates HeadingDatesOf(const std::function<std::u16string(const CalendarDate&)>& dateText);

// The date a heading's text names, read with dates (its month names, or English ones) in that order;
// nothing when the text is no date of this form.
std::optional<CalendarDate> ReadHeadingDate(std::u16string_view text, const HeadingDates& dates, DateOrder order);

void ReadMarkdownExport(const SourceFile& file, ImportSession& session);

// A paragraph line of the export as the text it was: backslash escapes undone, the leading "&nbsp;"
// that stand for blanks turned back into blanks.
std::u16string UnescapeExportedParagraph(std::u16string_view line);

}  // namespace veldrin
