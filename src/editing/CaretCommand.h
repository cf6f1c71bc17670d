// Moves the caret through the model, and shows, hides or places the edit caret.
#pragma once

#include "editing/Command.h"
#include "model/EditorPosition.h"

namespace veldrin {

struct DiaryViewContext;

class CaretCommand : public Command {
public:
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;
    static constexpr int kUp = 2;
    static constexpr int kDown = 3;
    static constexpr int kHome = 4;
    static constexpr int kEnd = 5;
    static constexpr int kSetPosition = 6;
    static constexpr int kHide = 7;
    static constexpr int kShow = 8;
    static constexpr int kReposition = 9;

    // position is used by kSetPosition only.
    CaretCommand(int kind, DiaryViewContext& context, const EditorPosition& position = {});

    bool Execute() override;

    const int kind;
    const EditorPosition position;
    DiaryViewContext& context;

private:
    // Moves start from the caret pulled into the model; each leaves a valid caret position.
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    void MoveHome();
    void MoveEnd();
    void SetPosition();
    void Hide();
    void Show();
    void Reposition();
};

// Creates, executes and destroys one caret command.
bool RunCaretCommand(DiaryViewContext& context, int kind, const EditorPosition& position = {});

}  // namespace veldrin
