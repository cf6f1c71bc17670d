// The formatter drawing a small diary through the Qt surface into a picture: the pixels that show theme
// colours, the selection and the marker of a selected empty line.
#include "../model/ModelTestUtil.h"
#include "state/DiaryViewContext.h"
#include "layout/ViewFormatter.h"
#include "view/QtSurface.h"

#include <QImage>

#include <functional>
#include <iterator>

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {

QRgb Rgb(ColorRef colour) { return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

class FormatterPixels : public ::testing::Test {
protected:
    FormatterPixels() : image(400, 160, QImage::Format_RGB32) {
        image.fill(Qt::magenta);
        context.state = std::make_unique<EditorState>();
        context.model = MakeModel();
        // "aabbcc" on themes 0, 1 and 2, then an empty paragraph of theme 1.
        context.model->pages.push_back(Page(2024, 6, 1, {ThemedRow("aabbcc\r", {0, 0, 1, 1, 2, 2, 2}), Row("\r", 1)}));
        context.state->viewTop = {0, 0, 0};
    }

    void Draw(bool themeColours = true) {
        context.formatter.reset();
        surface.reset();  // one painter on the picture at a time
        surface = std::make_unique<QtSurface>(&image);
        context.formatter =
            std::make_unique<ViewFormatter>(Rect{0, 0, image.width(), image.height()}, *surface, true, context, themeColours);
        context.formatter->DoRecalcView();
    }

    const DiaryRow& Line(int row) const { return context.model->GetRow(0, row); }
    int TextLeft() const { return context.formatter->CalculateTextRect().left; }
    int TextRight() const { return context.formatter->CalculateTextRect().right; }
    int Step() const { return context.formatter->GetLineStep(); }
    // The middle of character column c of row r, in its cell.
    QPoint CellMiddle(int r, int c) const {
        return {TextLeft() + (Line(r).Extents()[c] + Line(r).Extents()[c + 1]) / 2, Line(r).top + 1};
    }
    // Counts pixels of a colour in a rectangle.
    int Count(const QRect& area, QRgb colour) const {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) == colour;
        return count;
    }

    QImage image;
    std::unique_ptr<QtSurface> surface;
    DiaryViewContext context;
};

TEST_F(FormatterPixels, ARunShowsOnItsThemeColourAndOnlyTheLastReachesTheEdge) {
    Draw();
    const int top = Line(0).top;
    // The cells of "bb" are backed with theme colour 1, the cells of "aa" stay white.
    EXPECT_EQ(image.pixel(CellMiddle(0, 2)), Rgb(kThemeColours[1]));
    EXPECT_EQ(image.pixel(CellMiddle(0, 0).x(), top), Rgb(0xFFFFFF));
    // Below the cells only the last run's colour fills the line step, right to the edge.
    const int lastRow = top + Step() - 1;
    EXPECT_EQ(image.pixel(CellMiddle(0, 2).x(), lastRow), Rgb(0xFFFFFF));
    EXPECT_EQ(image.pixel(CellMiddle(0, 4).x(), lastRow), Rgb(kThemeColours[2]));
    EXPECT_EQ(image.pixel(TextRight() - 1, lastRow), Rgb(kThemeColours[2]));
    EXPECT_EQ(image.pixel(TextRight() + 1, top + 2), Rgb(0xFFFFFF));
    // The empty paragraph of theme 1 fills its whole line.
    EXPECT_EQ(image.pixel(TextLeft() + 100, Line(1).top + Step() - 1), Rgb(kThemeColours[1]));
}

TEST_F(FormatterPixels, SelectedTextIsWhiteOnBlack) {
    context.state->selectionActive = true;
    context.state->selectionStart = {0, 0, 0};
    context.state->selectionEnd = {0, 0, 2};
    Draw();
    const QRect aa(TextLeft(), Line(0).top, Line(0).Extents()[2], context.state->lineHeight);
    EXPECT_GT(Count(aa, qRgb(0, 0, 0)), aa.width() * aa.height() / 2);
    int light = 0;  // the glyphs, drawn in white (their edges blend into the black)
    for (int y = aa.top(); y <= aa.bottom(); ++y)
        for (int x = aa.left(); x <= aa.right(); ++x) light += qGray(image.pixel(x, y)) > 160;
    EXPECT_GT(light, 4);
    EXPECT_EQ(Count(aa, Rgb(kThemeColours[1])), 0);
}

TEST_F(FormatterPixels, ASelectedEmptyLineShowsAFifteenPixelMarker) {
    context.state->selectionActive = true;
    context.state->selectionStart = {0, 0, 6};
    context.state->selectionEnd = {0, 1, 1};
    Draw();
    const int y = Line(1).top + Step() / 2;
    EXPECT_EQ(Count(QRect(TextLeft(), y, 15, 1), qRgb(0, 0, 0)), 15);
    EXPECT_EQ(image.pixel(TextLeft() + 15, y), Rgb(0xFFFFFF));
    EXPECT_EQ(image.pixel(TextLeft() - 1, y), Rgb(0xFFFFFF));
}

TEST_F(FormatterPixels, NoThemeColourWithThemeColoursOff) {
    Draw(false);
    for (int index = 1; index < kThemeColourCount; ++index)
        EXPECT_EQ(Count(image.rect(), Rgb(kThemeColours[static_cast<std::size_t>(index)])), 0) << index;
    EXPECT_EQ(Count(image.rect(), qRgb(255, 0, 255)), 0);  // the whole picture was painted
}

// A picture kept across layouts and drawn again only where lines changed shows, after every change, the
// pixels of a picture drawn whole.
TEST_F(FormatterPixels, APictureRedrawnInPartsEqualsOneDrawnWhole) {
    context.model->pages.front().rows.push_back(Row("Grüße, утро и вечер — Müller\r", 2));
    context.model->pages.front().rows.push_back(Row("the last line\r"));
    const std::function<void()> changes[] = {
        [&] { context.model->GetRow(0, 0).InsertCharAt(3, u'x'); },
        [&] {
            context.state->selectionActive = true;
            context.state->selectionStart = {0, 0, 2};
            context.state->selectionEnd = {0, 2, 4};
        },
        [&] { context.state->selectionActive = false; },
        [&] { context.model->GetRow(0, 2).SetKeyIds(5, 4, 1); },
        [&] { context.model->GetPage(0).rows.erase(context.model->GetPage(0).rows.begin() + 1); },
        [&] { context.state->viewTop = {0, -1, 0}; },
    };
    Draw();
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        context.model->GetPage(0).formattedWidth = 0;
        for (DiaryRow& row : context.model->GetPage(0).rows) row.formattedWidth = 0;
        context.formatter->DoRecalcView();
        const QImage inParts = image.copy();
        Draw();
        EXPECT_EQ(inParts, image) << "after change " << i;
    }
}

}  // namespace
}  // namespace veldrin::test
