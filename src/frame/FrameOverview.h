// The main window's overview of the diary: the statistics window, the "This Day in Past Years" pane
// beside the view and the pane of every match above the find bar. Each follows the diary as it is
// edited: the figures and the list are made again a short while after the last change, in slices
// between events, so that typing never waits for a diary of decades.
#pragma once

#include "model/DayDate.h"
#include "search/DiarySearch.h"
#include "search/MatchList.h"
#include "overview/CStatisticsWindow.h"
#include "statistics/DiaryStatistics.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace veldrin {

class CColorPaneContainer;
class CMainFrame;
class CMatchList;
class CPastYearsList;
class DiaryModel;
class SettingsStore;

class FrameOverview : public QObject {
    Q_OBJECT

public:
    // How long the diary must stay unchanged before its figures and lists are made again.
    static constexpr int kSettleMs = 250;

    FrameOverview(CMainFrame& frame, SettingsStore& settings);
    ~FrameOverview() override;

    // Puts the panes into the diary pane and shows the past-years pane if it was shown last time.
    void Install();
    void ShowStatistics();
    void TogglePastYears();
    bool IsPastYearsShown() const;
    // Every change of the diary, and another diary shown.
    void DiaryChanged();
    // Shows the pane of every match of the find bar's search.
    void ListAllMatches();

signals:
    void pastYearsShown(bool shown);

public:
    // The statistics window once made, else null.
    CStatisticsWindow* StatisticsWindow() const { return statistics_; }
    CColorPaneContainer& PastYearsPane() { return *pastYearsPane_; }
    CPastYearsList& PastYears() { return *pastYears_; }
    CColorPaneContainer& MatchPane() { return *matchPane_; }
    CMatchList& Matches() { return *matches_; }
    // Figures or a list are still being made.
    bool IsWorking() const;

private:
    DiaryModel& Diary() const;
    const DiaryModel& Shown() const;
    void StartCounting();
    void CountSlice();
    void ShowFigures();
    void UpdatePastYears();
    void StartListing();
    void ListSlice();
    void GoToDay(const DayDate& date);
    void GoToMatch(const DiaryMatch& match);
    void HideMatches();

    CMainFrame& frame_;
    SettingsStore& settings_;
    QPointer<CStatisticsWindow> statistics_;
    CColorPaneContainer* pastYearsPane_ = nullptr;
    CPastYearsList* pastYears_ = nullptr;
    CColorPaneContainer* matchPane_ = nullptr;
    CMatchList* matches_ = nullptr;

    StatisticsCounter counter_;
    const DiaryModel* countedModel_ = nullptr;
    bool figuresStale_ = true;
    QTimer settle_;      // the diary has been left unchanged long enough
    QTimer countWork_;
    QTimer caretWatch_;  // the caret's day, for the past years
    const DiaryModel* pastYearsModel_ = nullptr;
    DayDate pastYearsDay_;
    bool pastYearsStale_ = true;

    MatchLister lister_;
    DiarySearch listSearch_;
    const DiaryModel* listedModel_ = nullptr;
    QTimer listWork_;
};

}  // namespace veldrin
