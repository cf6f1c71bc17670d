// What a laid-out line draws on the fixed-width surface: runs on their theme colours, the selection,
// the marker of a selected empty line, and nothing coloured when theme colours are off.
#include "LayoutFixture.h"
#include "layout/RowHighlights.h"

namespace veldrin::test {
namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;

class Paint : public LayoutFixture {
protected:
    // Day 1: "aabbcc" on themes 0, 1, 2 and an empty paragraph of theme 1; text area 200 wide.
    void SetUp() override {
        // Each list holds one theme id per character, the closing CR included, so "aabbcc\r" needs
        // seven. Both paragraphs fit on one line at 200, so rows 0 and 1 are still rows 0 and 1
        // once laid out, and the tests can name positions by them.
        AddDay(1, {ThemedRow("aabbcc\r", {0, 0, 1, 1, 2, 2, 2}), Row("\r", 1)});
        State().viewTop = {0, 0, 0};
    }

    // Keeps the calls of the first text line in drawing order, so a test can check how the line
    // was cut into pieces as well as what each piece shows.
    std::vector<FakeSurface::TextOutCall> RowTexts() {
        std::vector<FakeSurface::TextOutCall> calls;
        for (const auto& call : surface.textOuts)
            if (call.y == kTextTop) calls.push_back(call);
        return calls;
    }

    // Only the top edge is compared: a taller fill that starts higher is left out even if it
    // covers the line.
    std::vector<FakeSurface::FillRectCall> FillsAt(int y) {
        std::vector<FakeSurface::FillRectCall> fills;
        for (const auto& fill : surface.fillRects)
            if (fill.rect.top == y) fills.push_back(fill);
        return fills;
    }

