#include "view/CDiaryView.h"

#include "editing/CEditCaret.h"
#include "editing/CaretCommand.h"
#include "editing/DiaryEditor.h"
#include "editing/EditorCommand.h"
#include "editing/KeyCodes.h"
#include "editing/KeyboardHandler.h"
#include "editing/MouseHandler.h"
#include "editing/ScrollerCommand.h"
#include "editing/SpellingMarks.h"
#include "state/TextSelection.h"
#include "editing/ViewCommand.h"
#include "layout/ViewFormatter.h"
#include "model/Log.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "view/CDiaryDatePicker.h"
#include "view/CDiaryScroller.h"
#include "view/DiaryViewAccessible.h"
#include "view/FileCommandRunner.h"
#include "view/QtClipboard.h"
#include "view/QtDesktop.h"
#include "view/QtGraphemeBoundaries.h"
#include "view/QtSurface.h"
#include "view/ViewAccessibility.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QSvgRenderer>
#include <QToolButton>

#include <cmath>

namespace veldrin {
namespace {

constexpr int kTextAreaWidening = 8;
constexpr int kMinimumCaretWidth = 2;

// The keys the keyboard handler takes as key-downs; everything else arrives as characters.
int KeyCodeOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Backspace: return keys::kBack;
    case Qt::Key_Return:
    case Qt::Key_Enter: return keys::kReturn;
    case Qt::Key_PageUp: return keys::kPrior;
    case Qt::Key_PageDown: return keys::kNext;
    case Qt::Key_End: return keys::kEnd;
    case Qt::Key_Home: return keys::kHome;
    case Qt::Key_Left: return keys::kLeft;
    case Qt::Key_Up: return keys::kUp;
    case Qt::Key_Right: return keys::kRight;
    case Qt::Key_Down: return keys::kDown;
    case Qt::Key_Delete: return keys::kDelete;
    default: return 0;
    }
}

QColor ColourOf(ColorRef colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

QCursor LineSelectionCursor() {
    static const QCursor cursor = [] {
        QSvgRenderer renderer(QStringLiteral(":/icons/line-select-cursor.svg"));
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        return QCursor(pixmap, 12, 0);
    }();
    return cursor;
}

// How often the view looks whether the rest of a load has been read, and after how many looks an
// unpainted view (a hidden window) begins it anyway.
constexpr int kRestPollMs = 10;
constexpr int kRestStartTicks = 20;

// Waits for the rest of a load longer than a moment show the busy cursor.
void ShowWaitForRest(bool busy) {
    if (busy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else QGuiApplication::restoreOverrideCursor();
}

}  // namespace

CDiaryView::CDiaryView(DiaryViewContext& context, FrameTitle* frameTitle, FileCommandRunner* files, QWidget* parent)
    : QWidget(parent), context_(context), frameTitle_(frameTitle), files_(files) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setMouseTracking(true);
    DiaryModel::SetWaitIndicator(ShowWaitForRest);
    OnCreate();
    InstallDiaryViewAccessible(*this);
}

CDiaryView::~CDiaryView() {
    if (spelling_) spelling_->workWaiting = nullptr;
    // The context outlives the view: it must not keep pointers into it.
    context_.scroller = nullptr;
    context_.editor = nullptr;
    context_.caret = nullptr;
    context_.formatter.reset();
}

