// The fixed-width fake surface that layout and painting tests count on.
#include "FakeSurface.h"

#include <gtest/gtest.h>

#include <vector>

namespace veldrin::test {
namespace {

// The initial values are ones that no successful measurement gives, so a test can tell an output
// that was written from one that was left alone.
struct Measurement {
    bool ok = false;
    int fit = -1;
    std::vector<int> extents;
    TextSize size{-1, -1};
};

// MeasureText writes the extents through a bare pointer, so the vector must already hold one entry
// for each UTF-16 unit of the text. The entries start at -1, like the fit.
Measurement Measure(FakeSurface& surface, std::u16string_view text, int maxWidth) {
    Measurement m;
    m.extents.assign(text.size(), -1);
    m.ok = surface.MeasureText(text, maxWidth, m.fit, m.extents.data(), m.size);
    return m;
}

TEST(FakeSurfaceTest, MeasuresFixedWidths) {
    struct Case {
        std::u16string text;
        int maxWidth;
        std::vector<int> extents;
        int fit;
        int width;
    };
    // Extents are running right edges over the whole text, whatever the limit; fit counts the
    // leading units that end within it. For "abc" a limit of 30 takes all three, while 29 takes
    // two because the last edge is 30. The first half of a pair repeats the edge before it and the
    // second half carries the new one: at limit 15 the first half's 10 would fit, yet fit stays 1
    // so that the pair is not split, and at 20 it jumps to 3.
    const Case cases[] = {
        {u"abc", 1000, {10, 20, 30}, 3, 30},
        {u"abc", 30, {10, 20, 30}, 3, 30},
        {u"abc", 29, {10, 20, 30}, 2, 30},
        {u"abc", 9, {10, 20, 30}, 0, 30},
        {u"abc", -1, {10, 20, 30}, 0, 30},
        {u"", 100, {}, 0, 0},
        {u"a\U0001F600b", 15, {10, 10, 20, 30}, 1, 30},  // a pair is one character
        {u"a\U0001F600b", 19, {10, 10, 20, 30}, 1, 30},
        {u"a\U0001F600b", 20, {10, 10, 20, 30}, 3, 30},
        {u"a\xD800" u"b", 25, {10, 20, 30}, 2, 30},  // a lone surrogate is a character of its own
        {u"\xDC00\xD800", 15, {10, 20}, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.text.size() << ", max " << c.maxWidth);
        FakeSurface surface;
        const Measurement m = Measure(surface, c.text, c.maxWidth);
        ASSERT_TRUE(m.ok);
        EXPECT_EQ(m.extents, c.extents);
        EXPECT_EQ(m.fit, c.fit);
        EXPECT_EQ(m.size.cx, c.width);
        // The height does not depend on the text: an empty one has it too.
        EXPECT_EQ(m.size.cy, 13);
    }
}

TEST(FakeSurfaceTest, WidthsCanBeSetPerCharacter) {
    FakeSurface surface;
    surface.charWidth = 7;
    surface.widthOverrides[u' '] = 3;
    surface.widthOverrides[u'W'] = 12;
    // The edges add up as 12, 12 + 3 = 15 and 15 + 7 = 22, so the last one exactly meets the limit
    // and still fits.
    const Measurement m = Measure(surface, u"W a", 22);
    EXPECT_EQ(m.extents, (std::vector<int>{12, 15, 22}));
    EXPECT_EQ(m.fit, 3);
}

TEST(FakeSurfaceTest, FontHeightFollowsPointSizeAndDpi) {
    struct Case {
        int tenthsOfPoint;
        int dpi;
        int height;  // MulDiv(tenths, dpi, 720)
    };
    // The division rounds to nearest: 100 * 192 / 720 is 26.67 and gives 27, while 100 * 96 / 720
    // is 13.33 and gives 13.
    const Case cases[] = {{100, 96, 13}, {120, 96, 16}, {100, 192, 27}, {75, 96, 10}, {120, 600, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tenthsOfPoint << " tenths at " << c.dpi << " dpi");
        FakeSurface surface;
        surface.dpiY = c.dpi;
        surface.externalLeading = 2;
        const auto font = surface.CreateFont({u"Arial", c.tenthsOfPoint, 700});
        surface.SelectFont(*font);
        TextMetrics metrics;
        ASSERT_TRUE(surface.GetTextMetrics(metrics));
        EXPECT_EQ(metrics.height, c.height);
        // Integer division drops the fraction: a height of 27 gives an ascent of 20.
        EXPECT_EQ(metrics.ascent, c.height * 3 / 4);
        EXPECT_EQ(metrics.externalLeading, 2);
        // Character widths do not scale with point size or dpi, only heights do.
        EXPECT_EQ(metrics.averageCharWidth, 10);
        EXPECT_EQ(Measure(surface, u"x", 100).size.cy, c.height);
        EXPECT_EQ(surface.DpiY(), c.dpi);
    }
}

TEST(FakeSurfaceTest, RecordsFontsAndDrawing) {
    FakeSurface surface;
    const FontSpec header{u"Arial", 120, 700};
    const auto font = surface.CreateFont(header);
    surface.SelectFont(*font);
    surface.SetTextColour(0x000000);
    surface.SetBackgroundColour(0xF4C9B1);
    surface.TextOut(20, 7, u"1.2.2024");
    surface.FillRect({20, 30, 35, 50}, 0x000000);
    // Each text call is recorded with the colours set at that moment, so changing them here must
    // leave the first record as it was.
    surface.SetTextColour(0xFFFFFF);
    surface.SetBackgroundColour(0x000000);
    surface.TextOut(30, 40, u"sel");

    EXPECT_EQ(surface.createdFonts.size(), 1u);
    EXPECT_EQ(surface.createdFonts[0].tenthsOfPoint, 120);
    EXPECT_EQ(surface.SelectedFont().weight, 700);
    ASSERT_EQ(surface.textOuts.size(), 2u);
    EXPECT_EQ(surface.textOuts[0], (FakeSurface::TextOutCall{20, 7, u"1.2.2024", 0x000000, 0xF4C9B1, header}));
    EXPECT_EQ(surface.textOuts[1], (FakeSurface::TextOutCall{30, 40, u"sel", 0xFFFFFF, 0x000000, header}));
    EXPECT_EQ(surface.fillRects, (std::vector<FakeSurface::FillRectCall>{{{20, 30, 35, 50}, 0x000000}}));
}

TEST(FakeSurfaceTest, CountsMeasurementsAndFailsWhenTold) {
    FakeSurface surface;
    // The number of calls that still succeed; every later one fails until this is changed.
    surface.measureFailsAfter = 2;
    EXPECT_TRUE(Measure(surface, u"abc", 100).ok);
    EXPECT_TRUE(Measure(surface, u"de", 100).ok);
    const Measurement failed = Measure(surface, u"fghi", 100);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.fit, -1);
    // A failed call leaves the caller's outputs untouched, so the initial -1 values remain.
    EXPECT_EQ(failed.extents, (std::vector<int>(4, -1)));
    EXPECT_FALSE(Measure(surface, u"j", 100).ok);
    EXPECT_EQ(surface.measureCalls, 4);
    // Failed calls count as calls but add no units: 3 + 2 from the two that succeeded.
    EXPECT_EQ(surface.measuredUnits, 5);

    // A negative value turns the failures off, even with four calls already counted.
    surface.measureFailsAfter = -1;
    EXPECT_TRUE(Measure(surface, u"k", 100).ok);

    TextMetrics metrics;
    surface.failTextMetrics = true;
    EXPECT_FALSE(surface.GetTextMetrics(metrics));
    surface.failTextMetrics = false;
    EXPECT_TRUE(surface.GetTextMetrics(metrics));
}

TEST(FakeSurfaceTest, FirstFailureCanBeTheFirstCall) {
    FakeSurface surface;
    // Zero allows no successful call at all, unlike -1, which sets no limit.
    surface.measureFailsAfter = 0;
    EXPECT_FALSE(Measure(surface, u"abc", 100).ok);
    EXPECT_EQ(surface.measuredUnits, 0);
}

}  // namespace
}  // namespace veldrin::test
