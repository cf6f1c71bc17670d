#include "layout/ViewFormatter.h"

#include "layout/DayHeader.h"

#include "state/TextSelection.h"
#include "model/Log.h"
#include "text/Utf.h"
#include "platform/Desktop.h"
#include "platform/GraphemeBoundaries.h"
#include "platform/ViewWindow.h"

#include <algorithm>
#include <climits>

namespace veldrin {
namespace {

constexpr std::u16string_view kHeaderSample = u"1234567890./";

static_assert(PageColours{}.highlight == ViewFormatter::kHighlightColour);

// The distance from one row's top to the next, cut to a whole pixel: a line height of 13 gives 19,
// one of 14 gives 21.
int LineStepFor(int lineHeight) { return static_cast<int>(lineHeight * 1.5); }

// Characters of the day before the given row, plus column: a position as an offset within its day.
int OffsetOf(const DiaryPage& page, int row, int column) {
    // With rows of 10 and 8 characters, row 1 and column 3 give 13. A row of -1 adds nothing, and
    // a row past the end counts the whole day.
    int offset = 0;
    const int rows = std::min(row, page.RowCount());
    for (int r = 0; r < rows; ++r) offset += page.rows[static_cast<std::size_t>(r)].TextLength();
    return offset + column;
}

// The first row whose cumulative end exceeds offset, with the column of offset in it; -1 when none.
EditorPosition PositionOfOffset(const DiaryPage& page, int day, int offset) {
    // An offset on the border of two rows belongs to the later one: with rows of 10 and 8
    // characters, offset 10 is row 1, column 0, while 18 is past the end and gives row -1.
    int start = 0;
    for (int r = 0; r < page.RowCount(); ++r) {
        const int end = start + page.rows[static_cast<std::size_t>(r)].TextLength();
        if (end > offset) return {day, r, offset - start};
        start = end;
    }
    return {day, -1, 0};
}

// A range end may stand after the day's last character: it then maps to the last row's end.
EditorPosition RangeEndOfOffset(const DiaryPage& page, int day, int offset) {
    EditorPosition position = PositionOfOffset(page, day, offset);
    if (position.row < 0 && page.RowCount() > 0) {
        position.row = page.RowCount() - 1;
        position.column = page.rows.back().TextLength();
    }
    return position;
}

// Shortens a run that starts at column s so that it ends where a highlight begins or ends; true when
// s lies in a highlight.
bool ClipRunToHighlights(const std::vector<ColumnRange>& ranges, int s, int& length) {
    // The ranges must be in order and not overlap, since the first one that ends after s decides.
    // With the range [4, 7) and a run of 10, s = 0 gives length 4 and false; s = 4 with 6 left
    // gives 3 and true; s = 7 finds no range and leaves length alone.
    for (const ColumnRange& range : ranges) {
        if (range.end <= s) continue;
        if (range.start <= s) {
            length = std::min(length, range.end - s);
            return true;
        }
        length = std::min(length, range.start - s);
        return false;
    }
    return false;
}

// A day whose last paragraph lost its end (a range deletion took it, or left rows that were wrapped
// before as the day's last ones) is wrapped again from that paragraph's first row, which gives it its CR.
void ForgetWrapOfUnendedLastParagraph(DiaryPage& page) {
    // DoReformatPage wraps to a width of at least 1, so 0 never matches and the row is taken up
    // again. A day whose last row ends its paragraph is left alone.
    for (auto row = page.rows.rbegin(); row != page.rows.rend() && !row->EndsParagraph(); ++row) row->formattedWidth = 0;
}

// A paragraph is wrapped from its first row: an edit further down may let a word move back up, and
// the same text at the same width must give the same lines whichever row was edited.
void ForgetWrapOfChangedParagraphs(DiaryPage& page, int width) {
    std::size_t first = 0;
    for (std::size_t r = 0; r < page.rows.size(); ++r) {
        if (page.rows[r].formattedWidth != width) {
            for (std::size_t earlier = first; earlier < r; ++earlier) page.rows[earlier].formattedWidth = 0;
            first = r;
        }
        if (page.rows[r].EndsParagraph()) first = r + 1;
    }
}

bool SplitsSurrogatePair(std::u16string_view text, std::size_t cut) {
    return cut > 0 && cut < text.size() && IsHighSurrogate(text[cut - 1]) && IsLowSurrogate(text[cut]);
}

// How long a line is that does not take the rest of its paragraph, given how many of its characters
// fit: it ends after the last space that fits, or where the width ends inside a word longer than the
// line; a text area narrower than one character still takes one.
int LineLength(std::u16string_view piece, int fit) {
    if (fit == 0) return 1;
    if (piece[static_cast<std::size_t>(fit - 1)] == u' ' || piece[static_cast<std::size_t>(fit)] == u' ') return fit;
    for (int p = fit; p > 0; --p) {
        if (piece[static_cast<std::size_t>(p)] == u' ') return p + 1;
    }
    return fit;
}

// A unit that never forms one character with its neighbour (Latin, Greek and Cyrillic letters,
// digits, punctuation): a cut beside it needs no segmenting.
bool NeverJoins(char16_t unit) {
    return unit < 0x300 || (unit >= 0x370 && unit <= 0x482) || (unit >= 0x48A && unit <= 0x52F);
}

// The first window measured for a paragraph's first line, and what a following line's window adds
// to the length of the line before it.
constexpr int kFirstLineWindow = 64;
constexpr int kWindowSlack = 8;

// Takes the drawing of one header or row as a fingerprint instead of pixels: two drawings with the
// same fingerprint put the same pixels on the picture. Measuring goes to the real surface.
class SignatureSurface final : public Surface {
public:
    explicit SignatureSurface(Surface& real) : real_(real) {}

