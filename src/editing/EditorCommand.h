// The command form of the editor's operations; NewLine and Backspace/Delete add steps of their own.
#pragma once

#include "editing/Command.h"

#include <string_view>

namespace veldrin {

struct DiaryViewContext;

class EditorCommand : public Command {
public:
    static constexpr int kInsertChar = 0;
    static constexpr int kNewLine = 1;
    static constexpr int kInsertText = 2;
    static constexpr int kBackspace = 3;
    static constexpr int kDelete = 4;
    static constexpr int kDeleteSelection = 5;
    static constexpr int kDayEdited = 6;
    static constexpr int kModelReset = 7;
    static constexpr int kCopy = 8;
    static constexpr int kPaste = 9;
    static constexpr int kMarkSelection = 10;
    static constexpr int kSelectAll = 11;

    EditorCommand(int kind, DiaryViewContext& context, char16_t ch = 0, int day = 0, std::u16string_view text = {});

    bool Execute() override;

    const int kind;
    const char16_t ch;
    const int day;
    const std::u16string_view text;
    DiaryViewContext& context;

private:
    void InsertChar();
    void NewLine();
    void DeleteWithScroll(bool backwards);
    bool CaretIsVisible() const;
};

// Creates, executes and destroys one editor command.
bool RunEditorCommand(DiaryViewContext& context, int kind, char16_t ch = 0, int day = 0, std::u16string_view text = {});

}  // namespace veldrin
