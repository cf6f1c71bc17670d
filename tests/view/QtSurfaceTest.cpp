// The Qt surface on QImages: font sizes per dpi, metrics, measurement against itself, and the pixels
// that text and fills leave. "Arial" is Liberation Sans here.
#include "view/QtSurface.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace veldrin {
namespace {

// Opaque alpha matters: pixel() on a Format_RGB32 image returns 0xFF in the top byte, so a plain
// comparison with this value works.
constexpr QRgb kWhite = 0xFFFFFFFF;

// QImage stores its resolution as whole dots per metre, so the dpi is converted and rounded: 96 /
// 0.0254 = 3779.5 becomes 3780, which is 96.01 dpi and still rounds back to 96.
QImage WhiteImage(int width, int height, int dpi = 96) {
    QImage image(width, height, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(kWhite);
    return image;
}

// The painter of the surface ends before the pixels are read.
QImage Painted(QImage image, const std::function<void(QtSurface&)>& draw) {
    {
        // The surface paints on the by-value parameter, so the caller's picture stays as it was
        // and only the returned one shows the drawing.
        QtSurface surface(&image);
        draw(surface);
    }
    return image;
}

// The size is in tenths of a point, so the default 100 is ten points; weight 400 is regular and
// 700 bold.
FontSpec Arial(int tenthsOfPoint = 100, int weight = 400) { return {u"Arial", tenthsOfPoint, weight}; }

struct Measurement {
    int fit = 0;
    std::vector<int> extents;
    TextSize size;
};

// The extents start at -1, so an entry that MeasureText leaves unwritten stands out as negative.
// The default maxWidth of 0 lets no character fit, yet the tests rely on the extents and size
// covering the whole text even then.
Measurement Measure(Surface& surface, std::u16string_view text, int maxWidth = 0) {
    Measurement m;
    m.extents.assign(text.size(), -1);
    EXPECT_TRUE(surface.MeasureText(text, maxWidth, m.fit, m.extents.data(), m.size));
    return m;
}

int WidthOf(Surface& surface, std::u16string_view text) { return Measure(surface, text).size.cx; }

// A ColorRef holds red in its low byte and a QRgb holds it above green and blue, so the raw
// numbers can't be compared: 0x0000FF is red as a ColorRef and blue as a QRgb.
QRgb ToQRgb(ColorRef colour) { return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

// The size of a rules the loop, so b has to be at least as large; the callers compare pictures
// made with the same dimensions.
std::vector<QPoint> DifferingPixels(const QImage& a, const QImage& b) {
    std::vector<QPoint> points;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) points.emplace_back(x, y);
    return points;
}

class QtSurfaceTest : public ::testing::Test {
protected:
    // The order of these members counts: the surface paints on the image and creates the font, so
    // the image must be built first and destroyed last.
    QImage image_ = WhiteImage(400, 120);
    QtSurface surface_{&image_};
    std::unique_ptr<SurfaceFont> font_ = surface_.CreateFont(Arial());

    void SetUp() override { surface_.SelectFont(*font_); }
};

// Fonts and metrics.

TEST(QtSurfaceFontTest, ArialResolvesToLiberationSans) {
    QImage image = WhiteImage(10, 10);
    QtSurface surface(&image);
    const auto font = surface.CreateFont(Arial());
    // QFontInfo tells the family that was really matched; asking the QFont itself would just give
    // back the requested name.
    EXPECT_EQ(QFontInfo(static_cast<const QtSurfaceFont&>(*font).Font()).family(), QStringLiteral("Liberation Sans"));
}

TEST(QtSurfaceFontTest, PixelSizeFollowsTheDeviceDpi) {
    struct Case {
        int dpi;
        int tenthsOfPoint;
        int weight;
        int pixelSize;  // MulDiv(tenths, dpi, 720)
        bool bold;
    };
    // The products are rounded to the nearest pixel: 100 * 96 / 720 = 13.3 gives 13, and 100 * 192
    // / 720 = 26.7 gives 27. A weight of 0 has to come out as not bold.
    const Case cases[] = {
        {96, 100, 400, 13, false}, {96, 120, 700, 16, true}, {96, 75, 0, 10, false},
        {192, 100, 400, 27, false}, {192, 120, 700, 32, true}, {120, 110, 400, 18, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dpi " << c.dpi << ", tenths " << c.tenthsOfPoint);
        QImage image = WhiteImage(10, 10, c.dpi);
        QtSurface surface(&image);
        EXPECT_EQ(surface.DpiX(), c.dpi);
        EXPECT_EQ(surface.DpiY(), c.dpi);
        const auto font = surface.CreateFont(Arial(c.tenthsOfPoint, c.weight));
        const QFont& qfont = static_cast<const QtSurfaceFont&>(*font).Font();
        EXPECT_EQ(qfont.pixelSize(), c.pixelSize);
        EXPECT_EQ(qfont.bold(), c.bold);
        // Kerning would make an advance depend on the neighbouring character, and the extents
        // could no longer be sums of single widths.
        EXPECT_FALSE(qfont.kerning());
    }
}

TEST(QtSurfaceFontTest, MetricsAreThoseOfTheSelectedFontAtTheDeviceDpi) {
    for (const int dpi : {96, 192}) {
        for (const FontSpec& fontSpec : {Arial(100), Arial(120, 700), Arial(240)}) {
            SCOPED_TRACE(testing::Message() << "dpi " << dpi << ", tenths " << fontSpec.tenthsOfPoint);
            QImage image = WhiteImage(10, 10, dpi);
            QtSurface surface(&image);
            const auto font = surface.CreateFont(fontSpec);
            surface.SelectFont(*font);
            TextMetrics metrics;
            ASSERT_TRUE(surface.GetTextMetrics(metrics));
            // The same rounding as in the pixel size test, so the bounds below scale with the
            // case: 13 pixels for 100 tenths at 96 dpi, 64 pixels for 240 tenths at 192 dpi.
            const int pixelSize = MulDiv(fontSpec.tenthsOfPoint, dpi, 720);
            // Liberation Sans: ascent 0.905 em, descent 0.212 em, line gap 0.033 em.
            EXPECT_NEAR(metrics.ascent, 0.905 * pixelSize, 1.0);
            // The height is ascent plus descent, so the difference is the descent. At 13 pixels
            // the expected value is 2.76, and one pixel of tolerance leaves room for whole-pixel
            // metrics.
            EXPECT_NEAR(metrics.height - metrics.ascent, 0.212 * pixelSize, 1.0);
            EXPECT_GE(metrics.externalLeading, 0);
            EXPECT_LE(metrics.externalLeading, qRound(0.033 * pixelSize) + 1);
            EXPECT_GT(metrics.averageCharWidth, 0.45 * pixelSize);
            EXPECT_LT(metrics.averageCharWidth, 0.7 * pixelSize);
            // The height of measured text is the font height alone, without the external leading.
            EXPECT_EQ(Measure(surface, u"x").size.cy, metrics.height);
        }
    }
}

TEST_F(QtSurfaceTest, StartsWithTenPointArialSelected) {
    QImage image = WhiteImage(10, 10);
    // No font is selected on this surface, so it measures with whatever it starts with.
    QtSurface fresh(&image);
    TextMetrics before;
    TextMetrics selected;
    ASSERT_TRUE(fresh.GetTextMetrics(before));
    ASSERT_TRUE(surface_.GetTextMetrics(selected));
    EXPECT_EQ(before.height, selected.height);
    EXPECT_EQ(WidthOf(fresh, u"Hello World"), WidthOf(surface_, u"Hello World"));
}

TEST_F(QtSurfaceTest, SelectedFontDecidesTheWidths) {
    const auto bold = surface_.CreateFont(Arial(100, 700));
    const auto large = surface_.CreateFont(Arial(200));
    // Creating a font doesn't select it: this width is still that of the regular font chosen in
    // SetUp.
    const int normalWidth = WidthOf(surface_, u"Hello World");
    surface_.SelectFont(*bold);
    EXPECT_GT(WidthOf(surface_, u"Hello World"), normalWidth);
    surface_.SelectFont(*large);
    // Hinting rounds each advance for its size, so twice the size is only about twice as wide.
    EXPECT_NEAR(WidthOf(surface_, u"Hello World"), 2 * normalWidth, 0.1 * 2 * normalWidth);
}

TEST_F(QtSurfaceTest, SelectedFontMayBeDestroyedFirst) {
    const int width = WidthOf(surface_, u"Hello World");
    auto bold = surface_.CreateFont(Arial(100, 700));
    surface_.SelectFont(*bold);
    const int boldWidth = WidthOf(surface_, u"Hello World");
    // The surface has to go on measuring in bold although the font object is gone. The final
    // comparison proves that the two widths differ, so a silent return to the regular font would
    // be noticed.
    bold.reset();
    EXPECT_EQ(WidthOf(surface_, u"Hello World"), boldWidth);
    EXPECT_NE(boldWidth, width);
}

// Measuring.

TEST_F(QtSurfaceTest, ExtentsAreCumulativeSingleAdvances) {
    EXPECT_EQ(Measure(surface_, u"ab").extents, (std::vector<int>{WidthOf(surface_, u"a"), WidthOf(surface_, u"a") + WidthOf(surface_, u"b")}));
    // Fully hinted advances are whole pixels, so the sums are exact over any length.
    const std::u16string text = u"Größenänderung, straße — Привет мир! 0123 {[()]} Waffle AVATAR.";
    const Measurement whole = Measure(surface_, text);
    int sum = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Taking one code unit at a time is right only because this text has no surrogate pairs;
        // half a pair would be measured as something else.
        sum += WidthOf(surface_, text.substr(i, 1));
        ASSERT_EQ(whole.extents[i], sum) << "at " << i;
        if (i > 0) {
            EXPECT_GE(whole.extents[i], whole.extents[i - 1]);
        }
    }
    EXPECT_EQ(whole.size.cx, whole.extents.back());
}

TEST_F(QtSurfaceTest, WholeTextMeasuresAsTheSumOfItsPieces) {
    const std::u16string text = u"Heute war ein schöner Tag; завтра будет лучше.";
    const Measurement whole = Measure(surface_, text);
    // The 46 characters are cut inside words (1 and 30), at word ends (5 and 21) and before the
    // closing full stop (45).
    for (const std::size_t cut : {1u, 5u, 21u, 30u, 45u}) {
        SCOPED_TRACE(testing::Message() << "cut at " << cut);
        const Measurement left = Measure(surface_, text.substr(0, cut));
        const Measurement right = Measure(surface_, text.substr(cut));
        EXPECT_EQ(left.size.cx + right.size.cx, whole.size.cx);
        for (std::size_t i = 0; i < right.extents.size(); ++i)
            ASSERT_EQ(left.size.cx + right.extents[i], whole.extents[cut + i]) << "at " << cut + i;
    }
}

TEST_F(QtSurfaceTest, FitCountsTheCharactersUpToTheWidth) {
    const std::u16string text = u"Wrap me here, please";
    const Measurement m = Measure(surface_, text);
    EXPECT_EQ(Measure(surface_, text, -1).fit, 0);
    EXPECT_EQ(Measure(surface_, text, 0).fit, 0);
    EXPECT_EQ(Measure(surface_, text, m.size.cx).fit, static_cast<int>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "character " << i);
        // The limit is inclusive: a width equal to a character's right edge still fits that
        // character, and one pixel less drops it. Both checks need advances of at least one pixel,
        // or two neighbours would share an edge.
        EXPECT_EQ(Measure(surface_, text, m.extents[i]).fit, static_cast<int>(i + 1));
        EXPECT_EQ(Measure(surface_, text, m.extents[i] - 1).fit, static_cast<int>(i));
    }
}

TEST_F(QtSurfaceTest, MeasuresEmptyTextAsNothingOneLineHigh) {
    int fit = -1;
    TextSize size{-1, -1};
    TextMetrics metrics;
    ASSERT_TRUE(surface_.GetTextMetrics(metrics));
    // The outputs start at -1 to show that they are really written. With no characters there are
    // no extents to store, so a null array is accepted here.
    EXPECT_TRUE(surface_.MeasureText(u"", 100, fit, nullptr, size));
    EXPECT_EQ(fit, 0);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, metrics.height);
}

