// Where a caret and a view top may stand: inside the model, a caret within its row's end column and
// never inside a character: not between the two halves of a surrogate pair, nor, given the grapheme
// boundaries, inside a letter with its accents, a flag or a joined emoji. Positions that outlive an
// edit are pulled back through these before they are used. Without boundaries (null) a surrogate pair
// is the largest character.
#pragma once

#include "model/DiaryModel.h"
#include "model/EditorPosition.h"

#include <string_view>

namespace veldrin {

class GraphemeBoundaries;

// True when column lies between a high and a low surrogate of text.
bool SplitsSurrogatePair(std::u16string_view text, int column);

// The column one character before or after column.
int PreviousCharacterColumn(std::u16string_view text, int column, const GraphemeBoundaries* graphemes = nullptr);
int NextCharacterColumn(std::u16string_view text, int column, const GraphemeBoundaries* graphemes = nullptr);

// Where Backspace at column deletes from: one code point back, as text fields do (an accent typed
// last goes alone), but a flag whole, which half of would be a stray letter.
int BackspaceColumn(std::u16string_view text, int column, const GraphemeBoundaries* graphemes = nullptr);

// column limited to 0..the row's end column and moved back to the start of the character it is in.
int CaretColumnInRow(const DiaryRow& row, int column, const GraphemeBoundaries* graphemes = nullptr);

// The nearest valid caret position: day and row pulled into the model (a negative row becomes 0), the
// column as CaretColumnInRow. (0,0,0) when the model has no days.
EditorPosition ClampCaretToModel(const DiaryModel& model, const EditorPosition& caret,
                                 const GraphemeBoundaries* graphemes = nullptr);

// The nearest valid view top: a day past the end becomes the last day, a row past the end the day's
// last row, a row below -1 the header; the column is 0. (0,-1,0) when the model has no days.
EditorPosition ClampViewTopToModel(const DiaryModel& model, const EditorPosition& top);

// Rows of a day; 0 for an index that names no day.
int RowCountOf(const DiaryModel& model, int day);

}  // namespace veldrin

namespace veldrin {

struct DiaryViewContext;

// The last row the latest layout put on screen: lastVisible, except when the bottom edge cut a day's
// header: lastVisible is then raised to that day's first row, which was never positioned, and the
// row before the header is the last one on screen.
EditorPosition LastRowOnScreen(const DiaryViewContext& context);

// The row lies between the first visible row and the last row on screen.
bool IsRowOnScreen(const DiaryViewContext& context, int day, int row);

}  // namespace veldrin
