#include "view/CDiaryScroller.h"

#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "state/DiaryViewContext.h"
#include "editing/ScrollMapping.h"
#include "editing/ScrollerCommand.h"
#include "editing/ViewCommand.h"
#include "model/Log.h"
#include "view/CDiaryDatePicker.h"
#include "view/ProgramIcons.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace veldrin {

namespace {

constexpr int kImageSize = 24;

// Scroll codes that run one scroller command.
struct CodeCommand {
    int code;
    int command;
    const char* logLine;
};

constexpr CodeCommand kCodeCommands[] = {
    {CDiaryScroller::kLineUp, ScrollerCommand::kLineUp, "Window V Scroll: SB_LINEUP"},
    {CDiaryScroller::kLineDown, ScrollerCommand::kLineDown, "Window V Scroll: SB_LINEDOWN"},
    {CDiaryScroller::kPageUp, ScrollerCommand::kPageUp, "Window V Scroll: SB_PAGEUP"},
    {CDiaryScroller::kPageDown, ScrollerCommand::kPageDown, "Window V Scroll: SB_PAGEDOWN"},
    {CDiaryScroller::kTop, ScrollerCommand::kTop, "Window V Scroll: SB_TOP"},
    {CDiaryScroller::kBottom, ScrollerCommand::kBottom, "Window V Scroll: SB_BOTTOM"},
};

const CodeCommand* FindCodeCommand(int code) {
    const auto* found = std::find_if(std::begin(kCodeCommands), std::end(kCodeCommands),
                                     [code](const CodeCommand& entry) { return entry.code == code; });
    return found == std::end(kCodeCommands) ? nullptr : found;
}

// The scroll bar's step and jump actions; dragging the thumb is reported by its own signals.
struct ActionCode {
    int action;
    int code;
};

constexpr ActionCode kActionCodes[] = {
    {QAbstractSlider::SliderSingleStepSub, CDiaryScroller::kLineUp},
    {QAbstractSlider::SliderSingleStepAdd, CDiaryScroller::kLineDown},
    {QAbstractSlider::SliderPageStepSub, CDiaryScroller::kPageUp},
    {QAbstractSlider::SliderPageStepAdd, CDiaryScroller::kPageDown},
    {QAbstractSlider::SliderToMinimum, CDiaryScroller::kTop},
    {QAbstractSlider::SliderToMaximum, CDiaryScroller::kBottom},
};

// The same extent the desktop reports to the formatter, which keeps the column free for it.
int ScrollBarExtent() {
    const QStyle* style = QApplication::style();
    return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
}

void Place(QWidget* widget, int x, int y, int width, int height) {
    if (widget) widget->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
}

}  // namespace

CDiaryScroller::CDiaryScroller(QWidget* viewWidget, DiaryViewContext& context, ViewWindow& window)
    : scrollBar_(new LineScrollBar(viewWidget)),
      viewWidget_(viewWidget),
      viewWindow_(window),
      context_(context),
      bar_(scrollBar_.data()) {
    LogDebug("CDiaryScroller::CDiaryScroller");
    if (context_.state) {
        context_.state->viewTop = {0, -1, 0};
        context_.state->visibleLineCount = 1;
    }
    scrollBar_->setGeometry(0, 0, 0, 0);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->setAccessibleName(QString::fromStdU16String(ResourceString(strings::kAccessibleScrollBar).Text()));
    dayUpButton_ = CreateButton(viewWidget, kDayUpId, "day-up.svg", strings::kOneDayUpTip);
    goToDateButton_ = CreateButton(viewWidget, kGoToDateId, "go-to-date.svg", strings::kGoToDateTip);
    goToDateButton_->setCheckable(true);
    dayDownButton_ = CreateButton(viewWidget, kDayDownId, "day-down.svg", strings::kOneDayDownTip);
    ConnectScrollBar();
    scrollBar_->show();
}

CDiaryScroller::~CDiaryScroller() {
    delete calendar_.data();
    delete dayDownButton_.data();
    delete goToDateButton_.data();
    delete dayUpButton_.data();
    delete scrollBar_.data();
}

QToolButton* CDiaryScroller::CreateButton(QWidget* parent, int id, const char* icon, int tip) {
    auto* button = new QToolButton(parent);
    button->setIcon(ProgramIcon(icon));
    button->setIconSize(QSize(kImageSize, kImageSize));
    button->setToolTip(QString::fromStdU16String(ResourceString(tip).Text()));
    button->setAccessibleName(button->toolTip());
    button->setGeometry(0, 0, 0, 0);
    // Not a tab stop: a blank typed after a date was chosen would click it instead of reaching the text.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, id] { emit buttonClicked(id); });
    button->show();
    return button;
}

void CDiaryScroller::ConnectScrollBar() {
    connect(scrollBar_, &QAbstractSlider::actionTriggered, this, &CDiaryScroller::OnScrollAction);
    connect(scrollBar_, &QAbstractSlider::sliderMoved, this, [this] { emit scrollRequested(kThumbTrack); });
    connect(scrollBar_, &QAbstractSlider::sliderReleased, this, &CDiaryScroller::OnThumbReleased);
    connect(scrollBar_, &QAbstractSlider::valueChanged, this, &CDiaryScroller::OnValueSetByBar);
}

QToolButton* CDiaryScroller::Button(int id) const {
    switch (id) {
    case kDayUpId: return dayUpButton_;
    case kDayDownId: return dayDownButton_;
    case kGoToDateId: return goToDateButton_;
    default: return nullptr;
    }
}