TEST_F(QtSurfaceTest, SurrogatePairIsOneCharacter) {
    const std::u16string pair = u"\U0001D11E";  // musical symbol G clef
    const int pairWidth = WidthOf(surface_, pair);
    const int a = WidthOf(surface_, u"a");
    ASSERT_GT(pairWidth, 0);
    const Measurement m = Measure(surface_, u"a" + pair + u"b");
    // Extents are per UTF-16 unit, so the pair takes two entries: the first half repeats the edge
    // before the pair, and the second half carries its full width.
    EXPECT_EQ(m.extents, (std::vector<int>{a, a, a + pairWidth, a + pairWidth + WidthOf(surface_, u"b")}));
    for (int width = a; width < a + pairWidth; ++width)
        EXPECT_EQ(Measure(surface_, u"a" + pair + u"b", width).fit, 1) << "width " << width;
    // The fit jumps from 1 to 3 units once the whole pair has room; a result of 2 would let a line
    // break split the pair.
    EXPECT_EQ(Measure(surface_, u"a" + pair + u"b", a + pairWidth).fit, 3);
}

TEST_F(QtSurfaceTest, LoneSurrogateIsMeasuredAsAReplacementCharacter) {
    const int replacement = WidthOf(surface_, u"\uFFFD");
    ASSERT_GT(replacement, 0);
    // The escape ends before the y, which is no hex digit. Here a high surrogate lacks its low
    // half, and in the next check a low one lacks its high half; subtracting the x leaves the
    // width of the stray unit.
    EXPECT_EQ(Measure(surface_, u"x\xD834y").extents[1] - WidthOf(surface_, u"x"), replacement);
    EXPECT_EQ(Measure(surface_, u"x\xDD1Ey").extents[1] - WidthOf(surface_, u"x"), replacement);
}