    // Comparing a whole TextOutCall compares the font too, so these expectations also pin the
    // regular weight of 400; a header has 700.
    const FontSpec kTextFont{u"Arial", 100, 400};
};

TEST_F(Paint, RunsShowOnTheirThemeColoursAndOnlyTheLastFillsTheLine) {
    Format(200).DoRecalcView();
    const auto texts = RowTexts();
    ASSERT_EQ(texts.size(), 3u);
    // Characters are 10 wide and the text starts at x = 20, so the runs start at 20, 40 and 60.
    // The closing CR belongs to the last run but is not part of the text drawn.
    EXPECT_EQ(texts[0], (FakeSurface::TextOutCall{20, kTextTop, u"aa", kBlack, kThemeColours[0], kTextFont}));
    EXPECT_EQ(texts[1], (FakeSurface::TextOutCall{40, kTextTop, u"bb", kBlack, kThemeColours[1], kTextFont}));
    EXPECT_EQ(texts[2], (FakeSurface::TextOutCall{60, kTextTop, u"cc", kBlack, kThemeColours[2], kTextFont}));
    // The one fill starts where the last run starts, at 60 and not behind its text at 80, and ends
    // at 20 + 200 = 220. The first two runs get their colour from the text background alone.
    EXPECT_EQ(FillsAt(kTextTop),
              (std::vector<FakeSurface::FillRectCall>{{{60, kTextTop, 220, kTextTop + kStep}, kThemeColours[2]}}));
    // The empty paragraph of theme 1 fills its whole line.
    EXPECT_EQ(FillsAt(kTextTop + kStep), (std::vector<FakeSurface::FillRectCall>{
                                             {{20, kTextTop + kStep, 220, kTextTop + 2 * kStep}, kThemeColours[1]}}));
}

TEST_F(Paint, SelectedTextIsWhiteOnBlack) {
    State().selectionActive = true;
    State().selectionStart = {0, 0, 1};
    // Column 0 of the next row is just past the first paragraph's CR, so the selection takes in
    // the rest of line one and nothing of the empty line.
    State().selectionEnd = {0, 1, 0};
    Format(200).DoRecalcView();
    const auto texts = RowTexts();
    // The selection cuts the first run at column 1, which makes four pieces of three runs. "bb"
    // and "cc" stay separate calls although they now share their colours.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, u"a");
    EXPECT_EQ(texts[0].backgroundColour, kThemeColours[0]);
    EXPECT_EQ(texts[1], (FakeSurface::TextOutCall{30, kTextTop, u"a", kWhite, kBlack, kTextFont}));
    EXPECT_EQ(texts[2], (FakeSurface::TextOutCall{40, kTextTop, u"bb", kWhite, kBlack, kTextFont}));
    EXPECT_EQ(texts[3], (FakeSurface::TextOutCall{60, kTextTop, u"cc", kWhite, kBlack, kTextFont}));
    // The last run's colour still reaches the right edge behind the selected cells.
    EXPECT_EQ(FillsAt(kTextTop).front().colour, kThemeColours[2]);
}

TEST_F(Paint, SelectedEmptyLineShowsTheMarker) {
    State().selectionActive = true;
    // Column 6 is in front of the first paragraph's CR, and column 1 of row 1 is behind the empty
    // paragraph's own CR. That second CR has to be inside the selection for the marker to show.
    State().selectionStart = {0, 0, 6};
    State().selectionEnd = {0, 1, 1};
    Format(200).DoRecalcView();
    // The marker is 15 wide, from 20 to 35, and is the only fill at this height: the line's theme
    // 1 fill is not drawn as well.
    EXPECT_EQ(FillsAt(kTextTop + kStep), (std::vector<FakeSurface::FillRectCall>{
                                             {{20, kTextTop + kStep, 35, kTextTop + 2 * kStep}, kBlack}}));
}

TEST_F(Paint, NoThemeColoursWhenTheyAreOff) {
    // The rectangle is 220 wide, the 20 in front of the text plus the text area of 200, so the
    // lines break as they do with Format(200).
    context.formatter = std::make_unique<ViewFormatter>(Rect{0, 0, 220, 400}, surface, false, context, false);
    context.formatter->DoRecalcView();
    for (const auto& call : surface.textOuts) EXPECT_EQ(call.backgroundColour, kWhite) << Utf16ToUtf8(call.text);
    // Even the empty paragraph of theme 1, which has no text to carry a colour, must leave no
    // fill.
    EXPECT_TRUE(surface.fillRects.empty());
}

TEST_F(Paint, ScreenBackgroundIsClearedWhite) {
    context.formatter = std::make_unique<ViewFormatter>(Rect{0, 0, 220, 400}, surface, true, context, true);
    context.formatter->DoRecalcView();
    ASSERT_FALSE(surface.fillRects.empty());
    // The clear has to be the very first fill, since a later one would paint over what was already
    // drawn.
    EXPECT_EQ(surface.fillRects.front(), (FakeSurface::FillRectCall{{0, 0, 220, 400}, kWhite}));
}

TEST_F(Paint, HeadersUseTheUsersShortDate) {
    class German : public Desktop {
        int ScrollBarExtent() const override { return 0; }
        int WheelScrollLines() const override { return 3; }
        // Day before month and no padding: 1 June 2024 becomes "1/6/2024", which a month-first
        // date could not give.
        std::u16string ShortDate(const CalendarDate& d) const override {
            return Utf8ToUtf16(std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year));
        }
    } desktop;
    // Row -1 is the day's header. Starting the view there makes the header the first text drawn,
    // which the checks on front() rely on.
    State().viewTop = {0, -1, 0};
    context.formatter = std::make_unique<ViewFormatter>(Rect{0, 0, 220, 400}, surface, true, context, true, &desktop);
    context.formatter->DoRecalcView();
    ASSERT_FALSE(surface.textOuts.empty());
    EXPECT_EQ(surface.textOuts.front().text, u"1/6/2024");
    EXPECT_EQ(surface.textOuts.front().font.weight, 700);
    EXPECT_EQ(surface.textOuts.front().backgroundColour, kWhite);
}

// Marks fixed column ranges of day 0's first row.
class FixedHighlights : public RowHighlights {
public:
    // Ranges are half open: {1, 3} marks columns 1 and 2.
    explicit FixedHighlights(std::vector<ColumnRange> ranges) : ranges_(std::move(ranges)) {}
    // Counted so that a test can see how often the formatter announces a layout.
    void BeginLayout() override { ++layouts; }
    // Ranges are appended and out is not cleared; any other row gets nothing added.
    void RangesInRow(const DiaryModel&, int day, int row, std::vector<ColumnRange>& out) override {
        if (day == 0 && row == 0) out.insert(out.end(), ranges_.begin(), ranges_.end());
    }
    int layouts = 0;

private:
    std::vector<ColumnRange> ranges_;
};

constexpr ColorRef kHighlight = ViewFormatter::kHighlightColour;

