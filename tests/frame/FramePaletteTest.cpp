// The frame's own surfaces (ribbon, themes palette, pane title, splitter bars) under light and dark
// desktop palettes: every text stays readable on what it is painted on, the light look keeps its fixed
// colours, and a palette changed while the program runs is followed.
#include "FakePrompts.h"
#include "TempDir.h"
#include "frame/CColorPaneContainer.h"
#include "frame/CGroupToolbox.h"
#include "frame/CMainFrame.h"
#include "frame/CRibbonBar.h"
#include "frame/ColouredControls.h"
#include "frame/CommandIds.h"
#include "frame/FrameColours.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QSplitterHandle>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace veldrin::test {
namespace {

// A dark desktop palette of the usual kind: light text on dark grey.
QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    dark.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    dark.setColor(QPalette::Mid, QColor(0x28, 0x28, 0x28));
    dark.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    // The two-argument setColor() above sets a role for all colour groups, the disabled one
    // included. These two lines must therefore come after it, or their grey would be overwritten
    // with white.
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return dark;
}

// Relative luminance as WCAG defines it: each channel is scaled to 0..1, made linear and weighted.
// The weights add up to 1, so black gives 0 and white gives 1.
double Luminance(QRgb pixel) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

// The lighter colour is always divided by the darker, so the order of the arguments does not
// matter. Equal colours give 1, and black on white gives 1.05 / 0.05 = 21.
double ContrastRatio(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text on its ground: the ground is the area's most frequent colour, the text the pixel
// that stands out from it most.
double TextContrast(const QImage& image, const QRect& area) {
    // Alpha is forced to opaque before counting, so that pixels differing only in alpha count as
    // one colour.
    std::map<QRgb, int> counts;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb ground = 0;
    // Starting below zero lets the first colour win at once. On a tie the colour with the lower
    // value stays, as the map is ordered and only a larger count replaces it.
    int most = -1;
    for (const auto& [colour, count] : counts)
        if (count > most) std::tie(ground, most) = std::tie(colour, count);
    double best = 1.0;
    for (const auto& [colour, count] : counts) best = std::max(best, ContrastRatio(colour, ground));
    return best;
}

// The rectangle to examine for one caption; the text serves only to name it when a check fails.
struct TextArea {
    std::string what;
    QRect area;  // in the frame's coordinates
};

// Where the frame's own surfaces show text: the ribbon's and the palette's captions, the ribbon buttons'
// captions beside or under their pictures, the palette pane's title.
std::vector<TextArea> FrameTexts(CMainFrame& frame) {
    std::vector<TextArea> texts;
    // Only the corner is moved into the frame's coordinates, the size stays as it is. The result
    // is used directly as pixel positions in the image grabbed from the frame.
    const auto place = [&](QWidget& widget, const QRect& area) { return QRect(widget.mapTo(&frame, area.topLeft()), area.size()); };
    for (QWidget* surface : {static_cast<QWidget*>(frame.findChild<CRibbonBar*>()),
                             static_cast<QWidget*>(frame.findChild<CGroupToolbox*>())}) {
        for (QLabel* label : surface->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty()) texts.push_back({label->text().toStdString(), place(*label, label->rect())});
    }
    for (QToolButton* button : frame.findChild<CRibbonBar*>()->findChildren<QToolButton*>()) {
        // Hidden buttons are not in the grabbed image, and greyed captions are not held to the
        // contrast limit.
        if (!button->isVisible() || !button->isEnabled() || button->text().isEmpty()) continue;
        const int textHeight = button->fontMetrics().height();
        const QRect r = button->rect();
        // The picture is kept out of the area, or its colours could count as text. Beside a 16
        // pixel icon on a button 60 wide, the caption starts at 22 and is 60 - 16 - 8 = 36 wide,
        // which leaves 2 pixels at the right edge.
        const QRect caption = button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon
                                  ? QRect(r.left() + 2, r.bottom() - textHeight - 2, r.width() - 4, textHeight)
                                  : QRect(r.left() + button->iconSize().width() + 6, r.top() + 2,
                                          r.width() - button->iconSize().width() - 8, r.height() - 4);
        texts.push_back({button->text().toStdString(), place(*button, caption)});
    }
    CColorPaneContainer& pane = frame.PalettePane();
    texts.push_back({"pane title", place(pane, pane.TitleTextRect())});
    return texts;
}

// Opens the frame with the themes palette showing, under whichever application palette is set at
// that moment. A test that wants to begin dark must set the palette before Start(); one that sets
// it later tests the change in a running window.
class FramePalette : public ::testing::Test {
protected:
    void TearDown() override {
        if (frame && frame->isVisible()) {
            frame->Context().model->modified = false;
            frame->close();
        }
        // The frame is destroyed before the palette is put back, so no window is left that would
        // have to follow that change.
        frame.reset();
        QApplication::setPalette(original);
    }

    void Start() {
        frame = std::make_unique<CMainFrame>(u"", settings, std::make_unique<FakePrompts>());
        frame->resize(900, 670);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        QApplication::processEvents();
        frame->OnCommand(commands::kViewGroupToolbox);
        QApplication::processEvents();
        ASSERT_TRUE(frame->IsPaletteVisible());
    }

    void ExpectReadableTexts() {
        const QImage image = frame->grab().toImage();
        const std::vector<TextArea> texts = FrameTexts(*frame);
        // Without a minimum count, a search that found hardly any captions would let the loop
        // below pass with nothing tested.
        EXPECT_GE(texts.size(), 20u);
        // The limit of 4.5 to 1 is the WCAG AA minimum for normal text. The caption is added to
        // the message because the ratio alone would not tell which one failed.
        for (const TextArea& text : texts)
            EXPECT_GE(TextContrast(image, text.area), 4.5) << text.what;
    }

    // A pixel of the ribbon where no group lies, and one of a splitter bar, in the frame's coordinates.
    QRgb RibbonGround(const QImage& image) {
        CRibbonBar& ribbon = *frame->findChild<CRibbonBar*>();
        return image.pixel(ribbon.mapTo(frame.get(), QPoint(ribbon.width() - 3, 3)));
    }
    QRgb SplitterBar(const QImage& image) {
        // A bar between panes side by side is taller than it is wide, which tells it from the
        // other handles; if several fit, the last one is used. EXPECT is used because ASSERT
        // cannot stand in a function that returns a value, so a missing handle is caught again in
        // the return.
        QSplitterHandle* handle = nullptr;
        for (QSplitterHandle* candidate : frame->findChildren<QSplitterHandle*>())
            if (candidate->isVisible() && candidate->width() > 0 && candidate->width() < candidate->height()) handle = candidate;
        EXPECT_NE(handle, nullptr);
        return handle ? image.pixel(handle->mapTo(frame.get(), handle->rect().center())) : 0;
    }

    // This is read when the fixture is built, before the test body can change the palette.
    QPalette original = QApplication::palette();
    TempDir config;
    SettingsStore settings{QString::fromStdString(config.Path().string())};
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FramePalette, UnderTheLightPaletteTheFixedSchemeIsPaintedAndReadable) {
    ASSERT_FALSE(IsDarkPalette(QApplication::palette()));
    Start();
    const QImage image = frame->grab().toImage();
    // The mask removes the alpha byte, which image.pixel() returns along with the colour.
    EXPECT_EQ(RibbonGround(image) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(QColor(SplitterBar(image)), QColorFromColorRef(kPanelColour));
    // The last entry is none of the named colours: under a light palette FrameColour() must pass
    // such a value through unchanged as well.
    for (const ColorRef colour : {kWhiteColour, kBandColour, kPanelColour, kPaneTitleTopColour, ColorRef{0x123456}})
        EXPECT_EQ(FrameColour(colour), QColorFromColorRef(colour));
    ExpectReadableTexts();
}

TEST_F(FramePalette, UnderADarkPaletteEveryTextIsReadableOnWhatItIsPaintedOn) {
    QApplication::setPalette(DarkPalette());
    Start();
    ExpectReadableTexts();
    const QImage image = frame->grab().toImage();
    // Under a dark palette the ribbon's ground comes from the Base role and the bars from Window,
    // in place of the fixed white and kPanelColour.
    EXPECT_EQ(QColor(RibbonGround(image)), DarkPalette().color(QPalette::Base));
    EXPECT_EQ(QColor(SplitterBar(image)), DarkPalette().color(QPalette::Window));
}

TEST_F(FramePalette, APaletteChangedWhileRunningIsFollowed) {
    Start();
    QApplication::setPalette(DarkPalette());
    QApplication::processEvents();
    ExpectReadableTexts();
    // Going back to the first palette must bring the fixed white back, which fails if a surface
    // holds on to its dark colours.
    QApplication::setPalette(original);
    QApplication::processEvents();
    EXPECT_EQ(RibbonGround(frame->grab().toImage()) & 0xFFFFFF, 0xFFFFFFu);
    ExpectReadableTexts();
}

}  // namespace
}  // namespace veldrin::test
