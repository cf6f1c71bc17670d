// Text operations of the diary model at positions and over ranges, and the derived diaries.
#include "model/DiaryModel.h"

#include "text/Utf.h"

#include <algorithm>

namespace veldrin {
namespace {

// How much of a row a range takes. DeleteRange and CopyRangeTo handle Whole rows as units and cut
// the pieces by columns. A last row is an EndPiece even when the range reaches its end, and a
// range within one row is a SinglePiece even when it takes all of it.
enum class Coverage { Whole, StartPiece, EndPiece, SinglePiece, Outside };

// How a row of the start or end day is covered by [start, end).
Coverage Classify(int day, int row, const EditorPosition& start, const EditorPosition& end) {
    if (RowBefore(day, row, start.day, start.row) || RowBefore(end.day, end.row, day, row)) return Coverage::Outside;
    const bool isStartRow = day == start.day && row == start.row;
    const bool isEndRow = day == end.day && row == end.row;
    // Tested before the start row alone: a range from column 0 to column 3 of one row would
    // otherwise count as Whole and take the rest of the row too.
    if (isStartRow && isEndRow) return Coverage::SinglePiece;
    if (isStartRow) return start.column == 0 ? Coverage::Whole : Coverage::StartPiece;
    if (isEndRow) return Coverage::EndPiece;
    return Coverage::Whole;
}

struct Piece {
    int from = 0;  // first covered column
    int to = 0;    // one past the last covered column
};

// The end column is cut to the row's length, so an end at 12 in a row of 10 gives 10. The start
// column is taken as it is and has to lie within the row.
Piece CoveredColumns(Coverage coverage, const DiaryRow& row, const EditorPosition& start, const EditorPosition& end) {
    switch (coverage) {
    case Coverage::Whole: return {0, row.TextLength()};
    case Coverage::StartPiece: return {start.column, row.TextLength()};
    case Coverage::EndPiece: return {0, std::min(end.column, row.TextLength())};
    case Coverage::SinglePiece: return {start.column, std::min(end.column, row.TextLength())};
    case Coverage::Outside: break;
    }
    return {0, 0};
}

// Calls visit(dayIndex, rowIndex, row, coverage, piece) for every covered row of [start, end), in order.
template <typename Model, typename Visit>
void ForEachCoveredRow(Model& model, const EditorPosition& start, const EditorPosition& end, Visit visit) {
    for (int day = start.day; day <= end.day; ++day) {
        // Const or not along with Model, which lets GetText read and SetTheme write through the
        // same walk.
        auto& page = model.GetPage(day);
        const bool boundaryDay = day == start.day || day == end.day;
        for (int r = 0; r < page.RowCount(); ++r) {
            auto& row = page.rows[static_cast<std::size_t>(r)];
            // Days strictly between start and end are covered completely, so only the first and
            // last day need each row classified.
            const Coverage coverage = boundaryDay ? Classify(day, r, start, end) : Coverage::Whole;
            if (coverage == Coverage::Outside) continue;
            visit(day, r, row, coverage, CoveredColumns(coverage, row, start, end));
        }
    }
}

// Number of UTF-16 units of the character at column: 2 for a surrogate pair, else 1.
int CharUnitsAt(std::u16string_view text, int column) {
    const auto i = static_cast<std::size_t>(column);
    // A high surrogate at the end of the text, or one without its low half, counts as a single
    // unit.
    if (i + 1 < text.size() && IsHighSurrogate(text[i]) && IsLowSurrogate(text[i + 1])) return 2;
    return 1;
}

}  // namespace

// Cuts the row at pos and puts the new text between the halves as rows of their own, joining
// nothing. Inserting x, CR, LF, y at column 3 of "abcdef" leaves the rows "abc", "x" with CR, "y"
// and "def", and returns the position after "y": two rows down, column 1.
EditorPosition DiaryModel::InsertTextAt(const EditorPosition& pos, std::u16string_view text) {
    EditorPosition result = pos;
    DiaryPage& page = GetPage(pos.day);
    DiaryRow& row = page.rows[static_cast<std::size_t>(pos.row)];
    // Copied before EraseText removes the same columns from the row; its characters go back in as
    // the last inserted row.
    DiaryRow rest = row.Slice(pos.column, -1);
    row.EraseText(pos.column, -1);
    row.formattedWidth = 0;
    rest.formattedWidth = 0;
    page.formattedWidth = 0;

    std::vector<DiaryRow> inserted;
    std::size_t i = 0;
    while (i < text.size()) {
        DiaryRow piece;
        const auto cr = text.find(kCR, i);
        if (cr != std::u16string_view::npos) {
            piece.AppendText(text.substr(i, cr - i + 1));
            result.row += 1;
            // Stays in front of the CR, so the position returned for text ending in CR is still on
            // the row that holds it.
            result.column = piece.TextLength() - 1;
            i = cr + 1;
            // CR LF makes one paragraph end, and the LF is dropped because no row may hold one.
            // GetText adds it back on the way out.
            if (i < text.size() && text[i] == kLF) ++i;
        } else {
            piece.AppendText(text.substr(i));
            result.row += 1;
            result.column = piece.TextLength();
            i = text.size();
        }
        inserted.push_back(std::move(piece));
    }
    inserted.push_back(std::move(rest));
    const auto at = page.rows.begin() + pos.row + 1;
    // The insertion can move the rows in memory, so the row reference must not be used from here
    // on.
    page.rows.insert(at, std::make_move_iterator(inserted.begin()), std::make_move_iterator(inserted.end()));
    return result;
}

// Turns one paragraph into two: "abcd" with its CR, split at 2, becomes "ab" with the new CR and
// "cd" with the old one.
void DiaryModel::SplitRow(const EditorPosition& pos) {
    DiaryPage& page = GetPage(pos.day);
    DiaryRow& row = page.rows[static_cast<std::size_t>(pos.row)];
    DiaryRow rest = row.Slice(pos.column, -1);
    row.EraseText(pos.column, -1);
    row.AppendText(std::u16string_view(&kCR, 1));
    row.formattedWidth = 0;
    rest.formattedWidth = 0;
    page.formattedWidth = 0;
    page.rows.insert(page.rows.begin() + pos.row + 1, std::move(rest));
}

// Removes a surrogate pair as a whole, so no half of it stays behind. A column outside the row
// changes nothing, and a row left empty stays in place, unlike in DeleteRange.
void DiaryModel::DeleteCharAt(const EditorPosition& pos) {
    DiaryPage& page = GetPage(pos.day);
    DiaryRow& row = page.rows[static_cast<std::size_t>(pos.row)];
    if (pos.column < 0 || pos.column >= row.TextLength()) return;
    row.EraseText(pos.column, CharUnitsAt(row.Text(), pos.column));
    row.formattedWidth = 0;
    page.formattedWidth = 0;
}

// Only marks rows and days as removed while it walks, so the indices in start and end stay valid;
// PurgeRemoved then takes them out in one go. What is left of the first and last row stays as
// separate rows.
void DiaryModel::DeleteRange(const EditorPosition& start, const EditorPosition& end) {
    if (!(start < end)) return;
    for (int day = start.day + 1; day < end.day; ++day) {
        GetPage(day).removed = true;
        GetPage(day).formattedWidth = 0;
    }
    for (const int day : {start.day, end.day}) {
        DiaryPage& page = GetPage(day);
        page.formattedWidth = 0;
        for (int r = 0; r < page.RowCount(); ++r) {
            DiaryRow& row = page.rows[static_cast<std::size_t>(r)];
            const Coverage coverage = Classify(day, r, start, end);
            if (coverage == Coverage::Outside) continue;
            row.formattedWidth = 0;
            if (coverage == Coverage::Whole) {
                row.removed = true;
                continue;
            }
            const Piece piece = CoveredColumns(coverage, row, start, end);
            row.EraseText(piece.from, piece.to - piece.from);
            // A piece can take all the characters of its row, and such a row goes like a Whole
            // one.
            if (row.TextLength() == 0) row.removed = true;
        }
        // A range within one day must be handled once: erasing columns 2 to 4 of "abcdef" leaves
        // "abef", and a second pass would leave "ab".
        if (start.day == end.day) break;
    }
    PurgeRemoved();
}

// A day goes when it is marked or has no row left, and its date is kept in deletedDays.
void DiaryModel::PurgeRemoved() {
    for (DiaryPage& page : pages) {
        std::erase_if(page.rows, [](const DiaryRow& row) { return row.removed; });
        if (page.rows.empty()) page.removed = true;
    }
    std::erase_if(pages, [this](const DiaryPage& page) {
        if (!page.removed && !page.rows.empty()) return false;
        deletedDays.insert(page.date);
        return true;
    });
    // Keeps at least one day in the model. If a rest of a load is still pending, AddPage brings it
    // in first.
    if (pages.empty()) AddPage(Today());
}

std::u16string DiaryModel::GetText(const EditorPosition& start, const EditorPosition& end) const {
    std::u16string text;
    if (!(start < end)) return text;
    std::u16string scratch;
    ForEachCoveredRow(*this, start, end, [&](int, int, const DiaryRow& row, Coverage, Piece piece) {
        const std::u16string_view rowText = row.PeekText(scratch);
        for (int c = piece.from; c < piece.to; ++c) {
            const char16_t ch = rowText[static_cast<std::size_t>(c)];
            text.push_back(ch);
            // Paragraph ends leave the model as CR LF, while the rows hold the CR alone.
            if (ch == kCR) text.push_back(kLF);
        }
    });
    return text;
}

void DiaryModel::SetTheme(const EditorPosition& start, const EditorPosition& end, int id) {
    if (!(start < end)) return;
    ForEachCoveredRow(*this, start, end, [&](int, int, DiaryRow& row, Coverage, Piece piece) {
        // An end at column 0 gives an empty piece, which is skipped.
        if (piece.to > piece.from) row.SetKeyIds(piece.from, piece.to - piece.from, id);
    });
}

// The edits above change rows without setting this flag, so it is set separately. Both end days
// are included, and days past the last page are left out, as a deletion may have made the diary
// shorter.
void DiaryModel::MarkPagesModified(const EditorPosition& start, const EditorPosition& end) {
    for (int day = start.day; day <= end.day && day < PageCount(); ++day) GetPage(day).modified = true;
}

// Days between the ends are copied whole, and the first and last are rebuilt from their covered
// rows. An empty range leaves the target with a page for today.
void DiaryModel::CopyRangeTo(DiaryModel& target, const EditorPosition& start, const EditorPosition& end) const {
    if (start < end) {
        for (int day = start.day; day <= end.day; ++day) {
            const DiaryPage& page = GetPage(day);
            if (day != start.day && day != end.day) {
                target.pages.push_back(page);
                continue;
            }
            DiaryPage copy(page.date);
            for (int r = 0; r < page.RowCount(); ++r) {
                const DiaryRow& row = page.rows[static_cast<std::size_t>(r)];
                const Coverage coverage = Classify(day, r, start, end);
                if (coverage == Coverage::Outside) continue;
                if (coverage == Coverage::Whole) {
                    copy.rows.push_back(row);
                } else {
                    const Piece piece = CoveredColumns(coverage, row, start, end);
                    copy.rows.push_back(row.Slice(piece.from, piece.to - piece.from));
                }
            }
            target.pages.push_back(std::move(copy));
        }
    }
    if (target.pages.empty()) target.AddPage(Today());
    DiaryRow& last = target.pages.back().rows.back();
    // A range may stop in the middle of a paragraph: "bcd" taken from "abcde" has no CR, and a day
    // has to end with one.
    if (!last.EndsParagraph()) last.AppendText(std::u16string_view(&kCR, 1));
    // The copied rows keep their theme ids, which mean something only together with this diary's
    // themes.
    target.keyGroups = keyGroups;
    target.InvalidateLayout();
}

// Both from and to are included.
void DiaryModel::CopyDateRange(DiaryModel& target, const DayDate& from, const DayDate& to) const {
    for (const DiaryPage& page : pages)
        if (!(page.date < from) && !(to < page.date)) target.pages.push_back(page);
    if (target.pages.empty()) target.AddPage(Today());
    target.keyGroups = keyGroups;
    target.InvalidateLayout();
}

namespace {

// Gathers the text of one theme in one day: each maximal run of it becomes a paragraph of the target
// day, created when the first such run starts.
class ThemeTextCollector {
public:
    ThemeTextCollector(DiaryModel& target, const DayDate& date) : target_(target), date_(date) {}

