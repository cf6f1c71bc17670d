// Moves the first displayed line of the view (EditorState::viewTop) and keeps the scroll bar in step.
#pragma once

#include "editing/Command.h"
#include "model/DayDate.h"
#include "model/EditorPosition.h"

namespace veldrin {

struct DiaryViewContext;

class ScrollerCommand : public Command {
public:
    static constexpr int kLineUp = 0;
    static constexpr int kLineDown = 1;
    static constexpr int kTop = 2;
    static constexpr int kBottom = 3;
    static constexpr int kPageUp = 4;
    static constexpr int kPageDown = 5;
    static constexpr int kPreviousDay = 6;
    static constexpr int kNextDay = 7;
    static constexpr int kGoToDate = 8;
    static constexpr int kScrollTo = 9;
    static constexpr int kUpdateScrollBar = 10;
    static constexpr int kScrollCaretIntoView = 11;

    // position is used by kScrollTo, date by kGoToDate.
    ScrollerCommand(int kind, DiaryViewContext& context, const EditorPosition& position = {}, const DayDate& date = DayDate(0));

    bool Execute() override;

    const int kind;
    const EditorPosition position;
    const DayDate date;
    DiaryViewContext& context;

private:
    void LineUp();
    void LineDown();
    void Top();
    void Bottom();
    void PageUp();
    void PageDown();
    void PreviousDay();
    void NextDay();
    void GoToDate();
    void ScrollTo();
    void UpdateScrollBar();
    void ScrollCaretIntoView();

    EditorPosition& ViewTop();
    void AwaitDaysBefore();
    bool HasDays() const;
    void ReformatDay(int day);
};

// Creates, executes and destroys one scroller command.
bool RunScrollerCommand(DiaryViewContext& context, int kind);
bool RunScrollerCommand(DiaryViewContext& context, int kind, const EditorPosition& position);
bool RunScrollerCommand(DiaryViewContext& context, int kind, const DayDate& date);

}  // namespace veldrin
