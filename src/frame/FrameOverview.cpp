/*
 * Keeps the statistics, the past years and the match list in step with the diary without holding
 * up the event loop. A change marks the results stale and restarts settle_; when that runs out, a
 * count or a listing starts and a zero-interval timer carries it on in slices of kSlice,
 * publishing the result once it is complete. Each slice first checks that its model and day count
 * still hold, and starts again if they don't. Figures and past years are drawn from Diary(),
 * matches from Shown(). Install must run before the panes are toggled, listed into or handed out.
 */
#include "frame/FrameOverview.h"

#include "frame/CColorPaneContainer.h"
#include "frame/CMainFrame.h"
#include "frame/ColouredControls.h"
#include "frame/CommandIds.h"
#include "frame/FrameColours.h"
#include "editing/FindSession.h"
#include "model/Log.h"
#include "model/ThemeColours.h"
#include "overview/CMatchList.h"
#include "overview/CPastYearsList.h"
#include "overview/CStatisticsWindow.h"
#include "overview/OverviewText.h"
#include "platform/Geometry.h"
#include "settings/SettingsStore.h"
#include "statistics/PastYears.h"
#include "text/StringIds.h"
#include "view/CDiaryView.h"
#include "view/CFindBar.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QListView>

#include <chrono>

namespace veldrin {
namespace {

// One slice of work: well inside the time of a frame.
constexpr std::chrono::milliseconds kSlice{8};
// The caret is polled rather than followed by a signal, so the past years lag a move by up to
// about this long.
constexpr int kCaretWatchMs = 150;
constexpr int kPastYearsWidthAt96 = 250;
constexpr int kMatchPaneLinesShown = 8;
constexpr const char* kPastYearsSetting = "PastYearsPane";

QColor ColourOf(int colourIndex) {
    const ColorRef c = ThemeColour(colourIndex);
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

CColorPaneContainer* MakePane(const QString& title, QWidget* client, QWidget* parent) {
    auto* pane = new CColorPaneContainer(title, parent);
    pane->gradient = true;
    pane->colourFrom = kPaneTitleTopColour;
    pane->colourTo = kPanelColour;
    pane->SetClient(client);
    pane->CloseButton().setAccessibleName(OverviewText(strings::kPaneCloseName));
    pane->CloseButton().setToolTip(OverviewText(strings::kPaneCloseName));
    pane->hide();
    return pane;
}

}  // namespace

// The frame becomes the QObject parent and so deletes this object; it must therefore be made with
// new.
FrameOverview::FrameOverview(CMainFrame& frame, SettingsStore& settings) : QObject(&frame), frame_(frame), settings_(settings) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] {
        if (statistics_ && statistics_->isVisible() && figuresStale_) StartCounting();
        if (matchPane_->isVisible()) StartListing();
    });
    // A zero interval fires each time the event loop has dealt with its waiting events, so keys
    // and painting get their turn between two slices.
    countWork_.setInterval(0);
    connect(&countWork_, &QTimer::timeout, this, &FrameOverview::CountSlice);
    listWork_.setInterval(0);
    connect(&listWork_, &QTimer::timeout, this, &FrameOverview::ListSlice);
    caretWatch_.setInterval(kCaretWatchMs);
    connect(&caretWatch_, &QTimer::timeout, this, &FrameOverview::UpdatePastYears);
}

FrameOverview::~FrameOverview() = default;

DiaryModel& FrameOverview::Diary() const { return *frame_.DiaryContext().model; }

// The model the view is showing, which is the analysis's while that is open; Diary() stays with
// the diary itself.
const DiaryModel& FrameOverview::Shown() const { return *frame_.Context().model; }

// The wait of settle_ counts as work because a new count or list is due after it. caretWatch_ is
// left out: it runs as long as the past years are shown, and would make this true all that time.
bool FrameOverview::IsWorking() const {
    return settle_.isActive() || countWork_.isActive() || listWork_.isActive();
}

