// Positioning lines from the view top down: headers, rows, gaps, the last visible row and the caret.
#include "LayoutFixture.h"

namespace veldrin::test {
namespace {

// Checks the vertical layout by comparing each row's top and the positions left in EditorState
// with sums of the fixture's fixed heights. A test adds days, sets the view top or caret, and
// calls DoRecalcView, which writes the tops and the first and last visible positions.
// FindTopForCaret, IsViewAboveBottom and LastLaidOut are then asked about that finished layout, so
// they come after it. Positions are {day, row, column}, with days counted from 0 and row -1
// standing for a day's header.
class Recalc : public LayoutFixture {
protected:
    // Three days of three one-line paragraphs each, in a text area 100 pixels wide.
    void ThreeShortDays() {
        // Days of the month 1 to 3 become pages 0 to 2, the indexes that Tops and the positions
        // use.
        for (int day = 1; day <= 3; ++day) AddDay(day, {Row("one\r"), Row("two\r"), Row("three\r")});
    }

    std::vector<int> Tops(int day) {
        std::vector<int> tops;
        for (const DiaryRow& row : Model().GetPage(day).rows) tops.push_back(row.top);
        return tops;
    }
};

TEST_F(Recalc, FontsLineHeightAndHeaderHeight) {
    ViewFormatter& formatter = Format(100);
    formatter.CalcLineHeight();
    EXPECT_EQ(State().lineHeight, 13);
    EXPECT_EQ(formatter.GetLineStep(), kStep);
    EXPECT_EQ(formatter.GetHeaderHeight(), kHeaderHeight);
    State().zoom = 200;
    // Format destroys the previous formatter, so the reference called formatter must not be used
    // from here on.
    ViewFormatter& zoomed = Format(100);
    zoomed.CalcLineHeight();
    // 27 is not twice 13, so the height has to come from the zoomed font's own metrics and not
    // from scaling the old value.
    EXPECT_EQ(State().lineHeight, 27);
    // Either font may be the last one created. Both sizes follow the zoom: 240 for the bold header
    // font and 200 for the text font.
    EXPECT_TRUE(SameFont(surface.createdFonts.back(), FontSpec{u"Arial", 240, 700}) ||
                SameFont(surface.createdFonts.back(), FontSpec{u"Arial", 200, 400}));
    // Without metrics the line height falls back to a fixed 20 and does not keep the 27 from
    // before.
    surface.failTextMetrics = true;
    zoomed.CalcLineHeight();
    EXPECT_EQ(State().lineHeight, 20);
}

TEST_F(Recalc, TextAndMarginRectangles) {
    surface.dpiX = 192;
    surface.dpiY = 192;
    context.formatter = std::make_unique<ViewFormatter>(Rect{0, 0, 600, 400}, surface, false, context, true);
    // Margins scale with the resolution: 15 pt * 192 / 72 = 40 pixels, and 5 pt gives 13.3,
    // rounded to 13. On paper the text runs to the right edge.
    EXPECT_EQ(context.formatter->CalculateTextRect(), (Rect{40, 13, 600, 400}));
    EXPECT_EQ(context.formatter->CalculateMarginRect(), (Rect{3, 13, 600, 400}));

    class Wide : public Desktop {
        int ScrollBarExtent() const override { return 17; }
        int WheelScrollLines() const override { return 3; }
        std::u16string ShortDate(const CalendarDate&) const override { return {}; }
    } desktop;
    context.formatter = std::make_unique<ViewFormatter>(Rect{0, 0, 600, 400}, surface, true, context, true, &desktop);
    // On the screen the right side gives up another 40 pixels and the scroll bar's 17, which
    // leaves the edge at 543.
    EXPECT_EQ(context.formatter->CalculateTextRect(), (Rect{40, 13, 600 - 40 - 17, 400}));
}

TEST_F(Recalc, PositionsHeadersRowsAndGaps) {
    ThreeShortDays();
    Format(100, 400).DoRecalcView();
    // header at 7, rows from 26 every 19, a gap of one step, then the next header
    EXPECT_EQ(Tops(0), (std::vector<int>{26, 45, 64}));
    // Three rows and the gap take four steps, so the second header is at 26 + 76 = 102 and its
    // first row at 121.
    EXPECT_EQ(Tops(1), (std::vector<int>{26 + 4 * kStep + kHeaderHeight, 26 + 5 * kStep + kHeaderHeight,
                                         26 + 6 * kStep + kHeaderHeight}));
    ASSERT_GE(surface.textOuts.size(), 1u);
    EXPECT_EQ(surface.textOuts[0].y, kTextTop);
    EXPECT_EQ(surface.textOuts[0].text, u"01.06.2024 ");
    EXPECT_EQ(State().firstVisible, EditorPosition(0, 0, 0));
    EXPECT_EQ(State().lastVisible, EditorPosition(2, 2, 0));
}

TEST_F(Recalc, RowsAboveTheViewTopKeepTheirTops) {
    ThreeShortDays();
    ViewFormatter& formatter = Format(100, 400);
    // Wrapping beforehand lets DoRecalcView find the width unchanged and keep these rows, so a top
    // of -999 that survives shows that layout did not touch the row.
    formatter.DoReformatPage(1);
    for (DiaryRow& row : Model().GetPage(1).rows) row.top = -999;
    State().viewTop = {1, 1, 0};
    formatter.DoRecalcView();
    EXPECT_EQ(Tops(1), (std::vector<int>{-999, kTextTop, kTextTop + kStep}));
    EXPECT_EQ(State().firstVisible, EditorPosition(1, 1, 0));
    for (const auto& call : surface.textOuts) EXPECT_NE(call.text, u"02.06.2024 ");
}

TEST_F(Recalc, LastVisibleIsTheLastCompleteRowOrAHeaderAboveTheBottom) {
    ThreeShortDays();
    // Rows of day 0 at 26, 45, 64 (bottoms 45, 64, 83); the header of day 1 at 102.
    struct Case { int height; EditorPosition last; EditorPosition laidOut; };
    // For a header, lastVisible names the day's row 0 while LastLaidOut keeps row -1. With height
    // 103 the header at 102 is enough to count.
    const Case cases[] = {
        {84, {0, 2, 0}, {0, 2, 0}},    // 64 + 19 < 84
        {83, {0, 1, 0}, {0, 1, 0}},    // the third row ends on the bottom edge: drawn, not complete
        {103, {1, 0, 0}, {1, -1, 0}},  // the next header starts just above the bottom
    };
    for (const Case& c : cases) {
        // Reset so that a case cannot pass on the value left by the one before.
        State().lastVisible = {};
        Format(100, c.height).DoRecalcView();
        EXPECT_EQ(State().lastVisible, c.last) << c.height;
        EXPECT_EQ(context.formatter->LastLaidOut(), c.laidOut) << c.height;
    }
}

TEST_F(Recalc, LayoutReachesDownToACaretFarBelow) {
    for (int day = 1; day <= 20; ++day) AddDay(day, {Row("a line\r"), Row("another\r")});
    State().caret = {15, 1, 0};
    ViewFormatter& formatter = Format(100, 200);
    formatter.DoRecalcView();
    const int dayHeight = kHeaderHeight + 3 * kStep;
    // A day takes 19 + 3 * 19 = 76 pixels, so the caret's row is at 7 + 15 * 76 + 19 + 19 = 1185,
    // far below the 200 pixel view.
    EXPECT_EQ(Model().GetRow(15, 1).top, kTextTop + 15 * dayHeight + kHeaderHeight + kStep);
    EXPECT_GT(Model().GetRow(15, 1).top, 200);
    EXPECT_EQ(Model().GetRow(16, 0).top, 0);  // nothing after the caret's row is positioned
    EXPECT_EQ(State().lastVisible.day, 2);

    const int caretTop = Model().GetRow(15, 1).top;
    // The target is 1185 + 7 - 181 = 1011. The first row below it is day 13's first at 1014.
    // Scrolled to y = 7, it brings the caret to 178, and its line ends at 197, inside the view.
    const int target = caretTop + kTextTop - (200 - kStep);
    const EditorPosition top = formatter.FindTopForCaret();
    const int foundTop = Model().GetRow(top.day, top.row).top;
    EXPECT_GT(foundTop, target);
    // The row above a day's first row is the last row of the day before, which has index 1 because
    // each day here has two rows.
    const int previous = top.row > 0 ? Model().GetRow(top.day, top.row - 1).top
                                     : Model().GetRow(top.day - 1, 1).top;
    EXPECT_LE(previous, target);
    EXPECT_EQ(top.column, 0);
}

TEST_F(Recalc, FindTopForCaretLeavesAVisibleCaretAlone) {
    ThreeShortDays();
    State().caret = {0, 1, 0};
    ViewFormatter& formatter = Format(100, 400);
    formatter.DoRecalcView();
    EXPECT_EQ(formatter.FindTopForCaret(), State().viewTop);
}

TEST_F(Recalc, ViewAboveBottomNeedsRoomForMoreThanTwoLines) {
    AddDay(1, {Row("only\r")});
    // The row starts at 26, and the limit counts three bare line heights of 13 from there, not
    // steps of 19. The comparison is strict: 66 has room, 65 has not.
    ViewFormatter& formatter = Format(100, 26 + 3 * 13 + 1);
    formatter.DoRecalcView();
    EXPECT_TRUE(formatter.IsViewAboveBottom());
    Format(100, 26 + 3 * 13).DoRecalcView();
    EXPECT_FALSE(context.formatter->IsViewAboveBottom());
}

TEST_F(Recalc, ViewTopPastAnErasedDayIsPulledBack) {
    ThreeShortDays();
    State().viewTop = {7, 4, 0};
    Format(100, 400).DoRecalcView();
    // Both the day and the row are out of range, and the view top lands on the last row of the
    // last day.
    EXPECT_EQ(State().viewTop, EditorPosition(2, 2, 0));
}

}  // namespace
}  // namespace veldrin::test