    void Reset() { hash_ = kOffsetBasis; }
    std::uint64_t Signature() const { return hash_; }

    int DpiX() const override { return real_.DpiX(); }
    int DpiY() const override { return real_.DpiY(); }
    std::unique_ptr<SurfaceFont> CreateFont(const FontSpec& fontSpec) override { return real_.CreateFont(fontSpec); }
    void SelectFont(const SurfaceFont& font) override {
        font_ = &font;
        real_.SelectFont(font);
    }
    bool GetTextMetrics(TextMetrics& metrics) override { return real_.GetTextMetrics(metrics); }
    bool MeasureText(std::u16string_view text, int maxWidth, int& fit, int* extents, TextSize& size) override {
        return real_.MeasureText(text, maxWidth, fit, extents, size);
    }
    void SetTextColour(ColorRef colour) override { textColour_ = colour; }
    void SetBackgroundColour(ColorRef colour) override { backgroundColour_ = colour; }
    void TextOut(int x, int y, std::u16string_view text) override {
        Mix(1, x, y, textColour_, backgroundColour_);
        Mix(reinterpret_cast<std::uintptr_t>(font_));
        Mix(text.size());
        for (const char16_t unit : text) Mix(unit);
    }
    void FillRect(const Rect& rect, ColorRef colour) override { Mix(2, rect.left, rect.top, rect.right, rect.bottom, colour); }
    void DrawWavyLine(const Rect& area, ColorRef colour) override {
        Mix(3, area.left, area.top, area.right, area.bottom, colour);
    }

private:
    static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ULL;
    static constexpr std::uint64_t kPrime = 1099511628211ULL;

    template <typename... Values>
    void Mix(Values... values) {
        for (const std::uint64_t value : {static_cast<std::uint64_t>(values)...}) hash_ = (hash_ ^ value) * kPrime;
    }