// The past years beside the view, the matches between the view and the find bar.
void FrameOverview::Install() {
    CDiaryView& view = frame_.View();
    QWidget* diaryPane = view.parentWidget();
    // The cast is unchecked: the pane holding the view must have a box layout.
    auto* column = static_cast<QBoxLayout*>(diaryPane->layout());

    pastYears_ = new CPastYearsList(diaryPane);
    pastYearsPane_ = MakePane(OverviewText(strings::kPastYearsTitle), pastYears_, diaryPane);
    pastYearsPane_->setObjectName(QStringLiteral("pastYearsPane"));
    // Scaled from 96 dots per inch: at 144 the width is 250 * 144 / 96 = 375 pixels.
    pastYearsPane_->setFixedWidth(MulDiv(kPastYearsWidthAt96, view.logicalDpiX(), 96));
    SetFrameBackground(*pastYears_, kPanelColour, {QPalette::Window}, true);
    // The view leaves the column before it joins the row, and the row then takes its old place at
    // index 0 with all the stretch. The match pane goes in at index 1, straight below.
    column->removeWidget(&view);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(&view, 1);
    row->addWidget(pastYearsPane_);
    column->insertLayout(0, row, 1);
    connect(pastYearsPane_, &CColorPaneContainer::closeRequested, this, &FrameOverview::TogglePastYears);
    connect(pastYears_, &CPastYearsList::dayChosen, this, &FrameOverview::GoToDay);

    // The list asks for the model through this function each time, so it follows a switch between
    // diary and analysis without being told.
    matches_ = new CMatchList([this] { return &Shown(); }, diaryPane);
    matchPane_ = MakePane(OverviewText(strings::kMatchListTitle).arg(0), matches_, diaryPane);
    matchPane_->setObjectName(QStringLiteral("matchPane"));
    // Room for eight rows of text with 6 pixels of padding each: with a font 16 pixels high, 8 *
    // (16 + 6) = 176 below the title.
    matchPane_->setFixedHeight(matchPane_->TitleHeight() +
                               kMatchPaneLinesShown * (matches_->fontMetrics().height() + 6));
    column->insertWidget(1, matchPane_);
    connect(matchPane_, &CColorPaneContainer::closeRequested, this, &FrameOverview::HideMatches);
    connect(matches_, &CMatchList::matchChosen, this, &FrameOverview::GoToMatch);

    CFindBar& findBar = frame_.FindBar();
    connect(&findBar, &CFindBar::listAllRequested, this, &FrameOverview::ListAllMatches);
    // A changed search is listed at once, without the wait that edits of the diary get.
    connect(&findBar, &CFindBar::searchChanged, this, [this] {
        if (matchPane_->isVisible()) StartListing();
    });
    connect(&frame_, &CMainFrame::analysisModeChanged, this, &FrameOverview::DiaryChanged);

    // MakePane left the pane hidden, so this toggle can only show it; it also fills the list and
    // starts the caret watch.
    bool shown = false;
    if (settings_.LoadPaneShown(kPastYearsSetting, shown) && shown) TogglePastYears();
}

// ---------------------------------------------------------------- following the diary

void FrameOverview::DiaryChanged() {
    figuresStale_ = true;
    // Without this flag UpdatePastYears would skip its work, as neither the day nor the model need
    // have changed.
    pastYearsStale_ = true;
    // Earlier years may have just arrived with the rest of a load.
    if (IsPastYearsShown()) UpdatePastYears();
    // The window shows at once that its figures are out of date, though the count itself waits for
    // settle_.
    if (statistics_ && statistics_->isVisible()) statistics_->SetCounting(true);
    // Starting a running timer begins its wait anew: changes at 0, 100 and 200 ms lead to one
    // recount at 450 ms. The pane is tested for null because a change may come before Install.
    if ((statistics_ && statistics_->isVisible()) || (matchPane_ && matchPane_->isVisible())) settle_.start();
}

// ---------------------------------------------------------------- statistics

void FrameOverview::ShowStatistics() {
    if (!statistics_) {
        statistics_ = new CStatisticsWindow(&frame_);
        connect(statistics_, &CStatisticsWindow::dayChosen, this, &FrameOverview::GoToDay);
    }
    statistics_->show();
    statistics_->raise();
    statistics_->activateWindow();
    // Figures that still hold, or a count already under way for this diary, are left alone when
    // the window is merely brought back.
    if (figuresStale_ || countedModel_ != &Diary()) StartCounting();
}

void FrameOverview::StartCounting() {
    LogDebug("FrameOverview::StartCounting");
    // The figures are the whole diary's: they wait for the rest of a load.
    if (!Diary().EnsureFullyLoaded()) return;
    counter_.Start(Diary());
    countedModel_ = &Diary();
    // Cleared at the start, not the end, so that an edit made during the count marks the figures
    // stale again.
    figuresStale_ = false;
    statistics_->SetCounting(true);
    countWork_.start();
}

void FrameOverview::CountSlice() {
    // Another diary since the count began, or days added: begin again.
    if (countedModel_ != &Diary() || !counter_.FitsDayCount(Diary().PageCount())) {
        StartCounting();
        return;
    }
    // False means that work is left: the timer keeps running and the next slice goes on from
    // there.
    if (!counter_.Advance(Diary(), std::chrono::steady_clock::now() + kSlice)) return;
    countWork_.stop();
    ShowFigures();
}

