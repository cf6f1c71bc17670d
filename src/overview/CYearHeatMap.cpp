/*
 * Draws a block of squares per year, newest at the top, with weeks as columns and weekdays as
 * rows, each square shaded by the day's count. The count is words or one theme's characters,
 * depending on themeId_; whenever the days or that choice change, the thresholds between shades
 * are worked out again. SquareOf turns a date into a rectangle and DateAt turns a point back into
 * a date, and both build on the same few measures, so painting, tooltips and clicks agree. SetDays
 * needs the days in ascending date order.
 */
#include "overview/CYearHeatMap.h"

#include "overview/OverviewText.h"
#include "text/StringIds.h"

#include <QDate>
#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace veldrin {
namespace {

constexpr double kPitchAt96 = 13.0;  // an 11-pixel square and its gap
constexpr int kDaysPerWeek = 7;
const QColor kEmptyColour(0xE4, 0xE6, 0xE8);
const QColor kWordColours[CYearHeatMap::kShadeLevels] = {QColor(0xC6, 0xE9, 0xB4), QColor(0x8C, 0xD2, 0x7D),
                                                         QColor(0x4F, 0xA6, 0x5A), QColor(0x2B, 0x70, 0x34)};
// How much darker each level of a theme's colour is than the theme colour itself, in percent.
constexpr int kThemeDarkness[CYearHeatMap::kShadeLevels] = {100, 125, 160, 210};  // the first is the colour itself

QDate ToQDate(const DayDate& date) {
    const CalendarDate c = CalendarDateOf(date);
    return QDate(c.year, c.month, c.day);
}

// Monday 0 to Sunday 6.
int WeekdayOf(const QDate& date) { return date.dayOfWeek() - 1; }

// Counts columns from the week that holds 1 January. In 2023 that day is a Sunday (weekday 6), so
// it gives (0 + 6) / 7 = 0 and Monday 2 January (1 + 6) / 7 = 1. A leap year that starts on a
// Sunday reaches column 53.
int WeekColumnOf(const QDate& date) {
    const int firstWeekday = WeekdayOf(QDate(date.year(), 1, 1));
    return (date.dayOfYear() - 1 + firstWeekday) / kDaysPerWeek;
}

}  // namespace

CYearHeatMap::CYearHeatMap(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("yearHeatMap"));
    setAccessibleName(OverviewText(strings::kHeatMapAccessibleName));
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CYearHeatMap::SetDays(std::vector<DayFigures> days) {
    days_ = std::move(days);
    years_.clear();
    if (!days_.empty()) {
        // The first and last day give the range of years, which holds only for sorted days; the
        // binary search in Figures depends on the same order.
        const int first = CalendarDateOf(days_.front().date).year;
        const int last = CalendarDateOf(days_.back().date).year;
        // Years without a page in between get a block too: days in 2019 and 2022 give 2022, 2021,
        // 2020, 2019.
        for (int year = last; year >= first; --year) years_.push_back(year);
    }
    UpdateThresholds();
    updateGeometry();
    // Comes after years_ is filled, because the size hint counts the years.
    resize(sizeHint());
    update();
}

void CYearHeatMap::ShadeByWords() {
    // Theme id 0 means shading by words wherever themeId_ is tested.
    themeId_ = 0;
    themeName_.clear();
    UpdateThresholds();
    update();
}

void CYearHeatMap::ShadeByTheme(int themeId, const QString& themeName, QColor colour) {
    themeId_ = themeId;
    themeName_ = themeName;
    themeColour_ = colour;
    UpdateThresholds();
    update();
}

// ---------------------------------------------------------------- counts and shades

int CYearHeatMap::CountOf(const DayFigures& day) const {
    return themeId_ == 0 ? day.words : day.ThemeCharacters(themeId_);
}

// The quartiles of the days that have anything divide the levels, so that a diary of short days and
// one of long days both use every shade.
void CYearHeatMap::UpdateThresholds() {
    std::vector<int> counts;
    for (const DayFigures& day : days_)
        if (const int count = CountOf(day); count > 0) counts.push_back(count);
    std::sort(counts.begin(), counts.end());
    for (int i = 0; i < kShadeLevels - 1; ++i) {
        // With four levels and the counts 10, 20, up to 80, the positions are 2, 4 and 6 and the
        // thresholds 30, 50 and 70. With no counts they are simply 1, 2 and 3.
        const std::size_t at = counts.size() * static_cast<std::size_t>(i + 1) / kShadeLevels;
        thresholds_[i] = counts.empty() ? i + 1 : counts[std::min(at, counts.size() - 1)];
    }
}

