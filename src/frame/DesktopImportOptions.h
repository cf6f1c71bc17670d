// What reading another diary asks of the desktop: the order of the user's short date (for the headings
// of a Markdown export) and the calendar date of a moment in a named time zone (for Day One's entries).
#pragma once

#include "import/ImportSession.h"

namespace veldrin {

ImportOptions DesktopImportOptions();

}  // namespace veldrin