void CDiaryView::OnCreate() {
    LogDebug("CDiaryView::OnCreate");
    desktop_ = std::make_unique<QtDesktop>();
    desktop_->SetScale(Scale());
    clipboard_ = std::make_unique<QtClipboard>();
    // Stateless and never destroyed: the context may outlive the view.
    static const QtGraphemeBoundaries graphemes;
    context_.graphemes = &graphemes;
    context_.state = std::make_unique<EditorState>();
    caret_ = std::make_unique<CEditCaret>(*this, context_, static_cast<int>(std::lround(logicalDpiX() * Scale())));
    context_.caret = caret_.get();
    scroller_ = std::make_unique<CDiaryScroller>(this, context_, *this);
    context_.scroller = scroller_.get();
    editor_ = std::make_unique<DiaryEditor>(frameTitle_, clipboard_.get(), context_);
    context_.editor = editor_.get();
    mouse_ = std::make_unique<MouseHandler>(*this, context_, *desktop_);
    context_.state->mouseSelecting = false;
    keyboard_ = std::make_unique<KeyboardHandler>(*this, context_);
    context_.state->keyboardSelecting = false;
    accessibility_ = std::make_unique<ViewAccessibility>(*this);
    created_ = true;
    KeepArrowOverChildren();
    connect(scroller_.get(), &CDiaryScroller::dateChosen, this, &CDiaryView::OnDateChosen);
    connect(scroller_.get(), &CDiaryScroller::scrollRequested, this, [this](int code) {
        HidePickers();
        if (created_) scroller_->OnVScroll(code);
    });
    connect(scroller_.get(), &CDiaryScroller::buttonClicked, this, [this](int id) {
        LogDebug("OnBtnClick: wNotifyCode=$0 wID=$1", 0, id);
        const bool fromKeyboard = !hasFocus();
        HidePickers();
        if (scroller_->OnBtnClick(id)) TakeFocus();
        else if (fromKeyboard) FocusShownCalendar(*scroller_->Calendar());
    });
    // Esc leaves a calendar for the view.
    connect(scroller_.get(), &CDiaryScroller::calendarCancelled, this, &CDiaryView::LeaveCalendar);
}

void CDiaryView::LeaveCalendar() {
    HidePickers();
    TakeFocus();
}

void CDiaryView::OnDateChosen(const DayDate& date) {
    LogDebug("CDiaryView::OnDateSelect");
    TakeFocus();
    caret_->ShowEditCaret(false);
    GoToDate(date);
}

CDiaryDatePicker& CDiaryView::Calendar() {
    if (!calendar_) {
        calendar_ = std::make_unique<CDiaryDatePicker>(this);
        calendar_->setAccessibleName(QString::fromStdU16String(ResourceString(strings::kRibbonCalendarGroup).Text()));
        calendar_->setCursor(Qt::ArrowCursor);
        connect(calendar_.get(), &CDiaryDatePicker::dateChosen, this, &CDiaryView::OnDateChosen);
        connect(calendar_.get(), &CDiaryDatePicker::cancelled, this, &CDiaryView::LeaveCalendar);
        if (calendarPlaced_) calendar_->PlaceAt(calendarPlace_.x(), calendarPlace_.y());
    }
    return *calendar_;
}

qreal CDiaryView::Scale() const { return devicePixelRatioF(); }

QPoint CDiaryView::ToDevice(const QPoint& viewPoint) const {
    const qreal scale = Scale();
    return {static_cast<int>(std::lround(viewPoint.x() * scale)), static_cast<int>(std::lround(viewPoint.y() * scale))};
}

Rect CDiaryView::ClientRect() const {
    const QPoint size = ToDevice(QPoint(width(), height()));
    return {0, 0, size.x(), size.y()};
}

// ---------------------------------------------------------------- layout and painting

void CDiaryView::CreateFormatter() {
    context_.formatter.reset();
    surface_.reset();
    desktop_->SetScale(Scale());
    const Rect client = ClientRect();
    // The new formatter's first layout draws the whole picture, background first: a picture of the
    // same size is kept, and a new one needs no filling (a window's start recalculates the view
    // several times).
    const QSize size(std::max(1, client.right), std::max(1, client.bottom));
    if (picture_.size() != size) picture_ = QImage(size, QImage::Format_RGB32);
    const qreal dotsPerMeter = logicalDpiX() * Scale() / 0.0254;
    picture_.setDotsPerMeterX(static_cast<int>(std::lround(dotsPerMeter)));
    picture_.setDotsPerMeterY(static_cast<int>(std::lround(logicalDpiY() * Scale() / 0.0254)));
    surface_ = std::make_unique<QtSurface>(&picture_);
    context_.formatter = std::make_unique<ViewFormatter>(client, *surface_, true, context_, true, desktop_.get());
    context_.formatter->SetRowHighlights(rowHighlights_);
    context_.formatter->SetPageColours(pageColours_);
    context_.formatter->SetRowUnderlines(spelling_);
    pictureFresh_ = false;
}

