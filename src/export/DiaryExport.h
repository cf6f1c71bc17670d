// A diary, or part of one, written out for other programs: Markdown (a heading per day, paragraphs),
// one self-contained HTML page (theme runs on their colours, the themes' names as a legend, fit for
// printing) or plain UTF-8 text. The diary is only read.
#pragma once

#include "model/DayDate.h"

#include <functional>
#include <string>

namespace veldrin {

class DiaryModel;

enum class ExportFormat { Markdown, Html, PlainText };

struct ExportOptions {
    ExportFormat format = ExportFormat::Markdown;
    // The document's title (Markdown and HTML): the diary's name.
    std::u16string title;
    // A day's heading in the user's date format; "DD.MM.YYYY" when missing or empty.
    std::function<std::u16string(const CalendarDate&)> dateText;
    // The HTML page's language ("en", "de", "ru").
    std::string language = "en";
};

// The days of model that hold text, in date order, as UTF-8 in the chosen format. Days without any
// text are left out.
std::string ExportDiary(const DiaryModel& model, const ExportOptions& options);

// The usual file name suffix of a format, without the dot: "md", "html" or "txt".
const char* ExportFileSuffix(ExportFormat format);

// Writes content to path as a whole: it is written beside the target and renamed over it once complete,
// so a failure leaves an existing file as it was. On failure error says why.
bool WriteExportFile(const std::string& path, const std::string& content, std::string& error);

}  // namespace veldrin