    Surface& real_;
    std::uint64_t hash_ = kOffsetBasis;
    const SurfaceFont* font_ = nullptr;
    ColorRef textColour_ = 0;
    ColorRef backgroundColour_ = 0;
};

bool Overlaps(int top, int bottom, int otherTop, int otherBottom) { return top < otherBottom && otherTop < bottom; }

}  // namespace

ViewFormatter::ViewFormatter(const Rect& clientRect, Surface& target, bool screen, DiaryViewContext& context,
                             bool themeColours, const Desktop* desktop)
    : clientRect_(clientRect),
      surface_(target),
      target_(&target),
      context_(context),
      screen_(screen),
      themeColours_(themeColours),
      desktop_(desktop) {
    LogDebug("ViewFormatter::ViewFormatter: width=$0", clientRect.Width());
}

ViewFormatter::~ViewFormatter() = default;

// ---------------------------------------------------------------- fonts and geometry

std::unique_ptr<SurfaceFont> ViewFormatter::CreateTextFont() {
    // Zoom is a percentage: 100 gives exactly kTextTenthsAt100, 200 twice that.
    const int tenths = static_cast<int>(context_.state->zoom / 100.0 * kTextTenthsAt100);
    return target_->CreateFont(FontSpec{u"Arial", tenths, 400});
}

std::unique_ptr<SurfaceFont> ViewFormatter::CreateHeaderFont() {
    const int tenths = static_cast<int>(context_.state->zoom / 100.0 * kHeaderTenthsAt100);
    return target_->CreateFont(FontSpec{u"Arial", tenths, 700});
}

// A formatter lives for one size and zoom: its two fonts are made once and kept.
const SurfaceFont& ViewFormatter::TextFont() {
    if (!textFont_) textFont_ = CreateTextFont();
    return *textFont_;
}

const SurfaceFont& ViewFormatter::HeaderFont() {
    if (!headerFont_) headerFont_ = CreateHeaderFont();
    return *headerFont_;
}

// On screen the right side gives up a margin as wide as the left one plus the scroll bar; on paper
// it stays at the edge of clientRect_. The resulting width is the one rows are wrapped to.
Rect ViewFormatter::CalculateTextRect() const {
    Rect text = clientRect_;
    text.left += PointsToPixels(kLeftMarginPoints, target_->DpiX());
    text.top += PointsToPixels(kTopMarginPoints, target_->DpiY());
    if (screen_) {
        const int scrollBar = desktop_ ? desktop_->ScrollBarExtent() : 0;
        text.right -= PointsToPixels(kLeftMarginPoints, target_->DpiX()) + scrollBar;
    }
    LogDebug("ViewFormatter::CalculateTextRect: textRect left=$0, top=$1, right=$2, bottom=$3", text.left, text.top,
             text.right, text.bottom);
    return text;
}

Rect ViewFormatter::CalculateMarginRect() const {
    Rect margin = CalculateTextRect();
    margin.left = clientRect_.left + PointsToPixels(kMarginRectLeftPoints, target_->DpiX());
    return margin;
}

// Stores the line height in the shared state, where GetLineStep and FindTopForCaret read it, so
// DoRecalcView calls this before it asks for the step.
void ViewFormatter::CalcLineHeight() {
    target_->SelectFont(TextFont());
    TextMetrics metrics;
    if (target_->GetTextMetrics(metrics)) {
        context_.state->lineHeight = metrics.height + metrics.externalLeading;
    } else {
        LogError("GetTextMetrics failed: $0 ", 0);
        context_.state->lineHeight = kFallbackLineHeight;
    }
}

// Measured once; a negative headerHeight_ means not yet known. This leaves the header font
// selected, so code that measures rows afterwards selects the text font itself.
int ViewFormatter::GetHeaderHeight() {
    if (headerHeight_ >= 0) return headerHeight_;
    target_->SelectFont(HeaderFont());
    int extents[kHeaderSample.size()];
    int fit = 0;
    TextSize size;
    target_->MeasureText(kHeaderSample, CalculateMarginRect().Width(), fit, extents, size);
    headerHeight_ = static_cast<int>(size.cy * 1.2);
    return headerHeight_;
}

int ViewFormatter::GetLineStep() const { return LineStepFor(context_.state->lineHeight); }

bool ViewFormatter::MeasureText(std::u16string_view text, int maxWidth, int& fit, int* extents, TextSize& size) {
    return target_->MeasureText(text, maxWidth, fit, extents, size);
}

// ---------------------------------------------------------------- offsets

int ViewFormatter::GetTopOffset() const {
    const EditorState& state = *context_.state;
    // -1 says that the view begins with the day's header. Offset 0 is the first row without the
    // header above it, and SetTopFromOffset keeps the two apart.
    if (state.viewTop.row < 0) return -1;
    return OffsetOf(context_.model->GetPage(state.viewTop.day), state.viewTop.row, 0);
}

void ViewFormatter::SetTopFromOffset(int offset) {
    EditorState& state = *context_.state;
    if (offset == -1) {
        state.viewTop.row = -1;
        return;
    }
    const EditorPosition found = PositionOfOffset(context_.model->GetPage(state.viewTop.day), state.viewTop.day, offset);
    if (found.row >= 0) state.viewTop.row = found.row;
}

int ViewFormatter::GetCaretOffset() const {
    const EditorState& state = *context_.state;
    const DiaryPage& page = context_.model->GetPage(state.caret.day);
    if (state.caret.row >= page.RowCount()) return page.TextLength();
    return OffsetOf(page, state.caret.row, state.caret.column);
}

// The day must have at least one row, as an offset past the end is answered from the last one. The
// column never goes beyond the row's EndColumn.
void ViewFormatter::SetCaretFromOffset(int offset) {
    EditorState& state = *context_.state;
    const DiaryPage& page = context_.model->GetPage(state.caret.day);
    EditorPosition found = PositionOfOffset(page, state.caret.day, offset);
    if (found.row < 0) {  // past the day's end: its last caret position
        found.row = page.RowCount() - 1;
        found.column = page.rows.back().EndColumn();
    }
    found.column = std::min(found.column, page.rows[static_cast<std::size_t>(found.row)].EndColumn());
    state.caret = found;
}

// ---------------------------------------------------------------- wrapping

void ViewFormatter::DoReformatPage(int day) {
    if (day < 0 || day >= context_.model->PageCount()) return;
    const int width = std::max(1, CalculateTextRect().Width());
    DiaryPage& page = context_.model->GetPage(day);
    if (width == page.formattedWidth) return;
    LogDebug("ViewFormatter::DoReformatPage: page=$0, width=$1 formattedWidth=$2", day, width, page.formattedWidth);

    EditorState& state = *context_.state;
    const bool topHere = state.viewTop.day == day;
    const bool caretHere = state.caret.day == day;
    const bool selectionStartHere = state.selectionActive && state.selectionStart.day == day;
    const bool selectionEndHere = state.selectionActive && state.selectionEnd.day == day;
    const int topOffset = topHere ? GetTopOffset() : 0;
    const int caretOffset = caretHere ? GetCaretOffset() : 0;
    const int selectionStartOffset =
        selectionStartHere ? OffsetOf(page, state.selectionStart.row, state.selectionStart.column) : 0;
    const int selectionEndOffset =
        selectionEndHere ? OffsetOf(page, state.selectionEnd.row, state.selectionEnd.column) : 0;

    target_->SelectFont(TextFont());
    const bool asSaved = page.IsAsSaved();  // new rows, the same text: still what the file holds
    ForgetWrapOfUnendedLastParagraph(page);
    ForgetWrapOfChangedParagraphs(page, width);
    std::vector<DiaryRow> rows;
    rows.reserve(page.rows.size());
    DiaryRow accumulator;
    bool merging = false;
    for (DiaryRow& row : page.rows) {
        if (!merging && row.formattedWidth == width) {
            rows.push_back(std::move(row));
            continue;
        }
        merging = true;
        // Only the row just added can hold the paragraph's end: searching the whole accumulator after
        // every row would make re-wrapping a long paragraph quadratic.
        const std::size_t merged = accumulator.Text().size();
        const auto crInRow = row.Text().rfind(kCR);
        accumulator.AppendRow(row);
        spareRows_.push_back(std::move(row));
        if (crInRow == std::u16string::npos) continue;
        if (merged + crInRow > 0) {
            WrapParagraph(width, accumulator, rows);
        } else {
            const int extents[] = {0};
            accumulator.SetExtents(extents, 1);
            accumulator.formattedWidth = width;
            rows.push_back(std::move(accumulator));
        }
        accumulator.Clear();
        merging = false;
    }
    if (accumulator.TextLength() > 0) {
        accumulator.AppendText(std::u16string_view(&kCR, 1));
        WrapParagraph(width, accumulator, rows);
    }
    page.rows.swap(rows);
    page.formattedWidth = width;
    if (asSaved) page.RememberAsSaved();
    spareRows_.clear();
    NoteMeasured(day);

    if (topHere) SetTopFromOffset(topOffset);
    if (caretHere) SetCaretFromOffset(caretOffset);
    if (selectionStartHere) state.selectionStart = RangeEndOfOffset(page, day, selectionStartOffset);
    if (selectionEndHere) state.selectionEnd = RangeEndOfOffset(page, day, selectionEndOffset);
}

// Each line is measured from its own first character, as it is drawn: its breaks depend on its own
// text only, never on where the measuring began. The window measured is a little longer than the line
// before; a line that fills it is measured again in one twice as long, so a paragraph costs linear
// measuring.
void ViewFormatter::WrapParagraph(int width, const DiaryRow& paragraph, std::vector<DiaryRow>& output) {
    const std::u16string_view text = paragraph.Text();
    const int n = static_cast<int>(text.size());
    int window = kFirstLineWindow;
    for (int start = 0; start < n;) {
        int fit = 0;
        int measured = 0;
        if (!MeasureLine(text, start, width, window, fit, measured)) {
            LogError("GetTextExtentExPoint failed: $0 ", 0);
            // Nothing is lost: the rest of the paragraph stays in its day as one unwrapped line.
            DiaryRow line = paragraph.Slice(start, -1);
            line.formattedWidth = width;
            output.push_back(std::move(line));
            return;
        }
        const int remaining = n - start;
        if (fit < remaining) {
            const std::u16string_view piece = text.substr(static_cast<std::size_t>(start));
            fit = CutBetweenCharacters(piece.substr(0, static_cast<std::size_t>(measured)), LineLength(piece, fit));
        }
        DiaryRow line;
        if (!spareRows_.empty()) {
            line = std::move(spareRows_.back());
            spareRows_.pop_back();
        }
        line.AssignSlice(paragraph, start, fit);
        line.SetExtents(extentsBuffer_.data(), fit);
        line.formattedWidth = width;
        output.push_back(std::move(line));
        start += fit;
        window = fit + fit / 2 + kWindowSlack;
    }
}

// Measures text from start in a window of about window units (never ending inside a surrogate pair),
// growing it until the characters that fit into width end before the window does, or the window
// reaches the paragraph's end. The window's extents are left in extentsBuffer_.
bool ViewFormatter::MeasureLine(std::u16string_view text, int start, int width, int window, int& fit, int& length) {
    const int remaining = static_cast<int>(text.size()) - start;
    for (;;) {
        length = std::min(remaining, std::max(window, 1));
        if (length < remaining && IsHighSurrogate(text[static_cast<std::size_t>(start + length - 1)])) ++length;
        extentsBuffer_.resize(static_cast<std::size_t>(length));
        TextSize size;
        if (!MeasureText(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)), width, fit,
                         extentsBuffer_.data(), size))
            return false;
        if (fit < length || length == remaining) return true;
        window = 2 * length;
    }
}