TEST_F(Paint, HighlightedCharactersShowOnTheHighlightColourAcrossThemeRuns) {
    FixedHighlights highlights({{1, 3}, {5, 6}});
    Format(200).SetRowHighlights(&highlights);
    context.formatter->DoRecalcView();
    // One recalculation announces one layout, however many rows and ranges it goes through.
    EXPECT_EQ(highlights.layouts, 1);
    const auto texts = RowTexts();
    // Theme borders at columns 2 and 4 and range borders at 1, 3 and 5 cut the six letters into
    // single characters. The first range crosses from theme 0 into theme 1 and is still drawn as
    // two pieces.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], (FakeSurface::TextOutCall{20, kTextTop, u"a", kBlack, kThemeColours[0], kTextFont}));
    EXPECT_EQ(texts[1], (FakeSurface::TextOutCall{30, kTextTop, u"a", kBlack, kHighlight, kTextFont}));
    EXPECT_EQ(texts[2], (FakeSurface::TextOutCall{40, kTextTop, u"b", kBlack, kHighlight, kTextFont}));
    EXPECT_EQ(texts[3], (FakeSurface::TextOutCall{50, kTextTop, u"b", kBlack, kThemeColours[1], kTextFont}));
    EXPECT_EQ(texts[4], (FakeSurface::TextOutCall{60, kTextTop, u"c", kBlack, kThemeColours[2], kTextFont}));
    EXPECT_EQ(texts[5], (FakeSurface::TextOutCall{70, kTextTop, u"c", kBlack, kHighlight, kTextFont}));
    // The line after the text keeps the last run's theme colour, not the highlight.
    EXPECT_EQ(FillsAt(kTextTop).front().colour, kThemeColours[2]);
}

TEST_F(Paint, TheSelectionIsDrawnOverAHighlight) {
    FixedHighlights highlights({{0, 4}});
    State().selectionActive = true;
    State().selectionStart = {0, 0, 2};
    State().selectionEnd = {0, 0, 3};
    Format(200).SetRowHighlights(&highlights);
    context.formatter->DoRecalcView();
    const auto texts = RowTexts();
    // The cuts fall at 2 and 3 for the selection and at 4, where both the highlight and theme 1
    // end, giving "aa", "b", "b" and "cc".
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], (FakeSurface::TextOutCall{20, kTextTop, u"aa", kBlack, kHighlight, kTextFont}));
    EXPECT_EQ(texts[1], (FakeSurface::TextOutCall{40, kTextTop, u"b", kWhite, kBlack, kTextFont}));
    EXPECT_EQ(texts[2], (FakeSurface::TextOutCall{50, kTextTop, u"b", kBlack, kHighlight, kTextFont}));
    EXPECT_EQ(texts[3].text, u"cc");
    EXPECT_EQ(texts[3].backgroundColour, kThemeColours[2]);
}

// The dark page draws every part in its own colour: page, header, text, runs, selection, marks.
TEST_F(Paint, TheDarkPageDrawsEveryPartInItsColours) {
    const PageColours& dark = PageColours::Dark();
    FixedHighlights highlights({{5, 6}});
    State().selectionActive = true;
    State().selectionStart = {0, 0, 1};
    State().selectionEnd = {0, 0, 2};
    // Colours, highlights and the top position are all set before DoRecalcView, which does the
    // drawing.
    ViewFormatter& formatter = Format(200, 400, true);
    formatter.SetPageColours(dark);
    formatter.SetRowHighlights(&highlights);
    State().viewTop = {0, -1, 0};
    formatter.DoRecalcView();
    ASSERT_FALSE(surface.fillRects.empty());
    EXPECT_EQ(surface.fillRects.front(), (FakeSurface::FillRectCall{formatter.ClientRect(), dark.page}));
    // One header and five pieces of text; the header is split off below and the rest compared as a
    // whole, so an extra call would fail too.
    ASSERT_GE(surface.textOuts.size(), 6u);
    const FakeSurface::TextOutCall& header = surface.textOuts.front();
    EXPECT_EQ(header.textColour, dark.text);
    EXPECT_EQ(header.backgroundColour, dark.page);
    std::vector<std::pair<ColorRef, ColorRef>> runs;
    for (auto call = surface.textOuts.begin() + 1; call != surface.textOuts.end(); ++call)
        runs.emplace_back(call->textColour, call->backgroundColour);
    // In order: "a" plain, "a" selected, "bb", "c" plain and "c" highlighted at column 5.
    EXPECT_EQ(runs, (std::vector<std::pair<ColorRef, ColorRef>>{{dark.text, dark.Theme(0)},
                                                                {dark.selectedText, dark.selectedBackground},
                                                                {dark.text, dark.Theme(1)},
                                                                {dark.text, dark.Theme(2)},
                                                                {dark.text, dark.highlight}}));
    // Catches a part still filled with the white or black of the light page.
    for (const FakeSurface::FillRectCall& fill : surface.fillRects)
        for (const ColorRef light : {0xFFFFFFu, 0x000000u}) EXPECT_NE(fill.colour, light);
}

TEST_F(Paint, TheHighlightColourIsNoThemeColour) {
    // If the two were equal, a highlighted character inside a run of that theme would not stand
    // out.
    for (const ColorRef colour : kThemeColours) EXPECT_NE(colour, kHighlight);
}

}  // namespace
}  // namespace veldrin::test
