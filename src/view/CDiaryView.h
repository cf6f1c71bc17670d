// The window in which the diary is shown and edited. It owns no diary data: it works on the context
// the frame gives it, fills that context's state, caret, scroller and editor when it is made, makes a
// new formatter whenever its size or zoom changes, and hands keys, mouse and wheel to its handlers.
#pragma once

#include "layout/PageColours.h"
#include "state/DiaryViewContext.h"
#include "platform/CaretHost.h"
#include "platform/ViewWindow.h"

#include <QBasicTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace veldrin {

class CDiaryDatePicker;
class Desktop;
class ViewAccessibility;
class CDiaryScroller;
class CEditCaret;
class DiaryEditor;
class FileCommandRunner;
class FrameTitle;
class KeyboardHandler;
class MouseHandler;
class QtClipboard;
class QtDesktop;
class QtSurface;
class RowHighlights;
class SpellingMarks;

class CDiaryView : public QWidget, public ViewWindow, public CaretHost {
    Q_OBJECT

public:
    // frameTitle receives the window title, files runs the file flows; either may be null.
    CDiaryView(DiaryViewContext& context, FrameTitle* frameTitle, FileCommandRunner* files, QWidget* parent = nullptr);
    ~CDiaryView() override;

    DiaryViewContext& Context() { return context_; }
    CDiaryScroller& Scroller() { return *scroller_; }
    // Made when first asked for: a month calendar takes long to build and is rarely opened.
    CDiaryDatePicker& Calendar();
    DiaryEditor& Editor() { return *editor_; }
    CEditCaret& Caret() { return *caret_; }

    void DoRecalcView();
    void ForceRecalcView();
    void ResetView();
    void SetZoom(int percent);
    void GoToDate(const DayDate& date);
    void GoToToday();
    // x, y in global coordinates: inside the text area widened by 8 pixels to the left.
    bool IsPointInTextArea(const QPoint& global) const;
    void HidePickers();
    void ShowCalendar();
    // Where the frame's calendar button wants the view's calendar; the calendar keeps this place.
    void PlaceCalendarAt(const QPoint& viewPoint);
    // The caret's pixel position in view coordinates (for the context menu from the keyboard).
    QPoint CaretPoint() const;
    // The caret position of the character under a point in view coordinates; false when the point is
    // not on a row's text.
    bool PositionAt(const QPoint& viewPoint, EditorPosition& position) const;
    // Puts text in place of the length characters from start within one row (see DiaryEditor::ReplaceText)
    // and shows it; nothing in a read-only diary.
    void ReplaceText(const EditorPosition& start, int length, std::u16string_view text);
    // Marks painted behind characters by every formatter of this view (the matches of a search);
    // null for none. highlights must outlive the view or be reset first.
    void SetRowHighlights(RowHighlights* highlights);
    // The colours the page is drawn in on screen (the light page until set); paper stays light.
    void SetPageColours(const PageColours& colours);
    const PageColours& PageColoursShown() const { return pageColours_; }

    // What a screen reader is told, and the changes it may ask for (offsets into the diary's accessible
    // text; nothing changes while the view is read-only).
    ViewAccessibility& Accessibility() { return *accessibility_; }
    const Desktop* DesktopServices() const;
    void SetAnalysisShown(bool shown);
    void PlaceCaret(const EditorPosition& position);
    void SelectRange(const EditorPosition& start, const EditorPosition& end);
    void ReplaceRange(int startOffset, int endOffset, const std::u16string& text);
    void ScrollToPosition(const EditorPosition& position);
    // In device pixels of the picture; empty, or -1, off the screen.
    QRect CharacterRectOnPicture(int offset) const;
    int OffsetAtPicturePoint(const QPoint& point) const;
    // The misspelled words every formatter of this view underlines on screen; null for none. The view
    // checks the words a layout left waiting while the event loop is idle, and paints them. marks must
    // outlive the view or be reset first.
    void SetSpellingMarks(SpellingMarks* marks);
    SpellingMarks* Spelling() const { return spelling_; }

    // Entry points for the frame.
    void MarkWithTheme();
    void SelectAll();
    void Cut();
    void Copy();
    void Paste();
    bool NewDiary();
    bool OpenDiary();
    bool OpenDiaryByName(const std::u16string& name);
    bool OpenLastDiary();
    // Runs one of the file flows that replace the diary (FileCommandRunner's kinds) and shows the diary
    // it opened.
    bool OpenDiaryWith(int kind, const std::u16string& path);
    bool SaveDiary();
    bool SaveDiaryAs();
    bool QueryClose();
    void Refresh();

