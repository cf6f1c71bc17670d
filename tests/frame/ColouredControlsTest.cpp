/*
 * Draws the panel controls into images and reads single pixels, and checks their layout through
 * widget geometry. Flat colours are compared exactly as "r,g,b" text, while gradients are compared
 * by channel distance with a small tolerance for rounding. The splitter and pane tests hand plain
 * child widgets to the control under test and then follow how it sizes, hides and focuses them.
 * Expected positions are written as sums of the widget size and fixed margins, so a change of a
 * margin in a control has to be repeated here.
 */
#include "frame/CColorPaneContainer.h"
#include "frame/ColouredControls.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSplitterHandle>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace veldrin::test {
namespace {

// Colours are compared as text so that a failed check prints readable numbers such as
// "231,233,235".
std::string Rgb(const QColor& colour) {
    return std::to_string(colour.red()) + "," + std::to_string(colour.green()) + "," + std::to_string(colour.blue());
}
std::string Rgb(ColorRef colour) { return Rgb(QColorFromColorRef(colour)); }

// The largest difference in any channel.
int Distance(const QColor& colour, ColorRef expected) {
    // For example, 130,128,125 against 0x808080 differs by 2, 0 and 3, which gives 3.
    const QColor other = QColorFromColorRef(expected);
    return std::max({std::abs(colour.red() - other.red()), std::abs(colour.green() - other.green()),
                     std::abs(colour.blue() - other.blue())});
}

// grab paints the widget into a pixmap by itself, so other windows covering it do not get into the
// picture.
QImage Picture(QWidget& widget) { return widget.grab().toImage(); }

// The lowest byte of a ColorRef is red, so 231,233,235 is the number 0xEBE9E7. Reading it as red,
// green, blue would swap the outer two channels.
TEST(ColourValues, ColorRefsAreBlueGreenRed) {
    EXPECT_EQ(Rgb(kPanelColour), "231,233,235");
    EXPECT_EQ(Rgb(kPaneTitleTopColour), "206,212,219");
    EXPECT_EQ(Rgb(kBandColour), "245,247,249");
}

// ---------------------------------------------------------------- bands

TEST(ColouredBand, PlainFillBetweenPanelColouredEdges) {
    CColoredGroupBoxCtrl band;
    band.resize(50, 20);
    band.show();
    QImage picture = Picture(band);
    // The top, middle and bottom rows look alike, which shows that the edges run down the left and
    // right sides only: columns 0 and 49 of a band 50 wide.
    for (const int y : {0, 10, 19}) {
        EXPECT_EQ(Rgb(picture.pixelColor(0, y)), Rgb(kPanelColour));
        EXPECT_EQ(Rgb(picture.pixelColor(49, y)), Rgb(kPanelColour));
        EXPECT_EQ(Rgb(picture.pixelColor(1, y)), Rgb(kBandColour));
        EXPECT_EQ(Rgb(picture.pixelColor(48, y)), Rgb(kBandColour));
    }
    // The fill colour reaches only the inside; the edge columns keep the panel colour.
    band.SetFillColour(kWhiteColour);
    picture = Picture(band);
    EXPECT_EQ(Rgb(picture.pixelColor(25, 10)), Rgb(kWhiteColour));
    EXPECT_EQ(Rgb(picture.pixelColor(0, 10)), Rgb(kPanelColour));
}

TEST(ColouredBand, GradientRunsDownAndIgnoresTheFillColour) {
    constexpr ColorRef kFrom = 0x000000;
    constexpr ColorRef kTo = 0xFFFFFF;
    CColoredGroupBoxCtrl band;
    band.resize(40, 100);
    band.SetGradient(kFrom, kTo);
    // Plain red, set after the gradient, so that a later fill colour is shown not to replace it.
    band.SetFillColour(0x0000FF);
    band.show();
    const QImage picture = Picture(band);
    EXPECT_LE(Distance(picture.pixelColor(20, 0), kFrom), 3);
    EXPECT_LE(Distance(picture.pixelColor(20, 99), kTo), 3);
    // Row 50 of 100 lies just past the middle, at about 255 * 50 / 99 = 129 against 128 in
    // 0x808080. The tolerance of 3 covers this and the rounding of the painter.
    EXPECT_LE(Distance(picture.pixelColor(20, 50), 0x808080), 3);
    // Comparing red alone is enough here, because each step from black to white is a grey with
    // equal channels.
    for (int y = 1; y < 100; ++y) EXPECT_GE(picture.pixelColor(20, y).red(), picture.pixelColor(20, y - 1).red());
    EXPECT_EQ(Rgb(picture.pixelColor(0, 50)), Rgb(kPanelColour));
    EXPECT_EQ(Rgb(picture.pixelColor(39, 50)), Rgb(kPanelColour));
}

TEST(ColouredDialog, LabelsShowTheDialogBackgroundBehindTheirText) {
    QWidget dialog;
    auto* label = new QLabel("Name", &dialog);
    // The label covers x 10 to 129 and y 10 to 39. The pixel at 5,5 is therefore the bare dialog,
    // and the one at 128,38 lies just inside the label's lower right corner.
    label->setGeometry(10, 10, 120, 30);
    dialog.resize(200, 100);
    for (const ColorRef colour : {kWhiteColour, kPanelColour}) {
        // The second round changes a dialog that is already shown, so the label has to follow a
        // new background as well as a first one.
        SetDialogBackground(dialog, colour);
        dialog.show();
        const QImage picture = Picture(dialog);
        EXPECT_EQ(Rgb(picture.pixelColor(5, 5)), Rgb(colour));
        EXPECT_EQ(Rgb(picture.pixelColor(128, 38)), Rgb(colour));  // inside the label, clear of its text
    }
}

// ---------------------------------------------------------------- splitters

class SplitterFixture : public ::testing::Test {
protected:
    // The panes go in before the splitter gets its size, and the wait makes sure the window is on
    // screen before geometry is read.
    void Show(CColorSplitterWindowT& splitter, const QSize& size) {
        splitter.SetSplitterPanes(first, second);
        splitter.resize(size);
        splitter.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&splitter));
    }

    QWidget* first = new QWidget;   // owned by the splitter once shown in it
    QWidget* second = new QWidget;
};

