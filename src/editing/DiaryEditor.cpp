/*
 * Applies typing, pasting, deleting and marking to the diary model, at the caret and selection
 * kept in the shared context's state. Text edits report to DayEdited, which flags the day and the
 * model as modified and refreshes the title. Caret moves, scrolling and reformatting run as
 * commands on the same context, so state.caret can change in the middle of a method and is read
 * again afterwards. Inserting leaves the caret alone, and the caller moves it, as PasteClipboard
 * does. The caret must name an existing row before characters are inserted or deleted.
 */
#include "editing/DiaryEditor.h"

#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "editing/CaretCommand.h"
#include "editing/CaretPosition.h"
#include "editing/ScrollerCommand.h"
#include "state/TextSelection.h"
#include "editing/ViewCommand.h"
#include "model/Log.h"
#include "platform/Clipboard.h"
#include "platform/FrameTitle.h"

namespace veldrin {
namespace {

constexpr char16_t kTab = u'\t';
constexpr std::u16string_view kTabAsBlanks = u"    ";

}  // namespace

DiaryEditor::DiaryEditor(FrameTitle* frameTitle, Clipboard* clipboard, DiaryViewContext& context)
    : frameTitle_(frameTitle), clipboard_(clipboard), context_(context) {}

bool DiaryEditor::IsCaretVisible() const {
    const EditorPosition& caret = State().caret;
    return IsRowOnScreen(context_, caret.day, caret.row);
}

void DiaryEditor::DayEdited(int day) {
    DiaryPage& page = Model().GetPage(day);
    page.formattedWidth = 0;
    page.modified = true;
    Model().modified = true;
    // Compare this count for change, not for the number of key presses: a Backspace at the start
    // of a row raises it by two, once in the helper and once in BackspaceChar.
    ++edits_;
    UpdateTitle();
}

void DiaryEditor::ReplaceText(const EditorPosition& start, int length, std::u16string_view text) {
    LogDebug("DiaryEditor::ReplaceText");
    if (start.day < 0 || start.day >= Model().PageCount() || start.row < 0 || start.row >= Model().GetPage(start.day).RowCount())
        return;
    DiaryRow& row = Model().GetRow(start.day, start.row);
    // Every refusal comes before the first change, so text, caret and selection stay as they were.
    // An empty replacement is refused too, so this cannot be used to delete.
    if (length <= 0 || start.column < 0 || start.column + length > row.GetLength() || text.empty()) return;
    std::vector<int> themes;
    // The themes are collected before EraseText removes the characters that carry them. Replacing
    // 3 characters with 5 reads offsets 0, 1, 2, 2, 2.
    for (int i = 0; i < static_cast<int>(text.size()); ++i) themes.push_back(row.KeyIdAt(start.column + std::min(i, length - 1)));
    row.EraseText(start.column, length);
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        row.InsertCharAt(start.column + i, text[static_cast<std::size_t>(i)]);
        row.SetKeyId(start.column + i, themes[static_cast<std::size_t>(i)]);
    }
    row.formattedWidth = 0;
    TextSelection::Clear(State());
    State().caret = {start.day, start.row, start.column + static_cast<int>(text.size())};
    DayEdited(start.day);
}

void DiaryEditor::InsertChar(char16_t ch) {
    LogDebug("DiaryEditor::InsertChar");
    const EditorPosition caret = State().caret;
    DiaryRow& row = Model().GetRow(caret.day, caret.row);
    row.InsertCharAt(CaretColumnInRow(row, caret.column, context_.graphemes), ch);
    // The row's own width has to be reset here, as DayEdited resets only the page's.
    row.formattedWidth = 0;
    Model().GetPage(caret.day).formattedWidth = 0;
    DayEdited(caret.day);
}

std::u16string DiaryEditor::FilterSpecialChars(std::u16string_view text) {
    LogDebug("DiaryEditor::FilterSpecialChars");
    std::u16string filtered;
    filtered.reserve(text.size());
    // Holds the input character before this one, not the last one written. In CR LF the LF
    // therefore matches no branch and one CR remains, while LF LF gives two.
    char16_t previous = 0;
    for (const char16_t ch : text) {
        if (ch == 0) break;
        if (ch == kTab) filtered += kTabAsBlanks;
        else if (ch == kLF && previous != kCR) filtered.push_back(kCR);  // a bare LF ends a paragraph
        else if (ch == kCR || ch >= 32) filtered.push_back(ch);
        previous = ch;
    }
    return filtered;
}

EditorPosition DiaryEditor::InsertText(std::u16string_view text) {
    LogDebug("DiaryEditor::InsertText");
    const std::u16string filtered = FilterSpecialChars(text);
    const EditorPosition caret = State().caret;
    const EditorPosition end = Model().InsertTextAt(caret, filtered);
    DayEdited(caret.day);
    return end;
}

