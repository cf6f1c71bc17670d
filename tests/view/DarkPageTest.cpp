// The dark page as the real view draws it: dark paper, light text and headers, the dark variants of the
// theme colours, the selection and the caret in the page's own colours; back to light, the light page
// is the same picture as before.
#include "ViewTestHost.h"
#include "layout/PageColours.h"

namespace veldrin::test {
namespace {

QRgb Rgb(ColorRef colour) { return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

class DarkPage : public DiaryViewFixture {
protected:
    // Day 1: runs of three characters on each theme colour, a sentence, an empty line on colour 4.
    void SetUp() override {
        std::vector<int> themes;
        for (int theme = 0; theme < 8; ++theme) themes.insert(themes.end(), 3, theme);
        Open({Page(2026, 3, 1, {ThemedRow("aaabbbcccdddeeefffggghhh\r", themes), Row("Selected words here.\r"),
                                Row("\r", 4)}),
              Page(2026, 3, 2, {Row("The second day.\r")})});
        for (int id = 3; id < 8; ++id) host->Model().keyGroups[id] = KeyGroup{id, u"Theme", id};
        View().ForceRecalcView();
        host->Settle();
    }

    void Show(const PageColours& colours) {
        View().SetPageColours(colours);
        View().Refresh();
        host->Settle();
    }

    QImage Picture() { return View().Picture().convertToFormat(QImage::Format_RGB32); }
    int Count(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
        int count = 0;
        const QRect clipped = area & image.rect();
        for (int y = clipped.top(); y <= clipped.bottom(); ++y)
            for (int x = clipped.left(); x <= clipped.right(); ++x) count += test(image.pixel(x, y));
        return count;
    }
};

TEST_F(DarkPage, DrawsPaperTextThemesAndSelectionInTheDarkColours) {
    const PageColours& dark = PageColours::Dark();
    State().selectionActive = true;
    State().selectionStart = {0, 1, 0};
    State().selectionEnd = {0, 1, 8};
    Show(dark);
    const QImage image = Picture();
    // Nothing of the light page is left: no white paper, no black ink.
    EXPECT_EQ(Count(image, image.rect(), [](QRgb p) { return p == qRgb(255, 255, 255); }), 0);
    EXPECT_EQ(Count(image, image.rect(), [](QRgb p) { return qGray(p) < 20; }), 0);
    EXPECT_EQ(image.pixel(image.width() / 2, image.height() - 5), Rgb(dark.page));
    // Each run's cells stand on its theme's dark colour; the last run's colour fills the line's end.
    for (int theme = 0; theme < 8; ++theme) {
        const QRect cells = host->CellsOf(0, 0, 3 * theme, 3 * theme + 3);
        EXPECT_EQ(image.pixel(cells.center().x(), cells.top()), Rgb(dark.Theme(theme))) << "theme " << theme;
    }
    const DiaryRow& runs = host->RowAt(0, 0);
    EXPECT_EQ(image.pixel(host->TextRect().right - 2, runs.top + 2), Rgb(dark.Theme(7)));
    // Text is light on dark: its ink is much lighter than the page.
    const QRect sentence = host->CellsOf(1, 0, 0, 10);
    EXPECT_GT(Count(image, sentence, [](QRgb p) { return qGray(p) > 150; }), 20);
    // The selection is the text's colour with the page's colour for its letters.
    const QRect selected = host->CellsOf(0, 1, 0, 8);
    EXPECT_GT(Count(image, selected, [&](QRgb p) { return p == Rgb(dark.selectedBackground); }),
              selected.width() * selected.height() / 2);
    // The empty line of theme 4 is filled across.
    const DiaryRow& empty = host->RowAt(0, 2);
    EXPECT_EQ(image.pixel(host->TextRect().left + 100, empty.top + 2), Rgb(dark.Theme(4)));
    // The header above the first line: light ink on the page.
    const QRect header(host->TextRect().left, host->TextRect().top, 80, runs.top - host->TextRect().top);
    EXPECT_GT(Count(image, header, [](QRgb p) { return qGray(p) > 150; }), 20);
}

TEST_F(DarkPage, TheCaretIsDrawnInTheTextColour) {
    Show(PageColours::Dark());
    PutCaret({1, 0, 3});
    ASSERT_TRUE(View().IsCaretDrawn());
    const QImage shown = View().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect caret = View().CaretRect();
    EXPECT_EQ(shown.pixel(caret.center()), Rgb(PageColours::Dark().caret));
}

TEST_F(DarkPage, BackToLightThePictureIsTheLightPageAgain) {
    const QImage before = Picture();
    Show(PageColours::Dark());
    ASSERT_NE(Picture(), before);
    Show(PageColours::Light());
    EXPECT_EQ(Picture(), before);
}

}  // namespace
}  // namespace veldrin::test
