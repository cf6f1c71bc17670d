// A diary context as the view sets it up, for the editor, editor command, keyboard and mouse tests:
// the editor with a recording title and an in-memory clipboard, an edit caret, and a screen
// formatter on the fixed-width fake surface (10 pixels a character; text area from x = 20 and
// y = 7; rows 19 pixels apart; a day's header 19 pixels high, its first row 19 pixels below it).
#pragma once

#include "CommandFixture.h"
#include "FakeClipboard.h"
#include "FakeFrameTitle.h"
#include "LogRecorder.h"
#include "editing/DiaryEditor.h"
#include "editing/ViewCommand.h"

#include <string>

namespace veldrin::test {

inline std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(text); }

class InputFixture : public CommandFixture {
protected:
    static constexpr int kMarginLeft = 1;

    InputFixture() { context.editor = &editor; }

    // Every editing step leaves a valid diary (each day ends its last paragraph with CR, and so on):
    // the step helpers check after each step, and every test at its end.
    void TearDown() override { ExpectValidDiary(); }
    void ExpectValidDiary() { EXPECT_EQ(Model().InvariantViolation(), ""); }

    // Lays the diary out in a view whose text area is textWidth pixels wide and reaches down to
    // height, as the view shows it after its first paint with the focus: the caret created and placed.
    void Show(int textWidth, int height) {
        ViewFormatter& formatter = WithFormatter(textWidth, height);
        window.clientRect = formatter.ClientRect();
        WithCaret();
        Refresh();
        caret->CreateEditCaret();
    }

    void Refresh() { RunViewCommand(context, ViewCommand::kRefresh, window); }

    void Select(const EditorPosition& start, const EditorPosition& end) {
        State().selectionStart = start;
        State().selectionEnd = end;
        State().selectionActive = true;
        State().selectionDirection = EditorState::kForward;
    }

    // The day's characters in order, CRs included.
    std::string DayText(int day) {
        std::string text;
        for (const DiaryRow& row : Model().GetPage(day).rows) text += Text(row);
        return text;
    }
    std::string DayRows(int day) { return Rows(Model().GetPage(day)); }

    // The top row a layout gave the row.
    int TopOf(int day, int row) { return Model().GetRow(day, row).top; }

    FakeClipboard clipboard;
    FakeFrameTitle frameTitle;
    DiaryEditor editor{&frameTitle, &clipboard, context};
};

}  // namespace veldrin::test