    // A run ends at a CR or at the first character of another theme, which adds a space in place
    // of the text left out. With "ab" of the theme followed by "x" of another, the paragraph is
    // "ab", a space and CR. A CR with no text gathered before it makes no paragraph.
    void Take(char16_t ch, bool ofTheme) {
        if (ofTheme) {
            runEnded_ = false;
            if (ch == kCR) {
                runEnded_ = true;
                if (!inRun_) return;
            } else {
                accumulator_.push_back(ch);
                inRun_ = true;
            }
        } else {
            if (inRun_ && !runEnded_) accumulator_.push_back(u' ');
            runEnded_ = true;
            if (!inRun_) return;
        }
        // The page is made at the first character of the run, so a day without text of the theme
        // gets none in the target.
        if (targetDay_ < 0) {
            target_.AddPage(date_);
            targetDay_ = target_.FindPageIndex(date_);
        }
        if (runEnded_) FlushParagraph();
    }

private:
    void FlushParagraph() {
        accumulator_.push_back(kCR);
        DiaryRow paragraph;
        paragraph.SetText(std::move(accumulator_));
        // A string that was moved from has unspecified contents, so it is emptied before the next
        // run.
        accumulator_.clear();
        DiaryPage& targetPage = target_.GetPage(targetDay_);
        if (firstRow_) {
            // Drops the empty paragraph that AddPage gave the new day; later paragraphs are added
            // behind the first.
            targetPage.rows.clear();
            firstRow_ = false;
        }
        targetPage.rows.push_back(std::move(paragraph));
        inRun_ = false;
    }

    DiaryModel& target_;
    // A reference, so the date must outlive the collector; ExtractThemeText passes that of the
    // page it is walking.
    const DayDate& date_;
    std::u16string accumulator_;
    bool inRun_ = false;
    bool runEnded_ = false;
    bool firstRow_ = true;
    int targetDay_ = -1;
};

}  // namespace

void DiaryModel::ExtractThemeText(DiaryModel& target, int id, const DayDate& from, const DayDate& to) const {
    for (const DiaryPage& page : pages) {
        if (page.date < from) continue;
        // Days are in date order, so none after this one can be in the range.
        if (to < page.date) break;
        // One collector for each day: a run goes on across the rows of a day but not into the
        // next. Nothing is written out when the collector ends, so the last run relies on the CR
        // that closes the day.
        ThemeTextCollector collector(target, page.date);
        std::u16string scratch;
        for (const DiaryRow& row : page.rows) {
            const std::u16string_view text = row.PeekText(scratch);
            row.ForEachRun([&](int start, int end, int theme) {
                for (int i = start; i < end; ++i) collector.Take(text[static_cast<std::size_t>(i)], theme == id);
            });
        }
    }
    if (target.pages.empty()) target.AddPage(Today());
}

}  // namespace veldrin
