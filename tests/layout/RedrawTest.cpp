// The screen picture kept from one layout to the next: only lines whose drawing changed are drawn
// again (with their neighbours, clipped to the changed strip), and the area that changed is handed to
// the window; a day that leaves the layout gives its extents back and is measured anew on its return.
#include "LayoutFixture.h"

#include <functional>

namespace veldrin::test {
namespace {

// Checks incremental drawing by laying out the same formatter repeatedly and looking at what the
// surface recorded in between. The fixture's SetUp draws a first picture, takes the changed area
// and clears the records, so a test sees only the effect of its own change. The formatter compares
// a new layout with the picture it kept, so that history is lost when Format builds another one.
// TakeChangedArea hands the area over and resets it, which is why a second layout without a change
// reports height 0.
constexpr ColorRef kWhite = 0xFFFFFF;

class Redraw : public LayoutFixture {
protected:
    // Rows at 26, 45 and 64 under a header at 7; a screen 220 pixels wide and 200 high.
    void SetUp() override {
        AddDay(1, {Row("one\r"), Row("two\r"), Row("three\r")});
        State().viewTop = {0, -1, 0};
        formatter = &Format(200, 200, true);
        formatter->DoRecalcView();
        // Without taking the area here, the whole first picture would still be part of the area
        // that a test reads.
        formatter->TakeChangedArea();
        Forget();
    }

    void Forget() {
        surface.textOuts.clear();
        surface.fillRects.clear();
        surface.clips.clear();
    }

    std::vector<int> DrawnRowTops() {
        std::vector<int> tops;
        for (const auto& call : surface.textOuts) tops.push_back(call.y);
        return tops;
    }

    // Both widths must be zeroed: the page's, or the reformat returns at once, and the row's, or
    // its paragraph is taken as still valid and not measured again.
    void Type(int row, int column, char16_t ch) {
        Model().GetRow(0, row).InsertCharAt(column, ch);
        Model().GetRow(0, row).formattedWidth = 0;
        Model().GetPage(0).formattedWidth = 0;
    }

    // Points to the object owned by context.formatter. Another call of Format destroys it, so
    // tests that call Format use the new formatter instead.
    ViewFormatter* formatter = nullptr;
};

TEST_F(Redraw, TheFirstLayoutDrawsTheWholePicture) {
    Format(200, 200, true).DoRecalcView();
    ASSERT_FALSE(surface.fillRects.empty());
    EXPECT_EQ(surface.fillRects.front(), (FakeSurface::FillRectCall{{0, 0, 220, 200}, kWhite}));
    EXPECT_EQ(DrawnRowTops(), (std::vector<int>{7, 26, 45, 64}));
    EXPECT_EQ(context.formatter->TakeChangedArea(), (Rect{0, 0, 220, 200}));
}

TEST_F(Redraw, AnUnchangedViewDrawsNothingAndKeepsItsLayoutState) {
    // Saved beforehand because a layout that draws nothing must still leave the same positions for
    // scrolling and caret code to read.
    const EditorPosition lastVisible = State().lastVisible;
    const EditorPosition laidOut = formatter->LastLaidOut();
    formatter->DoRecalcView();
    EXPECT_TRUE(surface.textOuts.empty());
    EXPECT_TRUE(surface.fillRects.empty());
    EXPECT_EQ(formatter->TakeChangedArea().Height(), 0);
    EXPECT_EQ(State().lastVisible, lastVisible);
    EXPECT_EQ(formatter->LastLaidOut(), laidOut);
}

TEST_F(Redraw, AnEditedLineIsClearedAndDrawnWithItsNeighboursClippedToIt) {
    Type(1, 3, u's');
    formatter->DoRecalcView();
    // The strip is row 1 from 45 to 64 over the full screen width, and the empty rectangle after
    // it lifts the clip. The rows at 26 and 64 are drawn too, but the clip keeps their pixels
    // outside the strip untouched.
    EXPECT_EQ(surface.clips, (std::vector<Rect>{{0, 45, 220, 64}, {}}));
    ASSERT_FALSE(surface.fillRects.empty());
    EXPECT_EQ(surface.fillRects.front(), (FakeSurface::FillRectCall{{0, 45, 220, 64}, kWhite}));
    EXPECT_EQ(DrawnRowTops(), (std::vector<int>{26, 45, 64}));
    EXPECT_EQ(surface.textOuts[1].text, u"twos");
    EXPECT_EQ(formatter->TakeChangedArea(), (Rect{0, 45, 220, 64}));
    // The partial drawing leaves the same layout state as a whole one.
    EXPECT_EQ(State().lastVisible, EditorPosition(0, 2, 0));
    EXPECT_EQ(formatter->LastLaidOut(), EditorPosition(0, 2, 0));
}

TEST_F(Redraw, ALineThatIsGoneIsCleared) {
    // The page keeps its formattedWidth, so nothing is wrapped again and only the strip of the
    // lost row at 64 changes. The row at 45 is its one remaining neighbour.
    Model().GetPage(0).rows.pop_back();
    formatter->DoRecalcView();
    EXPECT_EQ(surface.clips, (std::vector<Rect>{{0, 64, 220, 83}, {}}));
    EXPECT_EQ(surface.fillRects.front(), (FakeSurface::FillRectCall{{0, 64, 220, 83}, kWhite}));
    EXPECT_EQ(DrawnRowTops(), std::vector<int>{45});
}

TEST_F(Redraw, ChangesOfSelectionThemeAndPositionAreSeen) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Rect area;
    };
    // The cases build on each other and their order matters: the recoloured theme 1 shows only on
    // the third row because the case before put it there. Moving the view top hides the header and
    // shifts each row up, so the area runs from the old header's top at 7 to the old last row's
    // bottom at 83.
    const Case cases[] = {
        {"selection",
         [&] {
             State().selectionActive = true;
             State().selectionStart = {0, 0, 1};
             State().selectionEnd = {0, 0, 2};
         },
         {0, 26, 220, 45}},
        {"theme", [&] { Model().GetRow(0, 2).SetKeyIds(0, 2, 1); }, {0, 64, 220, 83}},
        {"colour of a theme", [&] { Model().keyGroups[1].colour = 5; }, {0, 64, 220, 83}},
        {"view top", [&] { State().viewTop = {0, 0, 0}; }, {0, 7, 220, 83}},
    };
    for (const Case& c : cases) {
        Forget();
        c.change();
        formatter->DoRecalcView();
        EXPECT_EQ(formatter->TakeChangedArea(), c.area) << c.what;
        // Laying out again shows that the kept picture took in the change and does not report it
        // twice.
        formatter->DoRecalcView();
        EXPECT_EQ(formatter->TakeChangedArea().Height(), 0) << c.what << ", again";
    }
}