TEST_F(SplitterFixture, BarIsPanelColouredAndGoesWithAHiddenPane) {
    CColorSplitterWindowT splitter(Qt::Horizontal);
    Show(splitter, QSize(600, 300));
    splitter.SetSplitterPos(200);
    QSplitterHandle* bar = splitter.handle(1);
    // The bar's width is asked from the splitter and not written as a number. With a bar of 4, the
    // second pane would start at 204 and be 396 wide.
    const int barWidth = splitter.handleWidth();

    EXPECT_EQ(splitter.GetSplitterPos(), 200);
    EXPECT_EQ(first->width(), 200);
    EXPECT_EQ(second->geometry(), QRect(200 + barWidth, 0, 600 - 200 - barWidth, 300));
    ASSERT_FALSE(bar->isHidden());
    EXPECT_EQ(Rgb(Picture(*bar).pixelColor(barWidth / 2, 150)), Rgb(kPanelColour));
    EXPECT_EQ(splitter.GetSinglePaneMode(), CColorSplitterWindowT::kPaneNone);

    // The mode names the pane that stays. The other pane and the bar are both hidden, so the first
    // one gets the full 600.
    splitter.SetSinglePaneMode(CColorSplitterWindowT::kPaneFirst);
    EXPECT_EQ(splitter.GetSinglePaneMode(), CColorSplitterWindowT::kPaneFirst);
    EXPECT_TRUE(second->isHidden());
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(first->geometry(), QRect(0, 0, 600, 300));  // no bar left at the right edge
    // The position is remembered, not measured: it stays 200 while the pane is 600 wide, and it is
    // what returns when both panes show again.
    EXPECT_EQ(splitter.GetSplitterPos(), 200);

    splitter.SetSinglePaneMode(CColorSplitterWindowT::kPaneNone);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_FALSE(second->isHidden());
    EXPECT_EQ(first->width(), 200);
}