// Every band of the picture changes colour: a new formatter draws the whole page afresh.
void CDiaryView::SetPageColours(const PageColours& colours) {
    if (colours == pageColours_) return;
    pageColours_ = colours;
    DoRecalcView();
}

void CDiaryView::SetRowHighlights(RowHighlights* highlights) {
    rowHighlights_ = highlights;
    if (context_.formatter) context_.formatter->SetRowHighlights(highlights);
}

void CDiaryView::SetSpellingMarks(SpellingMarks* marks) {
    if (spelling_) spelling_->workWaiting = nullptr;
    spelling_ = marks;
    if (context_.formatter) context_.formatter->SetRowUnderlines(marks);
    if (!spellingWork_) {
        spellingWork_ = new QTimer(this);
        spellingWork_->setInterval(0);
        connect(spellingWork_, &QTimer::timeout, this, &CDiaryView::DoSpellingWork);
    }
    if (!marks) {
        spellingWork_->stop();
        return;
    }
    marks->workWaiting = [this] { spellingWork_->start(); };
}

// A slice at a time between the user's events; the rows whose words got their verdicts are painted anew.
void CDiaryView::DoSpellingWork() {
    constexpr auto kSlice = std::chrono::milliseconds(8);
    const bool more = spelling_ && spelling_->Work(SpellingMarks::Clock::now() + kSlice);
    if (!more) spellingWork_->stop();
    // Only marks change: the caret stays as it is.
    if (spelling_ && spelling_->TakeChanged() && created_)
        RunViewCommand(context_, ViewCommand::kRecalcAndPaint, static_cast<ViewWindow&>(*this));
}

void CDiaryView::DoRecalcView() {
    LogDebug("CDiaryView::DoRecalcView");
    if (!created_) return;
    caret_->HideEditCaret(false);
    caret_->DestroyEditCaret();
    CreateFormatter();
    context_.formatter->CalcLineHeight();
    EditorState& state = *context_.state;
    LogDebug("CDiaryView::DoReclcView setting line height to $0 ", state.lineHeight);
    state.visibleLineCount = state.lineHeight > 0 ? ClientRect().Height() / state.lineHeight : 0;
    caret_->SetHeight(state.lineHeight);
    LogDebug("CDiaryView::DoRecalcView setting caret height to: $0 ", state.lineHeight);
    // A new width or font re-wraps what is shown: the layout comes first, so that the scroll bar counts
    // the new lines and the caret stands where its character now is.
    RunViewCommand(context_, ViewCommand::kRecalcView);
    scroller_->SetScrollInfo();
    if (hasFocus()) {
        caret_->CreateEditCaret();
        caret_->ShowEditCaret(false);
        caret_->RepositionEditCaret();
    }
    context_.formatter->TakeChangedArea();  // a new picture is shown whole
    UpdatePicture(rect());
    accessibility_->Sync();
}

void CDiaryView::ForceRecalcView() {
    LogDebug("CDiaryView::ForceRecalcView");
    DoRecalcView();
}

void CDiaryView::Refresh() {
    RunViewCommand(context_, ViewCommand::kRefresh, static_cast<ViewWindow&>(*this));
    accessibility_->Sync();
}

void CDiaryView::Repaint() {
    pictureFresh_ = true;
    UpdatePicture(rect());
}

void CDiaryView::RepaintPart(const Rect& area) {
    if (area.Width() <= 0 || area.Height() <= 0) return;
    pictureFresh_ = true;
    UpdatePicture(ToView(area));
}

// The column of controls covers the picture's right edge, and what lies under it never shows: left
// out, it spares the scroll bar and the buttons a repaint at every keystroke.
void CDiaryView::UpdatePicture(const QRect& area) { update(QRegion(area).subtracted(childrenRegion())); }

QRect CDiaryView::ToView(const Rect& area) const {
    const qreal scale = Scale();
    return QRectF(area.left / scale, area.top / scale, area.Width() / scale, area.Height() / scale).toAlignedRect();
}

