// The year heat map: one square per day, a year per row of weeks (Monday first, as the calendars),
// the newest year on top, shaded by the words written or by the characters marked with one theme in
// that theme's colour. Hovering shows the date and the count; a click chooses the day. Painted in
// device pixels, so that its squares stay crisp at any scale.
#pragma once

#include "model/DayDate.h"
#include "statistics/DiaryStatistics.h"

#include <QColor>
#include <QWidget>

#include <optional>
#include <vector>

namespace veldrin {

class CYearHeatMap : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShadeLevels = 4;  // besides the level of days without anything
    static constexpr int kWeekColumns = 54;

    explicit CYearHeatMap(QWidget* parent = nullptr);

    // The days to show, in date order.
    void SetDays(std::vector<DayFigures> days);
    // Shading by the words written (themeId 0) or by a theme's marked characters in its colour.
    void ShadeByWords();
    void ShadeByTheme(int themeId, const QString& themeName, QColor colour);
    int ShadingTheme() const { return themeId_; }

    // The years shown, newest first.
    const std::vector<int>& Years() const { return years_; }
    // The square of a date in widget coordinates; empty for a year not shown.
    QRect SquareOf(const DayDate& date) const;
    std::optional<DayDate> DateAt(const QPoint& point) const;
    // The colour a date's square is painted in.
    QColor ColourOf(const DayDate& date) const;
    // The colour of a shade level: 0 for a day without anything, 1 to kShadeLevels.
    QColor LevelColour(int level) const;
    // What hovering over the date shows.
    QString DescriptionOf(const DayDate& date) const;

    QSize sizeHint() const override;

signals:
    void dayChosen(const veldrin::DayDate& date);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int Pitch() const;       // square and gap, in widget pixels
    int SquareSize() const;
    int LabelWidth() const;  // the year labels' column
    int HeaderHeight() const;
    int YearHeight() const;
    int CountOf(const DayFigures& day) const;
    int LevelOf(int count) const;
    void UpdateThresholds();
    const DayFigures* Figures(const DayDate& date) const;

    std::vector<DayFigures> days_;
    std::vector<int> years_;
    int themeId_ = 0;
    QString themeName_;
    QColor themeColour_;
    int thresholds_[kShadeLevels - 1] = {1, 2, 3};
};

}  // namespace veldrin