// A line ends between two characters a reader sees: a cut inside a letter with its accents, a flag or
// a joined emoji moves back to its start or, when the line holds nothing else, behind it. line is the
// measured part of the rest of the paragraph, which starts with a character.
int ViewFormatter::CutBetweenCharacters(std::u16string_view line, int cut) const {
    const auto at = static_cast<std::size_t>(cut);
    if (cut <= 0 || at >= line.size() || (NeverJoins(line[at - 1]) && NeverJoins(line[at]))) return cut;
    const GraphemeBoundaries* graphemes = context_.graphemes;
    if (graphemes == nullptr) return SplitsSurrogatePair(line, at) ? (cut > 1 ? cut - 1 : cut + 1) : cut;
    if (graphemes->IsBoundary(line, cut)) return cut;
    const int before = graphemes->Previous(line, cut);
    return before > 0 ? before : graphemes->Next(line, cut);
}

// ---------------------------------------------------------------- laying out

void ViewFormatter::ClampViewTop() {
    DiaryModel& model = *context_.model;
    EditorPosition& top = context_.state->viewTop;
    if (model.PageCount() == 0) return;
    if (top.day < 0) top = {0, -1, 0};
    if (top.day > model.LastDay()) top = {model.LastDay(), model.GetPage(model.LastDay()).RowCount() - 1, 0};
    top.row = std::min(top.row, model.GetPage(top.day).RowCount() - 1);
    top.column = 0;
}