void FrameOverview::ShowFigures() {
    // The pointer is a QPointer and turns null if the window was destroyed while the slices ran.
    if (!statistics_) return;
    const DiaryModel& diary = Diary();
    std::vector<ThemeInfo> themes;
    for (const auto& [id, group] : diary.keyGroups)
        themes.push_back({id, QString::fromStdU16String(group.name), ColourOf(group.colour)});
    statistics_->SetStatistics(counter_.Result(diary, Today()), std::move(themes));
    // If the diary changed during the count, these figures are shown but still marked as being
    // counted, until the next count replaces them.
    statistics_->SetCounting(figuresStale_);
}

// ---------------------------------------------------------------- this day in past years

bool FrameOverview::IsPastYearsShown() const { return pastYearsPane_ && !pastYearsPane_->isHidden(); }

void FrameOverview::TogglePastYears() {
    // The test reads the pane's own hidden flag, so it gives the right answer even while the main
    // window is not on screen.
    const bool show = !IsPastYearsShown();
    pastYearsPane_->setVisible(show);
    settings_.SavePaneShown(kPastYearsSetting, show);
    emit pastYearsShown(show);
    if (show) {
        pastYearsStale_ = true;
        UpdatePastYears();
        caretWatch_.start();
    } else {
        caretWatch_.stop();
        frame_.View().TakeFocus();
    }
}

// The caret's day in the view (in the analysis too, whose days carry their dates) against the diary's
// own days.
void FrameOverview::UpdatePastYears() {
    const DiaryViewContext& shown = frame_.Context();
    const DiaryModel& model = *shown.model;
    const int caretDay = shown.state->caret.day;
    // With no pages at all, a caret on day 0 also ends here. The stale flag stays set, so a later
    // tick tries again.
    if (caretDay < 0 || caretDay >= model.PageCount()) return;
    const DayDate day = model.GetPage(caretDay).date;
    // Most ticks of the watch end here, before the search through the diary's years.
    if (!pastYearsStale_ && pastYearsModel_ == &Diary() && day == pastYearsDay_) return;
    pastYearsStale_ = false;
    pastYearsModel_ = &Diary();
    pastYearsDay_ = day;
    pastYears_->SetEntries(day, DaysInPastYears(Diary(), day));
}

void FrameOverview::GoToDay(const DayDate& date) {
    LogDebug("FrameOverview::GoToDay");
    // The analysis is closed first so that the date is looked up in the diary. Raising the frame
    // matters when the day was picked in the statistics window, which may have the focus.
    if (frame_.IsAnalysisOpen()) frame_.OnCommand(commands::kCloseView);
    frame_.raise();
    frame_.activateWindow();
    frame_.View().GoToDate(date);
    frame_.View().TakeFocus();
}

// ---------------------------------------------------------------- every match

void FrameOverview::ListAllMatches() {
    matchPane_->show();
    StartListing();
}

void FrameOverview::HideMatches() {
    matchPane_->hide();
    // The work stops before the list is emptied, or a remaining slice would fill the hidden pane
    // again.
    listWork_.stop();
    matches_->SetMatches({});
    frame_.View().TakeFocus();
}

void FrameOverview::StartListing() {
    if (!frame_.Context().model->EnsureFullyLoaded()) return;
    // The search is kept as it is now, so every slice of one listing looks for the same thing. The
    // old matches stay in the pane until the new list is complete.
    listSearch_ = frame_.FindBar().Session().CurrentSearch();
    listedModel_ = &Shown();
    lister_.Start(Shown());
    listWork_.start();
}

void FrameOverview::ListSlice() {
    // A search that cannot match, such as one just cleared, empties the list and sets the title's
    // count to 0 without reading the diary.
    if (!listSearch_.CanMatch()) {
        listWork_.stop();
        matches_->SetMatches({});
        matchPane_->SetTitle(OverviewText(strings::kMatchListTitle).arg(FormatCount(0)));
        return;
    }
    // Another diary, or days added, since the list began: begin again.
    if (listedModel_ != &Shown() || !lister_.FitsDayCount(Shown().PageCount())) {
        StartListing();
        return;
    }
    if (!lister_.Advance(Shown(), listSearch_, std::chrono::steady_clock::now() + kSlice)) return;
    listWork_.stop();
    matches_->SetMatches(lister_.Matches());
    const auto count = static_cast<long long>(lister_.Matches().size());
    matchPane_->SetTitle(OverviewText(strings::kMatchListTitle).arg(FormatCount(count)));
}

void FrameOverview::GoToMatch(const DiaryMatch& match) {
    frame_.FindBar().GoToMatch(match);
    frame_.View().TakeFocus();
}

}  // namespace veldrin