void CDiaryView::paintEvent(QPaintEvent* event) {
    // A blink of the caret repaints the caret alone: the picture underneath has not changed.
    const bool caretOnly = CaretRect().contains(event->rect());
    if (context_.formatter && !pictureFresh_ && !caretOnly) {
        LogDebug("CDiaryView::DoPaint");
        RunViewCommand(context_, ViewCommand::kRecalcView);
        // What the layout changed outside this paint's area shows with the next one.
        const QRegion elsewhere = QRegion(ToView(context_.formatter->TakeChangedArea())).subtracted(event->region());
        if (!elsewhere.isEmpty()) update(elsewhere);
    }
    pictureFresh_ = false;
    QPainter painter(this);
    painter.drawImage(QRectF(0, 0, width(), height()), picture_);
    if (IsCaretDrawn()) painter.fillRect(CaretRect(), ColourOf(pageColours_.caret));
    paintedSinceOpen_ = true;
    FollowRestOfLoad();
    if (!paintedOnce_) {
        paintedOnce_ = true;
        QMetaObject::invokeMethod(this, &CDiaryView::firstPainted, Qt::QueuedConnection);
    }
}

void CDiaryView::FollowRestOfLoad() {
    if (context_.model && !context_.model->IsFullyLoaded() && !restTimer_.isActive()) restTimer_.start(kRestPollMs, this);
}

void CDiaryView::PollRestOfLoad() {
    DiaryModel& model = *context_.model;
    if (!model.IsFullyLoaded() && !model.RestFailed()) {
        // After the paint has reached the screen: the first tick comes once it is shown.
        if (paintedSinceOpen_ || ++restTicks_ >= kRestStartTicks) model.StartReadingRest();
        if (!model.TakeRestIfRead()) return;
    }
    restTimer_.stop();
    restTicks_ = 0;
    if (!model.RestFailed()) {
        Refresh();
        return;
    }
    if (RunFile(FileCommandRunner::kAbandonLoad)) {
        ResetView();
        emit diaryAbandoned();
    }
}

void CDiaryView::resizeEvent(QResizeEvent*) {
    LogDebug("CDiaryView::OnSize: cx=$0 cy=$1", width(), height());
    if (!created_) return;
    scroller_->OnSize(rect());
    DoRecalcView();
}

// The recalculation lays the view out: every day must be re-wrapped with the new font before it.
void CDiaryView::SetZoom(int percent) {
    context_.state->zoom = percent;
    context_.model->InvalidateLayout();
    DoRecalcView();
}

// ---------------------------------------------------------------- navigation

void CDiaryView::ClearSelection() { TextSelection::Clear(*context_.state); }

void CDiaryView::ResetView() {
    LogDebug("CDiaryView::ResetView");
    ClearSelection();
    RunCaretCommand(context_, CaretCommand::kSetPosition, EditorPosition(0, 0, 0));
    EditorState& state = *context_.state;
    state.viewTop = {0, -1, 0};
    state.lastVisible = state.firstVisible = {0, 0, 0};
    DoRecalcView();
}

void CDiaryView::GoToDate(const DayDate& date) {
    // A date before the days read first: the rest of the load is waited for, so that its day is found.
    if (!context_.model->HoldsDaysFrom(date)) context_.model->EnsureFullyLoaded();
    ClearSelection();
    if (!context_.readOnly) context_.model->AddPage(date);
    RunScrollerCommand(context_, ScrollerCommand::kGoToDate, date);
    Refresh();
}

void CDiaryView::GoToToday() {
    ClearSelection();
    if (!context_.readOnly) context_.model->AddPage(Today());
    RunScrollerCommand(context_, ScrollerCommand::kBottom);
    RunScrollerCommand(context_, ScrollerCommand::kPageUp);
    // A read-only diary (or an analysis) may hold no day at all: there is no last line to go to.
    const DiaryModel& model = *context_.model;
    if (model.PageCount() > 0) {
        RunCaretCommand(context_, CaretCommand::kSetPosition,
                        EditorPosition(model.LastDay(), model.GetPage(model.LastDay()).RowCount() - 1, 0));
    }
    Refresh();
}