// Delete takes the whole character after the caret: a letter with its accents, a flag, a joined emoji.
void DiaryEditor::DeleteChar() {
    LogDebug("DiaryEditor::DeleteChar");
    EditorState& state = State();
    const DiaryPage& page = Model().GetPage(state.caret.day);
    const DiaryRow& row = page.rows[static_cast<std::size_t>(state.caret.row)];
    // At the end of the day's last row nothing is deleted, so Delete never joins two days.
    if (state.caret.row == page.RowCount() - 1 && state.caret.column >= row.EndColumn()) return;
    // After the last character of a soft-wrapped row, the character to delete is the first one of
    // the next row, so the caret steps there. At a paragraph end the CR still follows the caret,
    // which stays and deletes it. The row is fetched again below because the caret may have moved.
    if (state.caret.column >= row.TextLength()) RunCaretCommand(context_, CaretCommand::kRight);
    const DiaryRow& at = Model().GetRow(state.caret.day, state.caret.row);
    DeleteUnitsAtCaret(NextCharacterColumn(at.Text(), state.caret.column, context_.graphemes) - state.caret.column);
    DayEdited(state.caret.day);
}

// Backspace takes one code point, as text fields do, so that an accent typed last can be typed again;
// a flag goes whole.
void DiaryEditor::BackspaceChar() {
    LogDebug("DiaryEditor::BackspaceChar");
    EditorState& state = State();
    if (state.caret.column > 0) {
        DeleteBackTo(state.caret.row, state.caret.column);
    } else if (state.caret.row > 0) {
        // A paragraph end is removed by stepping back in front of its CR and deleting forward. A
        // soft wrap has no character of its own, so the last character of the previous row goes
        // instead. At the day's very first position neither branch runs, and the days stay
        // separate.
        const DiaryRow& previous = Model().GetRow(state.caret.day, state.caret.row - 1);
        if (previous.EndsParagraph()) {
            RunCaretCommand(context_, CaretCommand::kLeft);
            DeleteChar();
        } else {
            DeleteBackTo(state.caret.row - 1, previous.TextLength());
        }
        DayEdited(state.caret.day);
    }
}

// Deletes what Backspace at (row, column) of the caret's day takes and leaves the caret where it began.
void DiaryEditor::DeleteBackTo(int row, int column) {
    EditorState& state = State();
    const DiaryRow& text = Model().GetRow(state.caret.day, row);
    const int from = BackspaceColumn(text.Text(), column, context_.graphemes);
    // The caret has to move first, because DeleteUnitsAtCaret deletes forward from it. For a flag
    // before column 4, from is 0 and 4 units go.
    state.caret = {state.caret.day, row, from};
    DeleteUnitsAtCaret(column - from);
    DayEdited(state.caret.day);
}

// The model deletes a code point at a time.
void DiaryEditor::DeleteUnitsAtCaret(int units) {
    const EditorPosition& caret = State().caret;
    const DiaryRow& row = Model().GetRow(caret.day, caret.row);
    for (int left = units; left > 0;) {
        const int before = row.TextLength();
        Model().DeleteCharAt(caret);
        // Progress is measured by how much the row shrank: a flag of 4 units takes two rounds of
        // 2. A deletion that leaves the row no shorter ends the loop, which could otherwise run
        // forever.
        const int deleted = before - row.TextLength();
        if (deleted <= 0) return;
        left -= deleted;
    }
}

void DiaryEditor::PullViewPositionsIntoModel() {
    EditorState& state = State();
    // The view top may stand on a day's header, row -1, so it has its own clamp; the two visible
    // positions are pulled to row 0 or later.
    state.viewTop = ClampViewTopToModel(Model(), state.viewTop);
    state.firstVisible = ClampCaretToModel(Model(), state.firstVisible);
    state.lastVisible = ClampCaretToModel(Model(), state.lastVisible);
}

void DiaryEditor::DeleteSelection() {
    EditorState& state = State();
    if (!TextSelection::HasSelectedText(state)) return;
    // The caret goes to the selection's start, where the text will close up, and its visibility is
    // tested while the visible positions still match the undeleted text.
    RunCaretCommand(context_, CaretCommand::kSetPosition, state.selectionStart);
    const bool caretWasVisible = IsCaretVisible();
    Model().DeleteRange(state.selectionStart, state.selectionEnd);
    // This must come before the scroll and reformat commands, so that they do not start from days
    // or rows that the deletion removed.
    PullViewPositionsIntoModel();
    Model().MarkAllModified();
    UpdateTitle();
    TextSelection::Clear(state);
    ClampCaretToDiary();
    // A caret that was on screen causes no scrolling, before or after the reformat.
    if (!caretWasVisible) RunScrollerCommand(context_, ScrollerCommand::kScrollTo, state.caret);
    RunViewCommand(context_, ViewCommand::kReformatDay, state.caret.day);
    if (!caretWasVisible) RunScrollerCommand(context_, ScrollerCommand::kScrollTo, state.caret);
}

