// What File > Export writes: the diary, a range of its days, or what the analysis view shows, in one of
// the export formats.
#pragma once

#include "export/DiaryExport.h"
#include "model/DayDate.h"

namespace veldrin {

struct ExportRequest {
    enum class Scope { WholeDiary, DateRange, AnalysisView };

    Scope scope = Scope::WholeDiary;
    DayDate from;  // 00:00 of the first day of a range
    DayDate to;    // 00:00 of the last day of a range
    ExportFormat format = ExportFormat::Markdown;
    bool analysisShown = false;  // the analysis view can be chosen
};

// The string id of a format's name in the dialog, which is also its file dialog filter.
int ExportFormatTextId(ExportFormat format);

}  // namespace veldrin
