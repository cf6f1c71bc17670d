// What the core asks of the desktop: sizes, settings and the user's date format.
#pragma once

#include "model/DayDate.h"

#include <string>

namespace veldrin {

class Desktop {
public:
    virtual ~Desktop() = default;

    // Width of a vertical scroll bar in pixels.
    virtual int ScrollBarExtent() const = 0;
    // Lines one wheel notch scrolls; below 1 when unknown.
    virtual int WheelScrollLines() const = 0;
    // The user's short date format with a four-digit year; empty when none is available.
    virtual std::u16string ShortDate(const CalendarDate& date) const = 0;
};

}  // namespace veldrin
