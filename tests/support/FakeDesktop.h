// A desktop with settable sizes and a fixed "DD.MM.YYYY" short date (or none).
#pragma once

#include "platform/Desktop.h"

namespace veldrin::test {

class FakeDesktop final : public Desktop {
public:
    int scrollBarExtent = 20;
    int wheelScrollLines = 3;
    bool hasDateFormat = true;

    int ScrollBarExtent() const override { return scrollBarExtent; }
    int WheelScrollLines() const override { return wheelScrollLines; }
    // "DD.MM.YYYY" with leading zeros; empty without a date format.
    std::u16string ShortDate(const CalendarDate& date) const override;
};

}  // namespace veldrin::test