TEST_F(QtSurfaceTest, TabsAndParagraphEndsMeasureAsSpaces) {
    const int space = WidthOf(surface_, u" ");
    ASSERT_GT(space, 0);
    // A tab isn't stretched to a tab stop, and the line and paragraph separators don't start a new
    // line. They are tried alone and between letters, where the later extents must not shift
    // either.
    for (const char16_t c : {u'\t', u'\r', u'\n', u'\u2028', u'\u2029'}) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<int>(c));
        EXPECT_EQ(WidthOf(surface_, std::u16string(1, c)), space);
        EXPECT_EQ(Measure(surface_, std::u16string{u'a', c, u'b'}).extents, Measure(surface_, u"a b").extents);
    }
}

// Drawing.

struct DrawnRun {
    QImage image;
    // Right and bottom are exclusive: the pixel at cell.right already lies outside.
    Rect cell;
};

// The cell is computed from the measured width and the font height, not from the pixels, so the
// tests compare what was drawn with what was measured.
DrawnRun DrawRun(std::u16string_view text, ColorRef textColour, ColorRef background, int x = 20, int y = 30) {
    DrawnRun run;
    run.image = Painted(WhiteImage(300, 80), [&](QtSurface& surface) {
        const auto font = surface.CreateFont(Arial());
        surface.SelectFont(*font);
        TextMetrics metrics;
        surface.GetTextMetrics(metrics);
        surface.SetTextColour(textColour);
        surface.SetBackgroundColour(background);
        surface.TextOut(x, y, text);
        run.cell = {x, y, x + WidthOf(surface, text), y + metrics.height};
    });
    return run;
}