void ViewFormatter::PrepareBackground() {
    target_->SetBackgroundColour(colours_.page);
    if (screen_) target_->FillRect(clientRect_, colours_.page);
}

void ViewFormatter::DoRecalcView() {
    LogDebug("ViewFormatter::DoRecalcView");
    CalcLineHeight();
    const Rect text = CalculateTextRect();
    Rect headerArea = CalculateMarginRect();
    headerArea.left = text.left;
    int y = text.top;
    const int headerHeight = GetHeaderHeight();
    const int step = GetLineStep();

    EditorState& state = *context_.state;
    ClampViewTop();
    if (highlights_) highlights_->BeginLayout();
    if (underlines_ && screen_) underlines_->BeginLayout();
    state.lastVisible = state.viewTop;
    lastLaidOut_ = state.viewTop;
    layout_.clear();
    bool done = false;
    int day = state.viewTop.day;
    for (; day < context_.model->PageCount() && !done; ++day) LayOutDay(day, text, headerHeight, step, y, done);
    DrawLayout(text, headerArea, step);
    ReleaseExtentsOutside(state.viewTop.day, day - 1);

    state.firstVisible = state.viewTop;
    state.firstVisible.row = std::max(state.firstVisible.row, 0);
    state.lastVisible.row = std::max(state.lastVisible.row, 0);
}

// Places the day's header and rows from y on; what lies above the bottom is noted for drawing.
void ViewFormatter::LayOutDay(int day, const Rect& text, int headerHeight, int step, int& y, bool& done) {
    EditorState& state = *context_.state;
    DoReformatPage(day);
    DiaryPage& page = context_.model->GetPage(day);
    const bool firstDay = day == state.viewTop.day;
    if (!firstDay || state.viewTop.row < 0) {
        // A header below the bottom gets no band but still takes its height up to the caret's day,
        // so that the rows after it get the right tops.
        if (y < text.bottom) {
            layout_.push_back({y, y + headerHeight, day, -1});
            y += headerHeight;
        } else if (day <= state.caret.day) {
            y += headerHeight;
        }
    }
    int k = firstDay ? std::max(0, state.viewTop.row) : 0;
    for (; k < page.RowCount(); ++k) {
        DiaryRow& row = page.rows[static_cast<std::size_t>(k)];
        // Rows below the bottom get a top but no band, up to and including the caret's row. With a
        // step of 20, a bottom of 100, row 0 at 0 and the caret on row 9, rows 0 to 4 get bands,
        // rows 5 to 9 only tops, and row 10 ends the loop.
        if (y < text.bottom) {
            layout_.push_back({y, y + step, day, k});
        } else {
            const bool afterCaret = !(day == state.caret.day && k <= state.caret.row) && day >= state.caret.day;
            if (afterCaret) break;
        }
        EnsureExtents(row);
        row.top = y;
        y += step;
    }
    // DoReformatPage returns early for a day already wrapped, yet EnsureExtents may just have
    // measured its rows, so the day is noted here as well.
    NoteMeasured(day);
    // One step stays blank after each day. The layout is done once it has passed both the bottom
    // and the caret, k being the first row not placed.
    y += step;
    if (y > text.bottom && (state.caret.day < day || (state.caret.day == day && state.caret.row < k))) done = true;
}

