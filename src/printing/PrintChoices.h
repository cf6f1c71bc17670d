// What the user chose to print in the print dialog's own page.
#pragma once

#include "model/DayDate.h"

namespace veldrin {

// The values are the ids of the page's radio buttons.
enum class PrintRange {
    All = 2085,
    Selection = 2086,
    CurrentPage = 2087,
    Pages = 2073,
};

struct PrintChoices {
    PrintRange range = PrintRange::All;
    DayDate from;  // the From and To dates, used by Pages
    DayDate to;
    bool themeColours = true;
};

}  // namespace veldrin