TEST(QtSurfaceDrawTest, TextFillsItsCellWithTheBackgroundAndNothingElse) {
    const ColorRef background = ThemeColour(2);
    const DrawnRun run = DrawRun(u"Hello, Welt!", 0x000000, background);
    const QRgb cellColour = ToQRgb(background);
    int backgroundPixels = 0;
    int inkPixels = 0;
    for (int y = 0; y < run.image.height(); ++y) {
        for (int x = 0; x < run.image.width(); ++x) {
            const QRgb pixel = run.image.pixel(x, y);
            if (!run.cell.Contains(x, y)) {
                // Neither the fill nor an overhanging glyph may leave a trace beyond the measured
                // cell.
                ASSERT_EQ(pixel, kWhite) << "outside the cell at " << x << "," << y;
                continue;
            }
            // Black ink blended into the background darkens every channel, never lightens one.
            ASSERT_LE(qRed(pixel), qRed(cellColour)) << x << "," << y;
            ASSERT_LE(qGreen(pixel), qGreen(cellColour)) << x << "," << y;
            ASSERT_LE(qBlue(pixel), qBlue(cellColour)) << x << "," << y;
            backgroundPixels += pixel == cellColour;
            inkPixels += qGray(pixel) < 64;
        }
    }
    EXPECT_GT(backgroundPixels, run.cell.Width() * run.cell.Height() / 2);
    EXPECT_GT(inkPixels, 20);
    // The outermost columns hold bare background over the full height, which shows that the fill
    // reaches both edges and not just the area around the glyphs.
    for (int y = run.cell.top; y < run.cell.bottom; ++y) {
        EXPECT_EQ(run.image.pixel(run.cell.left, y), cellColour) << "row " << y;
        EXPECT_EQ(run.image.pixel(run.cell.right - 1, y), cellColour) << "row " << y;
    }
}

