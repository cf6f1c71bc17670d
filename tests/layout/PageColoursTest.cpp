// The two pages' colours: the light page is the program's own look; the dark page keeps every theme
// colour's hue, its place in the order of distance from the page and its distance from the other
// theme colours, and all text on it stays readable.
#include "layout/PageColours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace veldrin::test {
namespace {

struct Lab {
    double l, a, b;
};

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(ColorRef colour) {
    return 0.2126 * Linear(RedOf(colour)) + 0.7152 * Linear(GreenOf(colour)) + 0.0722 * Linear(BlueOf(colour));
}

// WCAG's contrast ratio, 1 to 21.
double Contrast(ColorRef one, ColorRef other) {
    const double first = Luminance(one);
    const double second = Luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

Lab LabOf(ColorRef colour) {
    const double r = Linear(RedOf(colour)), g = Linear(GreenOf(colour)), b = Linear(BlueOf(colour));
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Difference(ColorRef one, ColorRef other) {
    const Lab p = LabOf(one), q = LabOf(other);
    return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

double HueDegrees(ColorRef colour) {
    const Lab c = LabOf(colour);
    return std::atan2(c.b, c.a) * 180 / 3.14159265358979;
}

TEST(PageColours, TheLightPageIsTheProgramsOwnLook) {
    const PageColours& light = PageColours::Light();
    EXPECT_EQ(light.page, 0xFFFFFFu);
    EXPECT_EQ(light.text, 0x000000u);
    EXPECT_EQ(light.selectedText, 0xFFFFFFu);
    EXPECT_EQ(light.selectedBackground, 0x000000u);
    EXPECT_EQ(light.themes, kThemeColours);
    EXPECT_EQ(light.Theme(9), 0xFFFFFFu);  // an index outside the table is entry 0
}

TEST(PageColours, TheDarkPageIsDarkAndItsTextReadableOnEveryThemeColour) {
    const PageColours& dark = PageColours::Dark();
    EXPECT_LT(Luminance(dark.page), 0.05);
    EXPECT_EQ(dark.Theme(0), dark.page);  // theme 0 marks nothing, as on paper
    EXPECT_EQ(dark.selectedText, dark.page);
    EXPECT_EQ(dark.selectedBackground, dark.text);
    EXPECT_EQ(dark.caret, dark.text);
    for (const ColorRef behind : dark.themes) EXPECT_GE(Contrast(dark.text, behind), 4.5) << std::hex << behind;
    EXPECT_GE(Contrast(dark.text, dark.highlight), 4.5);
    EXPECT_GE(Contrast(dark.selectedText, dark.selectedBackground), 4.5);
}

TEST(PageColours, DarkThemeColoursKeepTheirHueTheirOrderAndTheirDistances) {
    const PageColours& light = PageColours::Light();
    const PageColours& dark = PageColours::Dark();
    for (int i = 1; i < kThemeColourCount; ++i) {
        const Lab shade = LabOf(light.Theme(i));
        if (std::hypot(shade.a, shade.b) < 5) {
            const Lab darkShade = LabOf(dark.Theme(i));
            EXPECT_LT(std::hypot(darkShade.a, darkShade.b), 5) << "colour " << i << " stays grey";
        } else {
            double turn = std::fabs(HueDegrees(light.Theme(i)) - HueDegrees(dark.Theme(i)));
            turn = std::min(turn, 360 - turn);
            EXPECT_LT(turn, 10) << "hue of colour " << i;
        }
        // Stands out from the page by as much as it does on paper, and the same rank among the others.
        EXPECT_NEAR(Difference(dark.Theme(i), dark.page), Difference(light.Theme(i), light.page), 2.5) << i;
        for (int j = 1; j < kThemeColourCount; ++j) {
            const bool fartherOnPaper = Difference(light.Theme(i), light.page) > Difference(light.Theme(j), light.page);
            if (fartherOnPaper) {
                EXPECT_GT(Difference(dark.Theme(i), dark.page), Difference(dark.Theme(j), dark.page)) << i << j;
            }
        }
    }
    // Every two theme colours lie as far apart as on paper (rounding to whole channel values aside).
    for (int i = 0; i < kThemeColourCount; ++i)
        for (int j = i + 1; j < kThemeColourCount; ++j)
            EXPECT_GE(Difference(dark.Theme(i), dark.Theme(j)), 0.95 * Difference(light.Theme(i), light.Theme(j))) << i << j;
    // The search's marks stay apart from every theme.
    for (const ColorRef colour : dark.themes) EXPECT_GT(Difference(dark.highlight, colour), 20);
}

TEST(PageColours, TheChoiceGivesItsPage) {
    EXPECT_EQ(&PageColoursFor(PageColourChoice::Light, true), &PageColours::Light());
    EXPECT_EQ(&PageColoursFor(PageColourChoice::Dark, false), &PageColours::Dark());
    EXPECT_EQ(&PageColoursFor(PageColourChoice::FollowDesktop, true), &PageColours::Dark());
    EXPECT_EQ(&PageColoursFor(PageColourChoice::FollowDesktop, false), &PageColours::Light());
    EXPECT_TRUE(IsDarkLightness(0));
    EXPECT_TRUE(IsDarkLightness(127));
    EXPECT_FALSE(IsDarkLightness(128));
}

}  // namespace
}  // namespace veldrin::test
