// What the text analysis is to show: one theme's text, optionally limited to a range of days.
#pragma once

#include "model/DayDate.h"

namespace veldrin {

struct AnalysisRequest {
    int keyId = 0;         // theme id (index of the dialog's theme list)
    bool useFrom = false;  // from limits the range
    bool useTo = false;    // to limits the range
    DayDate from;          // 00:00 of the first day
    DayDate to;            // 00:00 of the last day
};

}  // namespace veldrin