// ---------------------------------------------------------------- extents of laid-out rows

// A row wrapped before but measured no more (its day left the layout meanwhile) is measured again
// once it is placed: the caret and the mouse find characters by its extents.
void ViewFormatter::EnsureExtents(DiaryRow& row) {
    const int n = row.TextLength();
    if (row.HasExtents() || n == 0) return;
    target_->SelectFont(TextFont());
    extentsBuffer_.resize(static_cast<std::size_t>(n));
    int fit = 0;
    TextSize size;
    if (MeasureText(row.Text(), INT_MAX, fit, extentsBuffer_.data(), size)) row.SetExtents(extentsBuffer_.data(), n);
}

void ViewFormatter::NoteMeasured(int day) {
    if (std::find(measuredDays_.begin(), measuredDays_.end(), day) == measuredDays_.end()) measuredDays_.push_back(day);
}

// Extents are four bytes a character: a day that has left the layout gives them back.
void ViewFormatter::ReleaseExtentsOutside(int firstDay, int lastDay) {
    DiaryModel& model = *context_.model;
    // A day number that the model no longer has is only struck off the list, as there are no rows
    // to release.
    std::erase_if(measuredDays_, [&](int day) {
        if (day >= firstDay && day <= lastDay) return false;
        if (day >= 0 && day < model.PageCount())
            for (DiaryRow& row : model.GetPage(day).rows) row.ReleaseExtents();
        return true;
    });
}

// ---------------------------------------------------------------- drawing the layout

void ViewFormatter::DrawBand(const Band& band, const Rect& text, const Rect& headerArea, int step) {
    DiaryPage& page = context_.model->GetPage(band.day);
    if (band.row < 0) DrawDayHeader(page.date, headerArea, HeaderFont(), band.day, band.top);
    else DrawRow(page.rows[static_cast<std::size_t>(band.row)], text, TextFont(), band.day, band.row, band.top, step);
}

// Paper is drawn whole. The screen picture stays from one layout to the next: only the strips whose
// drawing differs from what the picture shows are drawn again, so that a keystroke costs the line it
// changes rather than the whole view.
void ViewFormatter::DrawLayout(const Rect& text, const Rect& headerArea, int step) {
    if (!screen_) {
        PrepareBackground();
        for (const Band& band : layout_) DrawBand(band, text, headerArea, step);
        return;
    }
    SignBands(text, headerArea, step);
    // Drawing marks the last visible header or row as it goes: a partial redraw must not leave its own.
    EditorState& state = *context_.state;
    const EditorPosition lastVisible = state.lastVisible;
    const EditorPosition lastLaidOut = lastLaidOut_;
    if (pictureDrawn_) {
        RedrawChangedBands(text, headerArea, step);
    } else {
        PrepareBackground();
        for (const Band& band : layout_) DrawBand(band, text, headerArea, step);
        AddChangedArea(clientRect_.top, clientRect_.bottom);
        pictureDrawn_ = true;
    }
    state.lastVisible = lastVisible;
    lastLaidOut_ = lastLaidOut;
    // drawn_ now describes the picture, fingerprints included, and the next layout is compared
    // with it.
    drawn_ = layout_;
}

// Every band is drawn into a fingerprint, which also marks the last visible position as drawing does.
void ViewFormatter::SignBands(const Rect& text, const Rect& headerArea, int step) {
    // This surface is local, so target_ must point back to the real one before the method returns.
    SignatureSurface signatures(surface_);
    target_ = &signatures;
    for (Band& band : layout_) {
        signatures.Reset();
        DrawBand(band, text, headerArea, step);
        band.signature = signatures.Signature();
    }
    target_ = &surface_;
}

void ViewFormatter::RedrawChangedBands(const Rect& text, const Rect& headerArea, int step) {
    // Strips to clear: bands drawn otherwise than the picture shows them, and bands that are gone.
    struct Strip {
        int top;
        int bottom;
    };
    std::vector<Strip> strips;
    auto sameBand = [](const Band& a, const Band& b) {
        return a.top == b.top && a.bottom == b.bottom && a.signature == b.signature;
    };
    auto collect = [&](const std::vector<Band>& bands, const std::vector<Band>& others) {
        std::size_t o = 0;
        for (const Band& band : bands) {
            while (o < others.size() && others[o].top < band.top) ++o;
            if (o < others.size() && sameBand(band, others[o])) continue;
            strips.push_back({band.top, band.bottom});
        }
    };
    collect(layout_, drawn_);
    collect(drawn_, layout_);
    std::sort(strips.begin(), strips.end(), [](const Strip& a, const Strip& b) { return a.top < b.top; });

    std::size_t i = 0;
    while (i < strips.size()) {
        Strip strip = strips[i++];
        while (i < strips.size() && strips[i].top <= strip.bottom) strip.bottom = std::max(strip.bottom, strips[i++].bottom);
        // A glyph may reach a little beyond its own strip: the bands around one are drawn again too,
        // clipped to it, in the order a whole drawing takes.
        const Rect area{clientRect_.left, strip.top, clientRect_.right, strip.bottom};
        target_->ClipTo(area);
        target_->FillRect(area, colours_.page);
        std::size_t first = 0;
        while (first < layout_.size() && layout_[first].bottom <= strip.top) ++first;
        std::size_t last = first;
        while (last < layout_.size() && Overlaps(layout_[last].top, layout_[last].bottom, strip.top, strip.bottom)) ++last;
        if (first > 0) --first;
        if (last < layout_.size()) ++last;
        for (std::size_t b = first; b < last; ++b) DrawBand(layout_[b], text, headerArea, step);
        target_->ClearClip();
        AddChangedArea(strip.top, strip.bottom);
    }
}