void CDiaryScroller::OnSize(const QRect& client) {
    LogDebug("CDiaryScroller::OnSize");
    const int v = ScrollBarExtent();
    const int h = v;
    // Edges past the last pixel, as in the layout's rectangles.
    const int right = client.x() + client.width();
    const int bottom = client.y() + client.height();
    const int x = right - v;
    Place(dayDownButton_, x, bottom - h, v, h);
    Place(goToDateButton_, x, bottom - 2 * h, v, h);
    Place(dayUpButton_, x, bottom - 3 * h, v, h);
    Place(scrollBar_, x, client.y(), v, bottom - 3 * h - client.y());
    // Opens to the left of the column, its bottom level with the top of "One Day Down".
    calendarCorner_ = QPoint(x, bottom - h);
    if (calendar_) calendar_->PlaceBottomRightAt(calendarCorner_.x(), calendarCorner_.y());
}

CDiaryDatePicker* CDiaryScroller::Calendar() {
    if (!calendar_ && viewWidget_) {
        calendar_ = new CDiaryDatePicker(viewWidget_, CDiaryDatePicker::kScrollerCalendarId);
        calendar_->setAccessibleName(QString::fromStdU16String(ResourceString(strings::kGoToDateTip).Text()));
        calendar_->setCursor(Qt::ArrowCursor);
        connect(calendar_, &CDiaryDatePicker::dateChosen, this, &CDiaryScroller::OnDateSelected);
        connect(calendar_, &CDiaryDatePicker::cancelled, this, &CDiaryScroller::calendarCancelled);
        calendar_->PlaceBottomRightAt(calendarCorner_.x(), calendarCorner_.y());
    }
    return calendar_;
}

void CDiaryScroller::SetScrollInfo() {
    LogDebug("CDiaryScroller::SetScrollInfo");
    if (!context_.model || !context_.state) return;
    ApplyScrollInfo(bar_, *context_.model, context_.state->viewTop);
}

EditorPosition CDiaryScroller::FindPosFromScrollInfo(int position) const {
    LogDebug("CDiaryScroller::FindPosFromScrollInfo");
    if (!context_.model) return {0, -1, 0};
    // The thumb among the days still being read: they are waited for, and the range settles.
    if (position < UnitsToCome(*context_.model)) context_.model->EnsureFullyLoaded();
    return veldrin::FindPosFromScrollInfo(*context_.model, position);
}

void CDiaryScroller::HidePicker() {
    LogDebug("CDiaryScroller::HidePicker");
    ReleaseGoToDate();
    if (calendar_) calendar_->Hide();
}

void CDiaryScroller::OnVScroll(int code) {
    LogDebug("CDiaryScroller::OnVScroll");
    if (code == kThumbPosition || code == kThumbTrack) {
        if (!ScrollToTrackPosition(code)) return;
    } else if (code == kEndScroll) {
        LogDebug("Window V Scroll: SB_ENDSCROLL");
    } else if (const CodeCommand* entry = FindCodeCommand(code)) {
        LogDebug(entry->logLine);
        RunScrollerCommand(context_, entry->command);
    } else {
        return;
    }
    // Also while the thumb is dragged, so the view follows it live.
    Refresh();
}

bool CDiaryScroller::ScrollToTrackPosition(int code) {
    int track = 0;
    if (!bar_.TrackPosition(track)) {
        // The bar is gone: there is no system error code to give.
        LogError("Window V Scroll: GetScrollInfo failed: $0", 0);
        return false;
    }
    if (code == kThumbPosition) {
        LogDebug("Window V Scroll: SB_THUMBPOSITION = $0", track);
        bar_.SetPosition(track);
    } else {
        LogDebug("Window V Scroll: SB_THUMBTRACK = $0", track);
    }
    RunScrollerCommand(context_, ScrollerCommand::kScrollTo, FindPosFromScrollInfo(track));
    return true;
}

bool CDiaryScroller::OnBtnClick(int id) {
    LogDebug("CDiaryScroller::OnBtnClick");
    switch (id) {
    case kDayUpId:
        RunScrollerCommand(context_, ScrollerCommand::kPreviousDay);
        Refresh();
        return true;
    case kDayDownId:
        RunScrollerCommand(context_, ScrollerCommand::kNextDay);
        Refresh();
        return true;
    case kGoToDateId: {
        // The button stays pressed while its calendar is open.
        CDiaryDatePicker* calendar = Calendar();
        const bool shown = calendar && calendar->Toggle(context_);
        if (goToDateButton_) goToDateButton_->setChecked(shown);
        return false;
    }
    default:
        return false;
    }
}

void CDiaryScroller::OnDateSelected(const DayDate& date) {
    LogDebug("CDiaryScroller::OnDateSelected");
    ReleaseGoToDate();
    emit dateChosen(date);
}

void CDiaryScroller::OnScrollAction(int action) {
    for (const ActionCode& entry : kActionCodes) {
        if (entry.action == action) emit scrollRequested(entry.code);
    }
}

// The end of a drag: the bar keeps the thumb where it was let go.
void CDiaryScroller::OnThumbReleased() {
    emit scrollRequested(kThumbPosition);
    emit scrollRequested(kEndScroll);
}

// A position the bar took without a step, a jump or a drag (its menu's "Scroll here", a click that
// places the thumb under the mouse): the view goes there as if the thumb had been let go there. What
// this program sets never arrives here, the bar's signals are blocked meanwhile.
void CDiaryScroller::OnValueSetByBar() {
    if (scrollBar_ && !scrollBar_->isSliderDown()) emit scrollRequested(kThumbPosition);
}

void CDiaryScroller::Refresh() { RunViewCommand(context_, ViewCommand::kRefresh, viewWindow_); }

void CDiaryScroller::ReleaseGoToDate() {
    if (goToDateButton_) goToDateButton_->setChecked(false);
}

}  // namespace veldrin