// Qt::Vertical stacks the panes, so the position is the height of the upper one and the bar
// between them lies horizontally.
TEST_F(SplitterFixture, BottomPaneAloneFillsAHorizontalSplitter) {
    CColorSplitterWindowT splitter(Qt::Vertical);
    Show(splitter, QSize(400, 500));
    splitter.SetSplitterPos(85);
    EXPECT_EQ(first->height(), 85);

    splitter.SetSinglePaneMode(CColorSplitterWindowT::kPaneSecond);
    EXPECT_EQ(splitter.GetSinglePaneMode(), CColorSplitterWindowT::kPaneSecond);
    EXPECT_TRUE(first->isHidden());
    EXPECT_TRUE(splitter.handle(1)->isHidden());
    EXPECT_EQ(second->geometry(), QRect(0, 0, 400, 500));
}

// At this point there are no panes and no real size to divide, so the position has to be stored
// and applied once the splitter is shown.
TEST_F(SplitterFixture, PositionSetBeforeTheSplitterHasItsSizeIsKept) {
    CColorSplitterWindowT splitter(Qt::Horizontal);
    splitter.SetSplitterPos(150);
    EXPECT_EQ(splitter.GetSplitterPos(), 150);
    Show(splitter, QSize(500, 200));
    EXPECT_EQ(first->width(), 150);
    EXPECT_EQ(splitter.GetSplitterPos(), 150);
}

// While one pane is alone, a new position is only noted: the first pane keeps the full 500 and
// takes 320 when the second returns.
TEST_F(SplitterFixture, PositionSetInSinglePaneModeAppliesWhenBothShow) {
    CColorSplitterWindowT splitter(Qt::Horizontal);
    Show(splitter, QSize(500, 200));
    splitter.SetSinglePaneMode(CColorSplitterWindowT::kPaneFirst);
    splitter.SetSplitterPos(320);
    EXPECT_EQ(first->width(), 500);
    splitter.SetSinglePaneMode(CColorSplitterWindowT::kPaneNone);
    EXPECT_EQ(first->width(), 320);
}

// ---------------------------------------------------------------- titled pane

TEST(ColouredPane, TitleHeightFollowsTheFont) {
    // The title is the font's pixel size plus 10, but at least 22. Sizes 8 and 12 both give 22, 13
    // is the first to go above it with 23, and 20 gives 30.
    CColorPaneContainer pane;
    for (const int pixels : {8, 12, 13, 20, 30}) {
        QFont font = pane.font();
        font.setPixelSize(pixels);
        pane.setFont(font);
        // QFontInfo reports the size of the font really in use, which can differ from the one
        // asked for.
        EXPECT_EQ(pane.TitleHeight(), std::max(22, QFontInfo(font).pixelSize() + 10)) << pixels;
    }
    QFont large = pane.font();
    large.setPixelSize(30);
    pane.setFont(large);
    EXPECT_EQ(pane.TitleHeight(), 40);
}

// A pane 230 by 400 with a line edit as its client. It is not shown here, so a test can still set
// colours before the first paint.
class PaneFixture : public ::testing::Test {
protected:
    PaneFixture() {
        pane.SetClient(client);
        pane.resize(230, 400);
    }

    CColorPaneContainer pane{"Themes palette"};
    QLineEdit* client = new QLineEdit;  // the pane takes it
};