void ViewFormatter::DaysPrepended(int count) {
    lastLaidOut_.day += count;
    for (Band& band : layout_) band.day += count;
    for (Band& band : drawn_) band.day += count;
    for (int& day : measuredDays_) day += count;
}

// Keeps one bounding rectangle, not a list: strips at 0 to 20 and 100 to 120 make 0 to 120. A
// height of 0 means that nothing has changed.
void ViewFormatter::AddChangedArea(int top, int bottom) {
    top = std::max(top, clientRect_.top);
    bottom = std::min(bottom, clientRect_.bottom);
    if (top >= bottom) return;
    if (changedArea_.Height() <= 0) {
        changedArea_ = {clientRect_.left, top, clientRect_.right, bottom};
        return;
    }
    changedArea_.top = std::min(changedArea_.top, top);
    changedArea_.bottom = std::max(changedArea_.bottom, bottom);
}

// Relies on the row tops stored by the last DoRecalcView. A caret before the last visible row, or
// on a row that does not exist, leaves the view's top as it is.
EditorPosition ViewFormatter::FindTopForCaret() const {
    const EditorState& state = *context_.state;
    const DiaryModel& model = *context_.model;
    EditorPosition result = state.viewTop;
    if (RowBefore(state.caret.day, state.caret.row, state.lastVisible.day, state.lastVisible.row)) return result;
    if (state.caret.day >= model.PageCount() || state.caret.row >= model.GetPage(state.caret.day).RowCount())
        return result;
    const Rect text = CalculateTextRect();
    const int caretTop = model.GetRow(state.caret.day, state.caret.row).top;
    const int limit = text.bottom - LineStepFor(state.lineHeight);
    if (caretTop <= limit) return result;
    // A top row standing at target would bring the caret's row exactly to limit; the first row
    // below target is taken. With a text area from 10 to 220, a step of 21 and rows from 10 on,
    // limit is 199. A caret row at 241 gives target 52, so the row at 73 becomes the top and the
    // caret's row moves to 178.
    const int target = caretTop + text.top - limit;
    for (int day = state.viewTop.day; day <= state.caret.day; ++day) {
        const DiaryPage& page = model.GetPage(day);
        const int first = day == state.viewTop.day ? std::max(0, state.viewTop.row) : 0;
        const int last = day == state.caret.day ? state.caret.row : page.RowCount() - 1;
        for (int r = first; r <= last; ++r)
            if (page.rows[static_cast<std::size_t>(r)].top > target) return {day, r, 0};
    }
    return result;
}

bool ViewFormatter::IsViewAboveBottom() const {
    const EditorState& state = *context_.state;
    const DiaryModel& model = *context_.model;
    const EditorPosition& last = state.lastVisible;
    // A header cut by the bottom edge ends the view: there is no room below it.
    if (lastLaidOut_.row < 0) return false;
    if (last.row < 0 || last.day >= model.PageCount() || last.row >= model.GetPage(last.day).RowCount()) return false;
    // Room is left when more than three line heights lie below the last row's top. With a line
    // height of 14 and a bottom of 220, a row at 177 passes, as 219 is less than 220, and one at
    // 178 does not.
    return CalculateTextRect().bottom > model.GetRow(last.day, last.row).top + 3.0 * state.lineHeight;
}

// ---------------------------------------------------------------- painting

std::u16string ViewFormatter::HeaderText(const DayDate& date) const { return DayHeaderText(date, desktop_); }

void ViewFormatter::DrawDayHeader(const DayDate& date, const Rect& headerArea, const SurfaceFont& headerFont, int day,
                                  int y) {
    target_->SetTextColour(colours_.text);
    target_->SetBackgroundColour(colours_.page);
    target_->SelectFont(headerFont);
    target_->TextOut(headerArea.left, y, HeaderText(date));
    if (y < headerArea.bottom) {
        context_.state->lastVisible = {day, -1, 0};
        lastLaidOut_ = {day, -1, 0};
    }
}