bool CDiaryView::IsPointInTextArea(const QPoint& global) const {
    if (!context_.formatter) return false;
    const QPoint local = ToDevice(mapFromGlobal(global));
    Rect text = context_.formatter->CalculateTextRect();
    text.left -= kTextAreaWidening;
    return text.Contains(local.x(), local.y());
}

void CDiaryView::HidePickers() {
    if (calendar_ && calendar_->IsShown()) calendar_->Hide();
    scroller_->HidePicker();
}

void CDiaryView::PlaceCalendarAt(const QPoint& viewPoint) {
    calendarPlace_ = viewPoint;
    calendarPlaced_ = true;
    if (calendar_) calendar_->PlaceAt(viewPoint.x(), viewPoint.y());
}

// Opened from the keyboard (the focus on a ribbon or scroller button), the calendar takes the keys;
// opened with the mouse, the view keeps them.
void CDiaryView::ShowCalendar() {
    const bool fromKeyboard = !hasFocus();
    Calendar().Toggle(context_);
    if (fromKeyboard) FocusShownCalendar(Calendar());
}

void CDiaryView::FocusShownCalendar(CDiaryDatePicker& picker) {
    if (picker.IsShown()) picker.setFocus(Qt::OtherFocusReason);
}

QPoint CDiaryView::CaretPoint() const {
    const qreal scale = Scale();
    return {static_cast<int>(caret_->X() / scale), static_cast<int>(caret_->Y() / scale)};
}

bool CDiaryView::PositionAt(const QPoint& viewPoint, EditorPosition& position) const {
    if (!context_.formatter) return false;
    const QPoint at = ToDevice(viewPoint);
    const Rect text = context_.formatter->CalculateTextRect();
    const int x = at.x() - text.left;
    if (x < 0 || !mouse_->HitTest(x, at.y(), position)) return false;
    const DiaryRow& row = context_.model->GetRow(position.day, position.row);
    return at.y() < row.top + context_.formatter->GetLineStep() && x <= row.ExtentAt(row.GetLength());
}

// ---------------------------------------------------------------- entry points

void CDiaryView::ReplaceText(const EditorPosition& start, int length, std::u16string_view text) {
    if (context_.readOnly) return;
    editor_->ReplaceText(start, length, text);
    RunViewCommand(context_, ViewCommand::kReformatDay, start.day);
    Refresh();
}

void CDiaryView::MarkWithTheme() {
    if (!context_.readOnly) RunEditorCommand(context_, EditorCommand::kMarkSelection);
    Refresh();
}

void CDiaryView::SelectAll() {
    RunEditorCommand(context_, EditorCommand::kSelectAll);
    Refresh();
}

void CDiaryView::Cut() {
    accessibility_->BeginEdit();
    // No undo: the selection goes only once it is safely on the clipboard.
    if (!context_.readOnly && editor_->CopySelection()) RunEditorCommand(context_, EditorCommand::kDeleteSelection);
    Refresh();
}

void CDiaryView::Copy() { RunEditorCommand(context_, EditorCommand::kCopy); }

void CDiaryView::Paste() {
    accessibility_->BeginEdit();
    if (!context_.readOnly) RunEditorCommand(context_, EditorCommand::kPaste);
    Refresh();
}

bool CDiaryView::RunFile(int kind, const std::u16string& path) {
    return files_ != nullptr && files_->RunFileCommand(kind, path);
}

void CDiaryView::AfterFileOpened(bool opened) {
    if (!opened) return;
    paintedSinceOpen_ = false;
    restTicks_ = 0;
    ResetView();
    emit showTodayRequested();
}

bool CDiaryView::NewDiary() {
    const bool created = RunFile(FileCommandRunner::kNew);
    if (created) {
        ResetView();
    }
    Refresh();
    return created;
}

bool CDiaryView::OpenDiary() {
    const bool opened = RunFile(FileCommandRunner::kOpen);
    AfterFileOpened(opened);
    return opened;
}

bool CDiaryView::OpenDiaryByName(const std::u16string& name) {
    const bool opened = RunFile(FileCommandRunner::kOpenByName, name);
    AfterFileOpened(opened);
    return opened;
}

