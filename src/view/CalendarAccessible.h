// The days of the diary's month calendars as a screen reader hears them: each cell is its date in the
// user's long format, and says when the diary has a page for it ("Tuesday, 3 March 2026, has a page").
// Qt's own table would give the day's number alone. Installed for the calendars of CDiaryDatePicker.
#pragma once

namespace veldrin {

class CDiaryDatePicker;

// Makes Qt ask this module for the interface of the calendar's grid. Qt may already have made one
// while the grid was being built (when a screen reader was listening), from the grid's base class:
// that one goes.
void InstallCalendarAccessible(CDiaryDatePicker& calendar);

}  // namespace veldrin