void ViewFormatter::DrawRow(DiaryRow& row, const Rect& textRect, const SurfaceFont& textFont, int day, int rowIndex,
                            int y, int lineStep) {
    EditorState& state = *context_.state;
    const DiaryModel& model = *context_.model;
    const std::u16string_view display = std::u16string_view(row.Text()).substr(0, static_cast<std::size_t>(row.GetLength()));
    const int n = static_cast<int>(display.size());
    const int x0 = textRect.left;
    const int x1 = textRect.right;
    const bool inSelectionRows = state.selectionActive && state.selectionStart != state.selectionEnd &&
                                 TextSelection::RowInSelection(state, day, rowIndex);
    auto paletteColour = [&](int index) {
        const int theme = index < row.TextLength() ? row.KeyIdAt(index) : 0;
        return colours_.Theme(model.ThemeColourIndex(theme));
    };
    auto extentAt = [&](int index) { return row.ExtentAt(index); };

    highlightRanges_.clear();
    if (highlights_ && n > 0) highlights_->RangesInRow(model, day, rowIndex, highlightRanges_);
    target_->SelectFont(textFont);
    if (n == 0) {
        if (inSelectionRows) target_->FillRect({x0, y, x0 + kSelectedEmptyLineMarker, y + lineStep}, colours_.selectedBackground);
        else if (themeColours_) target_->FillRect({x0, y, x1, y + lineStep}, paletteColour(0));
    } else {
        for (int s = 0; s < n;) {
            int length = std::min(row.GetRunLength(s), n - s);
            const ColorRef colour = paletteColour(s);
            target_->SetTextColour(colours_.text);
            target_->SetBackgroundColour(themeColours_ ? colour : colours_.page);
            bool selected = false;
            if (inSelectionRows) {
                const EditorPosition at(day, rowIndex, s);
                length = TextSelection::RunLength(state, at, length);
                selected = TextSelection::Contains(state, at);
                if (selected) {
                    target_->SetTextColour(colours_.selectedText);
                    target_->SetBackgroundColour(colours_.selectedBackground);
                }
            }
            if (!selected && ClipRunToHighlights(highlightRanges_, s, length))
                target_->SetBackgroundColour(colours_.highlight);
            if (themeColours_ && s + length >= n) target_->FillRect({x0 + extentAt(s), y, x1, y + lineStep}, colour);
            target_->TextOut(x0 + extentAt(s), y, display.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(length)));
            s += length;
        }
        DrawUnderlines(row, x0, day, rowIndex, y);
    }
    if (y + lineStep < textRect.bottom) {
        state.lastVisible = {day, rowIndex, 0};
        lastLaidOut_ = {day, rowIndex, 0};
    }
}

// Over the row's text, after all of it: a run drawn later would cover the line with its cell.
void ViewFormatter::DrawUnderlines(const DiaryRow& row, int x0, int day, int rowIndex, int y) {
    if (!underlines_ || !screen_) return;
    underlineRanges_.clear();
    underlines_->RangesInRow(*context_.model, day, rowIndex, underlineRanges_);
    if (underlineRanges_.empty()) return;
    const int height = std::max(2, MulDiv(kUnderlineHeightAt96, target_->DpiY(), 96));
    const int top = y + context_.state->lineHeight - height / 2;
    for (const ColumnRange& range : underlineRanges_)
        target_->DrawWavyLine({x0 + row.ExtentAt(range.start), top, x0 + row.ExtentAt(range.end), top + height},
                              kUnderlineColour);
}

// Repaints only what changed since the last call, because TakeChangedArea empties the area as it
// hands it over.
void ViewFormatter::DoPaint(ViewWindow& window) {
    LogDebug("ViewFormatter::DoPaint");
    window.RepaintPart(TakeChangedArea());
}

std::vector<ViewFormatter::PlacedLine> ViewFormatter::PlacedLines() const {
    std::vector<PlacedLine> lines;
    lines.reserve(layout_.size());
    for (const Band& band : layout_) lines.push_back({band.top, band.bottom, band.day, band.row});
    return lines;
}

std::vector<int> ViewFormatter::HeaderExtents(const DayDate& date) {
    const std::u16string text = HeaderText(date);
    std::vector<int> extents(text.size() + 1, 0);
    if (text.empty()) return extents;
    target_->SelectFont(HeaderFont());
    int fit = 0;
    TextSize size;
    if (!target_->MeasureText(text, INT_MAX, fit, extents.data() + 1, size)) std::fill(extents.begin(), extents.end(), 0);
    return extents;
}

Rect ViewFormatter::TakeChangedArea() {
    const Rect area = changedArea_;
    changedArea_ = {};
    return area;
}

}  // namespace veldrin