TEST_F(Redraw, PaperIsAlwaysDrawnWhole) {
    ViewFormatter& paper = Format(200, 200, false);
    paper.DoRecalcView();
    Forget();
    paper.DoRecalcView();
    EXPECT_EQ(DrawnRowTops(), (std::vector<int>{7, 26, 45, 64}));
    // An empty clip list shows that the second layout did not go through partial drawing, though
    // nothing had changed.
    EXPECT_TRUE(surface.clips.empty());
}

class LaidOutExtents : public LayoutFixture {};

TEST_F(LaidOutExtents, ADayLeavingTheLayoutGivesThemBackAndGetsThemAgainOnItsReturn) {
    for (int day = 1; day <= 12; ++day) AddDay(day, {Row("one two three four\r"), Row("five\r")});
    ViewFormatter& formatter = Format(100, 100, true);
    formatter.DoRecalcView();
    const std::vector<int> wrapped = Model().GetRow(0, 0).Extents();
    ASSERT_TRUE(Model().GetRow(0, 0).HasExtents());
    // The first line is "one two ", eight characters of 10 pixels, which gives nine edges from 0
    // to 80.
    EXPECT_EQ(wrapped, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80}));
    EXPECT_FALSE(Model().GetRow(11, 0).HasExtents());  // never laid out
    const int width = Model().GetPage(0).formattedWidth;
    ASSERT_GT(width, 0);

    State().viewTop = {10, -1, 0};
    State().caret = {10, 0, 0};
    formatter.DoRecalcView();
    for (const DiaryRow& row : Model().GetPage(0).rows) EXPECT_FALSE(row.HasExtents());
    // Only the measurements are dropped. The line breaks stay valid for this width, so the
    // returning day needs its extents again but no new wrapping.
    EXPECT_EQ(Model().GetPage(0).formattedWidth, width);  // still wrapped
    EXPECT_TRUE(Model().GetRow(10, 0).HasExtents());

    State().viewTop = {0, -1, 0};
    // The caret has to come back as well: layout reaches down to the caret's row, so a caret left
    // in day 10 would keep that day laid out and its extents alive.
    State().caret = {0, 0, 0};
    formatter.DoRecalcView();
    EXPECT_EQ(Model().GetRow(0, 0).Extents(), wrapped);
    EXPECT_FALSE(Model().GetRow(10, 0).HasExtents());
}

}  // namespace
}  // namespace veldrin::test
