/*
 * Translates between (row, column) positions and offsets in a day's joined text, and finds a
 * pattern's matches as such offsets. The two position functions differ only where rows meet: a
 * start goes to the next row, an end stays on the row before.
 */
#include "search/DiarySearch.h"

#include <algorithm>

namespace veldrin {

// With rows of 5 and 4 characters, row 1 column 2 gives 5 + 2 = 7. A row past the last counts all
// rows; the column is added unchecked.
int OffsetInDay(const DiaryPage& page, int row, int column) {
    int offset = 0;
    const int rows = std::min(row, page.RowCount());
    for (int r = 0; r < rows; ++r) offset += page.rows[static_cast<std::size_t>(r)].TextLength();
    return offset + column;
}

EditorPosition StartPositionInDay(const DiaryPage& page, int day, int offset) {
    int rowStart = 0;
    for (int r = 0; r < page.RowCount(); ++r) {
        const int rowEnd = rowStart + page.rows[static_cast<std::size_t>(r)].TextLength();
        // With rows of 5 and 4, offset 5 gives row 1 column 0 here, but row 0 column 5 in
        // EndPositionInDay.
        if (offset < rowEnd) return {day, r, offset - rowStart};
        rowStart = rowEnd;
    }
    return EndPositionInDay(page, day, offset);
}

EditorPosition EndPositionInDay(const DiaryPage& page, int day, int offset) {
    int rowStart = 0;
    for (int r = 0; r < page.RowCount(); ++r) {
        const int rowEnd = rowStart + page.rows[static_cast<std::size_t>(r)].TextLength();
        if (offset <= rowEnd) return {day, r, std::max(0, offset - rowStart)};
        rowStart = rowEnd;
    }
    if (page.rows.empty()) return {day, 0, 0};
    return {day, page.RowCount() - 1, page.rows.back().TextLength()};
}

DiarySearch::DiarySearch(std::u16string_view pattern, bool matchCase, bool matchDiacritics)
    : pattern_(pattern), matcher_(pattern, matchCase, matchDiacritics) {}

// A day is searched as one text: the pattern holds no paragraph end, so no match can reach from
// one paragraph into the next.
const std::vector<TextMatch>& DiarySearch::MatchesInDay(const DiaryPage& page) {
    // FindAll appends, so the previous day's matches must go first.
    matches_.clear();
    if (!CanMatch()) return matches_;
    // A single row's offsets are already the day's, so nothing needs joining.
    if (page.rows.size() == 1) {
        matcher_.FindAll(page.rows.front().PeekText(rowText_), matches_);
        return matches_;
    }
    dayText_.clear();
    for (const DiaryRow& row : page.rows) row.AppendTextTo(dayText_);
    matcher_.FindAll(dayText_, matches_);
    return matches_;
}

}  // namespace veldrin