TEST(QtSurfaceDrawTest, WhiteTextOnBlack) {
    const DrawnRun run = DrawRun(u"Selected", 0xFFFFFF, 0x000000);
    int brightPixels = 0;
    for (int y = run.cell.top; y < run.cell.bottom; ++y) {
        for (int x = run.cell.left; x < run.cell.right; ++x) {
            const QRgb pixel = run.image.pixel(x, y);
            // Equal channels mean that glyph edges are smoothed in greys; subpixel rendering would
            // leave coloured fringes.
            ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)) << x << "," << y;
            brightPixels += qGray(pixel) > 192;
        }
    }
    EXPECT_GT(brightPixels, 20);
    EXPECT_EQ(run.image.pixel(run.cell.left, run.cell.top), qRgb(0, 0, 0));
    EXPECT_EQ(run.image.pixel(run.cell.right - 1, run.cell.bottom - 1), qRgb(0, 0, 0));
    EXPECT_EQ(run.image.pixel(run.cell.right, run.cell.top), kWhite);
    EXPECT_EQ(run.image.pixel(run.cell.left, run.cell.bottom), kWhite);
}

// The cuts are ascending offsets at which one run ends and the next begins, and an empty list
// draws the text in one piece. Cuts of 6 and 17 give the runs [0, 6), [6, 17) and [17, end). A run
// starts at 10 plus the extent of the character before it, measured on the whole text.
QImage DrawInRuns(std::u16string_view text, const std::vector<std::size_t>& cuts, ColorRef background) {
    return Painted(WhiteImage(400, 60), [&](QtSurface& surface) {
        const auto font = surface.CreateFont(Arial());
        surface.SelectFont(*font);
        surface.SetBackgroundColour(background);
        std::vector<int> extents(text.size());
        int fit = 0;
        TextSize size;
        surface.MeasureText(text, 0, fit, extents.data(), size);
        std::size_t start = 0;
        for (const std::size_t end : cuts) {
            surface.TextOut(10 + (start == 0 ? 0 : extents[start - 1]), 20, text.substr(start, end - start));
            start = end;
        }
        // The rest after the last cut, or the whole text when there are no cuts.
        surface.TextOut(10 + (start == 0 ? 0 : extents[start - 1]), 20, text.substr(start));
    });
}

