// The statistics window: the totals (days written, words, characters, the average per day written,
// the longest and the current writing streak), the heat map of the years, the figures per year and
// month, and per theme the marked characters and days. Copy puts every figure on the clipboard as
// tab-separated lines. It shows what it is given and says "Counting..." while new figures are made.
#pragma once

#include "model/DayDate.h"
#include "statistics/DiaryStatistics.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <set>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace veldrin {

class CYearHeatMap;

struct ThemeInfo {
    int id = 0;
    QString name;
    QColor colour;
};

class CStatisticsWindow : public QWidget {
    Q_OBJECT

public:
    explicit CStatisticsWindow(QWidget* parent = nullptr);

    void SetStatistics(const DiaryStatistics& stats, std::vector<ThemeInfo> themes);
    // New figures are being made: the ones shown may be behind the diary.
    void SetCounting(bool counting);
    bool IsCounting() const;

    CYearHeatMap& HeatMap() { return *heatMap_; }
    QComboBox& ShadeChoice() { return *shadeBy_; }
    QTabWidget& Tabs() { return *tabs_; }
    QTreeWidget& YearTree() { return *years_; }
    QTreeWidget& ThemeTable() { return *themes_; }
    QPushButton& CopyButton() { return *copy_; }
    // The totals as label and value, in the order shown.
    std::vector<std::pair<QString, QString>> Totals() const;
    // Every figure as tab-separated lines: what Copy puts on the clipboard.
    QString FiguresAsText() const;

signals:
    void dayChosen(const veldrin::DayDate& date);

private:
    void FillTotals(const DiaryStatistics& stats);
    void FillYears(const DiaryStatistics& stats);
    void FillThemes(const DiaryStatistics& stats);
    void FillShadeChoice();
    void ApplyShade();
    QWidget* MakeHeatMapPage();

    std::vector<QLabel*> totalValues_;
    std::vector<QLabel*> totalLabels_;
    QLabel* counting_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    CYearHeatMap* heatMap_ = nullptr;
    QComboBox* shadeBy_ = nullptr;
    QTreeWidget* years_ = nullptr;
    QTreeWidget* themes_ = nullptr;
    QPushButton* copy_ = nullptr;
    std::vector<ThemeInfo> themeInfo_;
    std::set<int> expandedYears_;
};

}  // namespace veldrin
