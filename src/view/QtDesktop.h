// The desktop's sizes, settings and date format, read through Qt.
#pragma once

#include "platform/Desktop.h"

#include <QLocale>
#include <QString>

namespace veldrin {

class QtDesktop final : public Desktop {
public:
    QtDesktop();
    explicit QtDesktop(const QLocale& locale);

    // Sizes are given in device pixels of a picture scale times the size of the widget it shows.
    void SetScale(double scale) { scale_ = scale; }

    int ScrollBarExtent() const override;
    int WheelScrollLines() const override;
    std::u16string ShortDate(const CalendarDate& date) const override;

    // The locale's short date format with the year widened to four digits ("M/d/yy" -> "M/d/yyyy").
    static QString FourDigitYearFormat(const QString& shortFormat);

private:
    QLocale locale_;
    QString format_;
    double scale_ = 1.0;
};

}  // namespace veldrin