TEST(QtSurfaceDrawTest, RunsDrawnAtTheirExtentsGiveTheWholeLine) {
    const std::u16string text = u"Heute regnet es. Завтра солнце!";
    const QImage whole = DrawInRuns(text, {}, ThemeColour(3));
    // Cuts at spaces: no glyph's ink crosses them, so the pixels are the same.
    EXPECT_EQ(DifferingPixels(whole, DrawInRuns(text, {6, 17, 24}, ThemeColour(3))).size(), 0u);
}

TEST(QtSurfaceDrawTest, RunsCutInsideWordsDifferOnlyWhereInkCrossesTheSeam) {
    const std::u16string text = u"Heute regnet es. Завтра солнце!";
    const QImage whole = DrawInRuns(text, {}, ThemeColour(3));
    std::vector<int> extents(text.size());
    {
        // Measuring depends on the font and the dpi, not on the size of the picture, so a tiny
        // image yields the same extents that DrawInRuns uses.
        QImage image = WhiteImage(10, 10);
        QtSurface surface(&image);
        const auto font = surface.CreateFont(Arial());
        surface.SelectFont(*font);
        int fit = 0;
        TextSize size;
        surface.MeasureText(text, 0, fit, extents.data(), size);
    }
    // Starting at 1 and stopping before the end keeps both runs non-empty and cut - 1 a valid
    // index.
    for (std::size_t cut = 1; cut < text.size(); ++cut) {
        // The background of the right run covers what the left run's last glyph draws beyond its
        // advance: anti-aliased edge pixels in the first column of the right run at most.
        const int seam = 10 + extents[cut - 1];
        for (const QPoint& p : DifferingPixels(whole, DrawInRuns(text, {cut}, ThemeColour(3)))) {
            ASSERT_EQ(p.x(), seam) << "cut at " << cut << ", pixel " << p.x() << "," << p.y();
        }
    }
}

TEST(QtSurfaceDrawTest, TabIsDrawnAsASpace) {
    EXPECT_EQ(DifferingPixels(DrawInRuns(u"a\tb", {}, 0xFFFFFF), DrawInRuns(u"a b", {}, 0xFFFFFF)).size(), 0u);
}

TEST(QtSurfaceDrawTest, FillRectCoversExactlyTheRectangle) {
    // Three different channel values, so that swapped red and blue would show.
    const ColorRef colour = MakeColorRef(0x12, 0x34, 0x56);
    // Half-open like the text cells: columns 10 to 29 and rows 20 to 24 are filled.
    const Rect rect{10, 20, 30, 25};
    const QImage image = Painted(WhiteImage(50, 40), [&](QtSurface& surface) { surface.FillRect(rect, colour); });
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), rect.Contains(x, y) ? qRgb(0x12, 0x34, 0x56) : kWhite) << x << "," << y;
}

TEST(QtSurfaceDrawTest, BorrowedPainterStaysActive) {
    QImage image = WhiteImage(40, 40);
    QPainter painter(&image);
    {
        // Built on an existing painter, the surface only borrows it: leaving this scope must not
        // end the painting, unlike a surface that was given an image.
        QtSurface surface(painter);
        EXPECT_EQ(&surface.Painter(), &painter);
        surface.FillRect({0, 0, 10, 10}, 0x0000FF);
    }
    ASSERT_TRUE(painter.isActive());
    painter.fillRect(QRect(20, 20, 10, 10), Qt::blue);
    // The painter is ended before the image is read, as Painted does by closing its scope.
    painter.end();
    // The fill colour 0x0000FF was a ColorRef, so it has to appear as red.
    EXPECT_EQ(image.pixel(5, 5), qRgb(0xFF, 0, 0));
    EXPECT_EQ(image.pixel(25, 25), qRgb(0, 0, 0xFF));
}

}  // namespace
}  // namespace veldrin
