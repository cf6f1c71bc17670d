// Re-wraps a day, lays the view out, and shows the picture with the caret.
#pragma once

#include "editing/Command.h"

namespace veldrin {

struct DiaryViewContext;
class ViewWindow;

class ViewCommand : public Command {
public:
    static constexpr int kReformatDay = 0;
    static constexpr int kRecalcView = 1;
    static constexpr int kRefresh = 2;
    static constexpr int kRecalcAndPaint = 3;

    // day is used by kReformatDay, window by kRefresh and kRecalcAndPaint.
    ViewCommand(int kind, DiaryViewContext& context, int day = 0, ViewWindow* window = nullptr);

    bool Execute() override;

    const int kind;
    const int day;
    ViewWindow* const window;
    DiaryViewContext& context;

private:
    void ReformatDay();
    void RecalcView();
    void Refresh();
    void RecalcAndPaint();
    void Paint();
};

// Creates, executes and destroys one view command: kReformatDay with its day, or kRecalcView.
bool RunViewCommand(DiaryViewContext& context, int kind, int day = 0);
// The same for kRefresh and kRecalcAndPaint on a window.
bool RunViewCommand(DiaryViewContext& context, int kind, ViewWindow& window);

}  // namespace veldrin
