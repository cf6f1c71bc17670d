/*
 * Turns string ids, numbers and dates into display text: counts, averages and long dates follow
 * the interface language through InterfaceLocale, while the short date comes from the desktop's
 * own setting.
 */
#include "overview/OverviewText.h"

#include "text/ResourceString.h"
#include "view/QtDesktop.h"

#include <QDate>

namespace veldrin {

QString OverviewText(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

QLocale InterfaceLocale() {
    switch (UiLanguage()) {
        case Language::German: return QLocale(QLocale::German, QLocale::Germany);
        case Language::Russian: return QLocale(QLocale::Russian, QLocale::Russia);
        case Language::English: break;
    }
    // English arrives here by its break, and a value that matches no case gets the same locale.
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QString FormatCount(long long count) { return InterfaceLocale().toString(count); }

QString FormatAverage(double value) { return InterfaceLocale().toString(value, 'f', 1); }

QString FormatShortDate(const DayDate& date) {
    // Built on the first call and kept for later ones.
    static const QtDesktop desktop;
    return QString::fromStdU16String(desktop.ShortDate(CalendarDateOf(date)));
}

QString FormatLongDate(const DayDate& date) {
    const CalendarDate c = CalendarDateOf(date);
    return InterfaceLocale().toString(QDate(c.year, c.month, c.day), QLocale::LongFormat);
}

}  // namespace veldrin