    // ViewWindow
    Rect ClientRect() const override;
    void Repaint() override;
    void RepaintPart(const Rect& area) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    void StartAutoScrollTimer(int intervalMs) override;
    void StopAutoScrollTimer() override;
    void TakeFocus() override;

    // CaretHost
    int SystemCaretWidth() const override;
    bool CreateCaret(int width, int height) override;
    void DestroyCaret() override;
    void ShowCaret() override;
    void HideCaret() override;
    void SetCaretPos(int x, int y) override;

    bool IsCaretDrawn() const { return caretCreated_ && caretShown_ && caretPhaseOn_; }
    QRect CaretRect() const;
    // The caret's rectangle for the input method; the rest as any widget.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    const QImage& Picture() const { return picture_; }
    // Device pixels per view pixel: the layout works in device pixels.
    qreal Scale() const;

signals:
    // A diary was opened: the frame shows today.
    void showTodayRequested();
    // Ctrl and the wheel: one step of the zoom list per notch, larger (1) away from the user, smaller (-1)
    // towards the user.
    void zoomStepRequested(int direction);
    // The rest of a diary could not be read: a new diary is shown instead.
    void diaryAbandoned();
    // The view has painted for the first time: what the window does not need to show its diary can follow.
    void firstPainted();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnCreate();
    // The calendar had the focus and gave it to whatever came next when it closed: what is typed after
    // a date was chosen belongs in that day.
    void OnDateChosen(const DayDate& date);
    // Esc in a calendar: back to the view.
    void LeaveCalendar();
    void CreateFormatter();
    void UpdatePicture(const QRect& area);
    QRect ToView(const Rect& area) const;
    void AfterFileOpened(bool opened);
    void UpdateCursorShape(const QPoint& at);
    void KeepArrowOverChildren();
    static bool IsContextMenuKey(const QKeyEvent& event);
    void RequestContextMenuAtCaret();
    void ClearSelection();
    QPoint ToDevice(const QPoint& viewPoint) const;
    bool RunFile(int kind, const std::u16string& path = {});
    void ShowPosition(const EditorPosition& position);
    void FocusShownCalendar(CDiaryDatePicker& picker);
    static bool MayChangeText(const QKeyEvent& event);
    void DoSpellingWork();
    // A load in two parts: the rest is begun once the days read first are painted, and put in (or,
    // when it failed, the diary closed) as soon as it has been read.
    void FollowRestOfLoad();
    void PollRestOfLoad();

    DiaryViewContext& context_;
    FrameTitle* frameTitle_;
    FileCommandRunner* files_;
    std::unique_ptr<QtDesktop> desktop_;
    std::unique_ptr<QtClipboard> clipboard_;
    std::unique_ptr<CEditCaret> caret_;
    std::unique_ptr<CDiaryScroller> scroller_;
    std::unique_ptr<DiaryEditor> editor_;
    std::unique_ptr<KeyboardHandler> keyboard_;
    std::unique_ptr<MouseHandler> mouse_;
    std::unique_ptr<CDiaryDatePicker> calendar_;
    std::unique_ptr<ViewAccessibility> accessibility_;
    QPoint calendarPlace_;
    bool calendarPlaced_ = false;
    QImage picture_;
    std::unique_ptr<QtSurface> surface_;
    RowHighlights* rowHighlights_ = nullptr;
    PageColours pageColours_;
    SpellingMarks* spelling_ = nullptr;
    QTimer* spellingWork_ = nullptr;
    bool created_ = false;
    bool pictureFresh_ = false;
    int zoomWheelDelta_ = 0;  // Ctrl+wheel movement not yet a whole notch

    QBasicTimer restTimer_;
    bool paintedSinceOpen_ = false;
    bool paintedOnce_ = false;
    int restTicks_ = 0;
    QBasicTimer autoScrollTimer_;
    QBasicTimer caretBlinkTimer_;
    bool caretCreated_ = false;
    bool caretShown_ = false;
    bool caretPhaseOn_ = true;
    QSize caretSize_;
    QPoint caretPos_;
};

}  // namespace veldrin
