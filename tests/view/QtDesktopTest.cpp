/*
 * Checks the Qt side of the desktop and clipboard interfaces: short dates under three locales,
 * sizes taken from the style, and text written to the clipboard and read back.
 */
#include "view/QtClipboard.h"
#include "view/QtDesktop.h"

#include <gtest/gtest.h>

namespace veldrin {
namespace {

TEST(QtDesktop, ShortDatesHaveFourDigitYears) {
    struct Case { const char* locale; std::u16string text; };
    const Case cases[] = {
        {"en_US", u"12/15/2026"},
        {"de_DE", u"15.12.2026"},
        {"ru_RU", u"15.12.2026"},
    };
    for (const Case& c : cases) EXPECT_EQ(QtDesktop(QLocale(c.locale)).ShortDate({2026, 12, 15}), c.text) << c.locale;
    // A two-digit year field is widened to four digits, while a pattern that already has four
    // comes back unchanged.
    EXPECT_EQ(QtDesktop::FourDigitYearFormat("M/d/yy"), "M/d/yyyy");
    EXPECT_EQ(QtDesktop::FourDigitYearFormat("dd.MM.yyyy"), "dd.MM.yyyy");
}

TEST(QtDesktop, SizesComeFromTheStyle) {
    const QtDesktop desktop;
    EXPECT_GT(desktop.ScrollBarExtent(), 5);
    EXPECT_GE(desktop.WheelScrollLines(), 1);
}

TEST(QtClipboard, TextRoundTripsThroughTheSystemClipboard) {
    QtClipboard clipboard;
    ASSERT_TRUE(clipboard.SetText(u"Grüße\r\nмир"));
    const auto text = clipboard.Text();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, u"Grüße\r\nмир");
}

}  // namespace
}  // namespace veldrin