int CYearHeatMap::LevelOf(int count) const {
    // Any count above 0 gets at least level 1, so a day with a little never looks empty. A count
    // equal to a threshold stays in the lower level: with thresholds 30, 50 and 70, 30 is level 1
    // and 31 is level 2. If all days have the same count, all are level 1.
    if (count <= 0) return 0;
    int level = 1;
    while (level < kShadeLevels && count > thresholds_[level - 1]) ++level;
    return level;
}

QColor CYearHeatMap::LevelColour(int level) const {
    if (level <= 0) return kEmptyColour;
    // Levels start at 1 and the colour tables at 0; a level past the last takes the last colour.
    const int index = std::min(level, kShadeLevels) - 1;
    if (themeId_ == 0) return kWordColours[index];
    return index == 0 ? themeColour_ : themeColour_.darker(kThemeDarkness[index]);
}

const DayFigures* CYearHeatMap::Figures(const DayDate& date) const {
    // lower_bound gives the first day not before the date, which may be a later one, hence the
    // check for equality. The pointer returned goes into days_ and holds until the next SetDays.
    const auto found = std::lower_bound(days_.begin(), days_.end(), date,
                                        [](const DayFigures& day, const DayDate& d) { return day.date < d; });
    return found != days_.end() && found->date == date ? &*found : nullptr;
}

QColor CYearHeatMap::ColourOf(const DayDate& date) const {
    const DayFigures* day = Figures(date);
    // A day without a page and one with a count of 0 look the same here; DescriptionOf tells them
    // apart.
    return LevelColour(day ? LevelOf(CountOf(*day)) : 0);
}

QString CYearHeatMap::DescriptionOf(const DayDate& date) const {
    const QString when = FormatLongDate(date);
    const DayFigures* day = Figures(date);
    if (!day) return OverviewText(strings::kHeatMapNoPage).arg(when);
    if (themeId_ == 0) return OverviewText(strings::kHeatMapWords).arg(when, FormatCount(day->words));
    return OverviewText(strings::kHeatMapMarked).arg(when, FormatCount(day->ThemeCharacters(themeId_)), themeName_);
}

// ---------------------------------------------------------------- geometry

int CYearHeatMap::Pitch() const { return std::max(6, static_cast<int>(std::lround(kPitchAt96 * logicalDpiX() / 96.0))); }

// The gap is a sixth of the pitch and at least 1: a pitch of 13 leaves 13 - 2 = 11 for the square.
int CYearHeatMap::SquareSize() const { return Pitch() - std::max(1, Pitch() / 6); }

int CYearHeatMap::LabelWidth() const { return fontMetrics().horizontalAdvance(QStringLiteral("00000")) + Pitch() / 2; }

int CYearHeatMap::HeaderHeight() const { return fontMetrics().height() + Pitch() / 3; }

// Seven rows of squares and one empty row that parts the years: 8 * 13 = 104 at a pitch of 13.
int CYearHeatMap::YearHeight() const { return (kDaysPerWeek + 1) * Pitch(); }

QSize CYearHeatMap::sizeHint() const {
    // An empty map keeps the height of one year instead of shrinking to its header.
    const int years = std::max(1, static_cast<int>(years_.size()));
    return QSize(LabelWidth() + kWeekColumns * Pitch(), HeaderHeight() + years * YearHeight());
}

QRect CYearHeatMap::SquareOf(const DayDate& date) const {
    const QDate day = ToQDate(date);
    const auto year = std::find(years_.begin(), years_.end(), day.year());
    // A date in a year that has no block gives a null rectangle.
    if (year == years_.end()) return {};
    const int row = static_cast<int>(year - years_.begin());
    return QRect(LabelWidth() + WeekColumnOf(day) * Pitch(),
                 HeaderHeight() + row * YearHeight() + WeekdayOf(day) * Pitch(), SquareSize(), SquareSize());
}