TEST_F(PaneFixture, ClientFillsThePaneBelowTheTitle) {
    pane.show();
    const int titleHeight = pane.TitleHeight();
    EXPECT_EQ(client->geometry(), QRect(0, titleHeight, 230, 400 - titleHeight));
    // The client has become a child of the pane, so Qt deletes it together with the pane.
    EXPECT_EQ(client->parentWidget(), &pane);
    pane.resize(300, 500);
    EXPECT_EQ(client->geometry(), QRect(0, titleHeight, 300, 500 - titleHeight));
}

TEST_F(PaneFixture, CloseButtonSitsTopRightAndAsksToClose) {
    int requests = 0;
    QObject::connect(&pane, &CColorPaneContainer::closeRequested, [&] { ++requests; });
    pane.show();
    // The button is 20 wide and ends 3 short of the right edge: it starts at 230 - 23 = 207. The
    // distance is kept from the right, so it moves along when the pane is widened.
    EXPECT_EQ(pane.CloseButton().geometry(), QRect(230 - 23, 3, 20, 18));
    QTest::mouseClick(&pane.CloseButton(), Qt::LeftButton);
    EXPECT_EQ(requests, 1);
    pane.resize(300, 400);
    EXPECT_EQ(pane.CloseButton().geometry(), QRect(300 - 23, 3, 20, 18));
}

TEST_F(PaneFixture, FocusGoesToTheClient) {
    pane.show();
    pane.activateWindow();
    // A widget has focus only while its window is active, so without this wait the check below
    // could fail for reasons outside the pane.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pane));
    pane.setFocus();
    EXPECT_TRUE(client->hasFocus());
}

TEST_F(PaneFixture, LongTitleIsShortenedWithAnEllipsis) {
    // The text starts 4 from the left and leaves 27 free on the right, 23 for the close button and
    // its margin and 4 as a gap. At a width of 230 that leaves 199.
    EXPECT_EQ(pane.TitleTextRect(), QRect(4, 0, 230 - 4 - 27, pane.TitleHeight()));
    EXPECT_EQ(pane.Title(), "Themes palette");
    EXPECT_EQ(pane.DisplayedTitle(), "Themes palette");
    pane.SetTitle(QString("A title far too long for a pane of this width, which it cannot show").repeated(2));
    const QString shown = pane.DisplayedTitle();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // Measured in the pane's own font, so the ellipsis counts towards the width that has to fit.
    EXPECT_LE(QFontMetrics(pane.font()).horizontalAdvance(shown), pane.TitleTextRect().width());
}

TEST_F(PaneFixture, TitleGradientRunsFromTheDarkerTopToThePanelColour) {
    // The gradient fields are set before the pane is first painted, so no repaint has to be asked
    // for.
    pane.gradient = true;
    pane.colourFrom = kPaneTitleTopColour;
    pane.colourTo = kPanelColour;
    pane.show();
    const QImage picture = Picture(pane);
    const int bottom = pane.TitleHeight() - 1;
    // Column 1 is clear of the title text, which starts at 4, so only the background is measured.
    EXPECT_LE(Distance(picture.pixelColor(1, 0), kPaneTitleTopColour), 1);
    EXPECT_LE(Distance(picture.pixelColor(1, bottom), kPanelColour), 1);
    EXPECT_LT(picture.pixelColor(1, 0).red(), picture.pixelColor(1, bottom).red());
}

TEST_F(PaneFixture, TitleWithoutGradientIsPanelColouredInsideAnEdge) {
    pane.show();
    const QImage picture = Picture(pane);
    // No gradient is set here, so this relies on it being off by default. Column 3 lies between
    // the edge at column 0 and the text at column 4.
    EXPECT_EQ(Rgb(picture.pixelColor(3, pane.TitleHeight() / 2)), Rgb(kPanelColour));
    EXPECT_NE(Rgb(picture.pixelColor(0, pane.TitleHeight() / 2)), Rgb(kPanelColour));
}

}  // namespace
}  // namespace veldrin::test