bool CDiaryView::OpenDiaryWith(int kind, const std::u16string& path) {
    const bool opened = RunFile(kind, path);
    AfterFileOpened(opened);
    return opened;
}

bool CDiaryView::OpenLastDiary() {
    const bool opened = RunFile(FileCommandRunner::kOpenLastFile);
    paintedSinceOpen_ = false;
    restTicks_ = 0;
    ResetView();
    emit showTodayRequested();
    return opened;
}

bool CDiaryView::SaveDiary() { return !context_.readOnly && RunFile(FileCommandRunner::kSave); }

bool CDiaryView::SaveDiaryAs() { return RunFile(FileCommandRunner::kSaveAs); }

bool CDiaryView::QueryClose() { return RunFile(FileCommandRunner::kCloseCheck); }

// ---------------------------------------------------------------- input

bool CDiaryView::event(QEvent* event) {
    // Tab and Shift+Tab (which arrives as Backtab) type blanks here instead of moving the focus on.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void CDiaryView::keyPressEvent(QKeyEvent* event) {
    // Alt combinations are the menus' mnemonics and the frame's shortcuts, never text or caret moves.
    // AltGr is no Alt here: what it types arrives without the Alt modifier.
    if (event->modifiers() & Qt::AltModifier) {
        event->ignore();
        return;
    }
    if (IsContextMenuKey(*event)) {
        HidePickers();
        RequestContextMenuAtCaret();
        event->accept();
        return;
    }
    if (MayChangeText(*event)) accessibility_->BeginEdit();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    keyboard_->SetModifiers(ctrl, shift);
    if (const int vk = KeyCodeOf(event->key())) {
        keyboard_->DoKeyDown(vk, false);
    } else if (ctrl && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
        keyboard_->OnCharPressed(static_cast<char16_t>(event->key() - Qt::Key_A + 1));  // Ctrl+A is 1, Ctrl+I is 9
    } else if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        keyboard_->OnCharPressed(u'\t');
    } else {
        const QString text = event->text();
        if (text.isEmpty()) keyboard_->DoKeyDown(0, false);  // keys of no meaning here still refresh
        for (const QChar unit : text) keyboard_->OnCharPressed(unit.unicode());
    }
    HidePickers();
    event->accept();
    accessibility_->Sync();
}

// Moving the caret never changes the text: a screen reader's copy of the text stays as it is.
bool CDiaryView::MayChangeText(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return false;
    default: return true;
    }
}

// Shift+F10 asks for the context menu like the Menu key, for which the window system makes the
// request itself.
bool CDiaryView::IsContextMenuKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_F10 && (event.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

void CDiaryView::RequestContextMenuAtCaret() {
    const QPoint at = CaretPoint();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
    QCoreApplication::sendEvent(this, &request);
}

void CDiaryView::inputMethodEvent(QInputMethodEvent* event) {
    accessibility_->BeginEdit();
    keyboard_->SetModifiers(false, false);
    for (const QChar unit : event->commitString()) keyboard_->OnCharPressed(unit.unicode());
    HidePickers();
    event->accept();
    accessibility_->Sync();
}

// The input method opens its candidate window at the caret.
QVariant CDiaryView::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImCursorRectangle) return CaretRect();
    return QWidget::inputMethodQuery(query);
}

void CDiaryView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = ToDevice(event->position().toPoint());
    mouse_->OnLButtonDown(at.x(), at.y());
    HidePickers();
    accessibility_->Sync();
}

void CDiaryView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = ToDevice(event->position().toPoint());
    UpdateCursorShape(at);
    mouse_->OnMouseMove(at.x(), at.y());
    if (event->buttons() & Qt::LeftButton) accessibility_->Sync();
}

void CDiaryView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) mouse_->OnLButtonUp();
    accessibility_->Sync();
}

void CDiaryView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // Fine-grained wheels and touchpads send parts of a notch: a step is taken per whole notch.
        constexpr int kNotch = 120;
        zoomWheelDelta_ += event->angleDelta().y();
        for (; zoomWheelDelta_ >= kNotch; zoomWheelDelta_ -= kNotch) emit zoomStepRequested(1);
        for (; zoomWheelDelta_ <= -kNotch; zoomWheelDelta_ += kNotch) emit zoomStepRequested(-1);
        event->accept();
        return;
    }
    zoomWheelDelta_ = 0;
    const QPoint at = ToDevice(event->position().toPoint());
    mouse_->OnMouseWheel(event->angleDelta().y(), at.x(), at.y());
    event->accept();
}