std::optional<DayDate> CYearHeatMap::DateAt(const QPoint& point) const {
    const int x = point.x() - LabelWidth();
    const int y = point.y() - HeaderHeight();
    // Tested before dividing, since integer division rounds towards zero and would place a point
    // just left of or above the squares in column or row 0.
    if (x < 0 || y < 0) return std::nullopt;
    const int row = y / YearHeight();
    const int weekday = (y % YearHeight()) / Pitch();
    const int week = x / Pitch();
    // Weekday 7 is the empty row between two years.
    if (row >= static_cast<int>(years_.size()) || weekday >= kDaysPerWeek || week >= kWeekColumns) return std::nullopt;
    // The gaps belong to no day: at a pitch of 13, offsets 11 and 12 are outside the square.
    if (x % Pitch() >= SquareSize() || (y % YearHeight()) % Pitch() >= SquareSize()) return std::nullopt;
    const int year = years_[static_cast<std::size_t>(row)];
    // Counts from the Monday of the week holding 1 January. In 2023, week 0 and weekday 0 give 0 -
    // 6 = -6 days, which is 26 December 2022; the year check below turns that down, as it does the
    // cells after 31 December.
    const QDate day = QDate(year, 1, 1).addDays(week * kDaysPerWeek + weekday - WeekdayOf(QDate(year, 1, 1)));
    if (day.year() != year) return std::nullopt;
    return MakeDayDate(day.year(), day.month(), day.day());
}

// ---------------------------------------------------------------- painting and the mouse

// Every square is an integer rectangle in device pixels: with the painter's scale undone, no edge
// falls between two pixels whatever the screen's scale.
void CYearHeatMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal scale = painter.device()->devicePixelRatioF();
    // Position and size are rounded apart, so all squares come out equally large and only the gaps
    // vary. At scale 1.25 a left edge of 26 becomes 33 and a size of 11 becomes 14.
    auto device = [scale](const QRect& r) {
        const int left = static_cast<int>(std::lround(r.left() * scale));
        const int top = static_cast<int>(std::lround(r.top() * scale));
        const int size = std::max(1, static_cast<int>(std::lround(r.width() * scale)));
        return QRect(left, top, size, size);
    };
    painter.setPen(palette().color(QPalette::WindowText));
    const QLocale locale = InterfaceLocale();
    if (!years_.empty()) {
        const int newest = years_.front();
        for (int month = 1; month <= 12; ++month) {
            // The names stand over the weeks that hold the first of each month in the newest year;
            // in other years these can fall in a neighbouring column.
            const QRect first = SquareOf(MakeDayDate(newest, month, 1));
            painter.drawText(QRect(first.left(), 0, 4 * Pitch(), HeaderHeight()), Qt::AlignLeft | Qt::AlignBottom,
                             locale.standaloneMonthName(month, QLocale::ShortFormat));
        }
    }
    for (std::size_t row = 0; row < years_.size(); ++row) {
        const int top = HeaderHeight() + static_cast<int>(row) * YearHeight();
        painter.drawText(QRect(0, top, LabelWidth(), kDaysPerWeek * Pitch()), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::number(years_[row]));
    }
    painter.save();
    // Only the squares are drawn with the scale undone. The month names and years above are drawn
    // before it, in logical units, so their text keeps its normal size.
    painter.scale(1.0 / scale, 1.0 / scale);
    for (const int year : years_) {
        for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
            const DayDate date = MakeDayDate(year, day.month(), day.day());
            painter.fillRect(device(SquareOf(date)), ColourOf(date));
        }
    }
    painter.restore();
}

bool CYearHeatMap::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const std::optional<DayDate> date = DateAt(help->pos())) QToolTip::showText(help->globalPos(), DescriptionOf(*date), this);
        else QToolTip::hideText();
        // The event counts as handled over a gap as well, where any tip still showing is hidden.
        return true;
    }
    return QWidget::event(event);
}

void CYearHeatMap::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    if (const std::optional<DayDate> date = DateAt(event->position().toPoint())) emit dayChosen(*date);
}

void CYearHeatMap::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The label width and header height come from the font, so every square moves and the
        // widget has to take its new size.
        updateGeometry();
        resize(sizeHint());
    }
}

}  // namespace veldrin
