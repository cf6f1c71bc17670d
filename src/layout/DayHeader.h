// The text of a day's header as the view and the printer show it: the user's short date, else the
// fixed "%d.%m.%Y " form.
#pragma once

#include "model/DayDate.h"

#include <string>

namespace veldrin {

class Desktop;

// desktop gives the user's date format; without one (or when it gives nothing) the fixed form is used.
std::u16string DayHeaderText(const DayDate& date, const Desktop* desktop);

}  // namespace veldrin