void CDiaryView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == restTimer_.timerId()) {
        PollRestOfLoad();
    } else if (event->timerId() == autoScrollTimer_.timerId()) {
        mouse_->OnAutoScrollTimer();
    } else if (event->timerId() == caretBlinkTimer_.timerId()) {
        caretPhaseOn_ = !caretPhaseOn_;
        update(CaretRect());
    } else {
        QWidget::timerEvent(event);
    }
}

// A child without a cursor of its own shows its parent's: the I-beam or the line-selection arrow
// the view set last would appear over the scroll bar, the buttons and the calendars (which set their
// own when they are made).
void CDiaryView::KeepArrowOverChildren() {
    QWidget* controls[] = {scroller_->ScrollBarWidget(),
                           scroller_->Button(CDiaryScroller::kDayUpId),
                           scroller_->Button(CDiaryScroller::kGoToDateId),
                           scroller_->Button(CDiaryScroller::kDayDownId)};
    for (QWidget* control : controls) {
        if (control) control->setCursor(Qt::ArrowCursor);
    }
}

void CDiaryView::UpdateCursorShape(const QPoint& at) {
    if (!context_.formatter) return;
    const Rect margin = context_.formatter->CalculateMarginRect();
    Rect text = context_.formatter->CalculateTextRect();
    text.left -= kTextAreaWidening;
    if (!margin.Contains(at.x(), at.y())) setCursor(Qt::ArrowCursor);
    else if (text.Contains(at.x(), at.y())) setCursor(Qt::IBeamCursor);
    else setCursor(LineSelectionCursor());
}

void CDiaryView::focusInEvent(QFocusEvent*) { caret_->CreateEditCaret(); }

void CDiaryView::focusOutEvent(QFocusEvent*) {
    caret_->HideEditCaret(false);
    caret_->DestroyEditCaret();
}

// The press itself captures: while the button is held Qt sends every move and the release to the
// pressed widget, also from outside the window. An explicit grab is not needed, and platforms without
// one (Wayland, offscreen) warn at each attempt.
void CDiaryView::CaptureMouse() {}

void CDiaryView::ReleaseMouse() {}

void CDiaryView::StartAutoScrollTimer(int intervalMs) { autoScrollTimer_.start(intervalMs, this); }

void CDiaryView::StopAutoScrollTimer() { autoScrollTimer_.stop(); }

void CDiaryView::TakeFocus() {
    setFocus(Qt::OtherFocusReason);
    activateWindow();
}

// ---------------------------------------------------------------- caret

int CDiaryView::SystemCaretWidth() const { return static_cast<int>(std::lround(kMinimumCaretWidth * Scale())); }

bool CDiaryView::CreateCaret(int width, int height) {
    caretCreated_ = true;
    caretShown_ = false;
    caretSize_ = QSize(width, height);
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (flash > 0) caretBlinkTimer_.start(flash / 2, this);
    return true;
}

void CDiaryView::DestroyCaret() {
    update(CaretRect());
    caretCreated_ = false;
    caretShown_ = false;
    caretBlinkTimer_.stop();
}

void CDiaryView::ShowCaret() {
    caretShown_ = true;
    caretPhaseOn_ = true;
    update(CaretRect());
}

void CDiaryView::HideCaret() {
    caretShown_ = false;
    update(CaretRect());
}

void CDiaryView::SetCaretPos(int x, int y) {
    update(CaretRect());
    caretPos_ = QPoint(x, y);
    caretPhaseOn_ = true;
    update(CaretRect());
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

QRect CDiaryView::CaretRect() const {
    const qreal scale = Scale();
    return QRectF(caretPos_.x() / scale, caretPos_.y() / scale, std::max(2.0, caretSize_.width() / scale),
                  caretSize_.height() / scale)
        .toAlignedRect();
}

}  // namespace veldrin
