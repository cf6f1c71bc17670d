/*
 * Answers questions about scroll bar size, wheel step and date text from Qt's style, application
 * settings and a locale. The date format is derived once, in the constructor, and ShortDate reuses
 * it.
 */
#include "view/QtDesktop.h"

#include <QApplication>
#include <QDate>
#include <QRegularExpression>
#include <QStyle>

#include <cmath>

namespace veldrin {

QtDesktop::QtDesktop() : QtDesktop(QLocale::system()) {}

QtDesktop::QtDesktop(const QLocale& locale)
    : locale_(locale), format_(FourDigitYearFormat(locale.dateFormat(QLocale::ShortFormat))) {}

int QtDesktop::ScrollBarExtent() const {
    const QStyle* style = QApplication::style();
    // Rounded to the nearest pixel: an extent of 15 at scale 1.5 is 22.5 and gives 23.
    return style ? static_cast<int>(std::lround(style->pixelMetric(QStyle::PM_ScrollBarExtent) * scale_)) : 0;
}

int QtDesktop::WheelScrollLines() const { return QApplication::wheelScrollLines(); }

std::u16string QtDesktop::ShortDate(const CalendarDate& date) const {
    if (format_.isEmpty()) return {};
    const QDate day(date.year, date.month, date.day);
    if (!day.isValid()) return {};
    const QString text = locale_.toString(day, format_);
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

QString QtDesktop::FourDigitYearFormat(const QString& shortFormat) {
    QString format = shortFormat;
    // Matches a whole run of y, so "yy" becomes "yyyy" and an existing "yyyy" stays as it is.
    static const QRegularExpression years(QStringLiteral("y+"));
    format.replace(years, QStringLiteral("yyyy"));
    return format;
}

}  // namespace veldrin