void DiaryEditor::ClampCaretToDiary() {
    EditorState& state = State();
    const DiaryModel& model = Model();
    if (model.PageCount() == 0) return;
    // A caret beyond the diary goes to the end of the last remaining row, where ClampCaretToModel
    // alone would keep its old column. With day 4 last and holding five rows, (7,2,3) becomes row
    // 4 of day 4, at its end column. The final clamp then moves the column to a character start.
    if (state.caret.day > model.LastDay()) {
        const DiaryPage& last = model.GetPage(model.LastDay());
        state.caret = {model.LastDay(), last.RowCount() - 1, last.rows.back().EndColumn()};
    }
    const DiaryPage& page = model.GetPage(state.caret.day);
    if (state.caret.row > page.RowCount() - 1) {
        state.caret.row = page.RowCount() - 1;
        state.caret.column = page.rows.back().EndColumn();
    }
    state.caret = ClampCaretToModel(model, state.caret, context_.graphemes);
}

void DiaryEditor::SelectAll() {
    // Loading has to finish first, or LastDay would name only the last day loaded so far.
    Model().EnsureFullyLoaded();
    EditorState& state = State();
    state.keyboardSelecting = false;
    state.selectionStart = {0, 0, 0};
    if (!state.selectionActive) {
        state.selectionActive = true;
        state.selectionEnd = {0, 0, 0};
    }
    const DiaryModel& model = Model();
    const int lastDay = model.LastDay();
    const DiaryPage& page = model.GetPage(lastDay);
    const DiaryRow& lastRow = page.rows.back();
    const auto cr = lastRow.Text().rfind(kCR);
    // The closing CR stays outside the selection: a last row of 12 units ending in CR gives column
    // 11. A row that holds only the CR gives column 1.
    const int column = cr != std::u16string::npos && cr > 0 ? lastRow.TextLength() - 1 : lastRow.TextLength();
    state.selectionEnd = {lastDay, page.RowCount() - 1, column};
}

void DiaryEditor::MarkSelection() {
    EditorState& state = State();
    if (!TextSelection::HasSelectedText(state)) return;
    Model().SetTheme(state.selectionStart, state.selectionEnd, state.markTheme);
    Model().MarkAllModified();
    Model().MarkPagesModified(state.selectionStart, state.selectionEnd);
    UpdateTitle();
    // Cleared last, because the theme and the modified pages are both set from the selection's two
    // ends.
    TextSelection::Clear(state);
}

std::u16string DiaryEditor::GetSelectedText() const {
    const EditorState& state = State();
    return context_.model->GetText(state.selectionStart, state.selectionEnd);
}

bool DiaryEditor::CopySelection() {
    if (!TextSelection::HasSelectedText(State()) || clipboard_ == nullptr) return false;
    if (!clipboard_->SetText(GetSelectedText())) {
        LogError("SetClipboardData failed: $0 ", 0);
        return false;
    }
    return true;
}

void DiaryEditor::PasteClipboard() {
    if (clipboard_ == nullptr) return;
    const std::optional<std::u16string> text = clipboard_->Text();
    // Leaving before DeleteSelection keeps the selected text when the clipboard has no text to
    // offer.
    if (!text) return;
    DeleteSelection();
    const EditorPosition end = InsertText(*text);
    // InsertText left the caret in front of the new text; it must move now, since the reformat
    // takes its day from the caret.
    RunCaretCommand(context_, CaretCommand::kSetPosition, end);
    RunViewCommand(context_, ViewCommand::kReformatDay, State().caret.day);
    RunViewCommand(context_, ViewCommand::kRecalcView);
    RunScrollerCommand(context_, ScrollerCommand::kScrollCaretIntoView);
}

std::u16string DiaryEditor::ComposeTitle() const {
    const DiaryModel& model = *context_.model;
    std::u16string title = model.hasFileName ? model.fileName : ResourceString(strings::kNewDiary).Text();
    if (model.modified) title += u"*";
    if (context_.readOnly) title += ResourceString(strings::kReadOnlyTitleSuffix).Text();
    return title;
}

void DiaryEditor::UpdateTitle() {
    if (frameTitle_ != nullptr) frameTitle_->SetTitle(ComposeTitle());
}

void DiaryEditor::MarkAllModified() {
    Model().MarkAllModified();
    UpdateTitle();
}

void DiaryEditor::ResetModified() {
    // The flag is cleared before the title is composed, because ComposeTitle reads it to decide on
    // the asterisk.
    Model().ClearModified();
    UpdateTitle();
}

char16_t DiaryEditor::CharAtCaret() const {
    const EditorPosition& caret = State().caret;
    const DiaryRow& row = context_.model->GetRow(caret.day, caret.row);
    // 0 means that no character follows the caret in its row, as after the last one of a
    // soft-wrapped row; at a paragraph end the result is the CR.
    return caret.column >= 0 && caret.column < row.TextLength() ? row.Text()[static_cast<std::size_t>(caret.column)] : 0;
}

}  // namespace veldrin
