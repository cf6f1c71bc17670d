/*
 * Supplies the import with the desktop's date order and with a function that turns a moment into a
 * calendar date.
 */
#include "frame/DesktopImportOptions.h"

#include "import/MarkdownExport.h"
#include "view/QtDesktop.h"

#include <QDateTime>
#include <QTimeZone>

namespace veldrin {
namespace {

// Called on the reading's thread: QTimeZone and QDateTime are reentrant.
std::optional<CalendarDate> LocalDateIn(std::int64_t seconds, const std::string& zone) {
    QTimeZone timeZone = zone.empty() ? QTimeZone::systemTimeZone() : QTimeZone(QByteArray::fromStdString(zone));
    // A zone name Qt does not know falls back to the system's zone. The zone decides the day:
    // second 0 is 1 January 1970 in UTC but 31 December 1969 in New York.
    if (!timeZone.isValid()) timeZone = QTimeZone::systemTimeZone();
    const QDate date = QDateTime::fromSecsSinceEpoch(seconds, timeZone).date();
    if (!date.isValid()) return std::nullopt;
    return CalendarDate{date.year(), date.month(), date.day()};
}

}  // namespace

ImportOptions DesktopImportOptions() {
    ImportOptions options;
    const QtDesktop desktop;
    options.headingDates = HeadingDatesOf([&desktop](const CalendarDate& date) { return desktop.ShortDate(date); });
    options.localDate = LocalDateIn;
    return options;
}

}  // namespace veldrin
