// Texts, numbers and dates of the overview windows: the string table's texts, numbers grouped as the
// interface language writes them, dates in the user's short format as the day headers show them.
#pragma once

#include "model/DayDate.h"

#include <QLocale>
#include <QString>

namespace veldrin {

QString OverviewText(int id);
// The locale of the interface language (English, German or Russian).
QLocale InterfaceLocale();
QString FormatCount(long long count);
QString FormatAverage(double value);
QString FormatShortDate(const DayDate& date);
// The weekday and the date, written out in the interface language.
QString FormatLongDate(const DayDate& date);

}  // namespace veldrin
