#include "text/Utf.h"

#include <gtest/gtest.h>

namespace veldrin {
namespace {

TEST(Utf, RoundTripsGermanCyrillicAndAstralText) {
    const std::u16string text = u"Grüße aus München – Привет, мир! \U0001F600\r";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    EXPECT_EQ(Utf16ToUtf8(u"ä"), "\xC3\xA4");
}

TEST(Utf, InvalidUtf8BecomesReplacementCharacters) {
    struct Case { std::string utf8; std::u16string text; };
    const Case cases[] = {
        {"a\xFF" "b", u"a\uFFFDb"},                 // a byte that never starts a sequence
        {"a\xC3", u"a\uFFFD"},                      // truncated sequence at the end
        {"\xC3(", u"\uFFFD("},                      // lead without its continuation
        {"\xC0\xAF", u"\uFFFD\uFFFD"},              // overlong encoding
        {"\xED\xA0\x80x", u"\uFFFDx"},              // an encoded surrogate
        {"\xE2\x82", u"\uFFFD"},                    // three-byte lead cut short
        {"\xF4\x90\x80\x80", u"\uFFFD"},          // beyond U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.text) << c.utf8;
}

TEST(Utf, LoneSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xD800), u'x'}), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'x', char16_t(0xDC00)}), "x\xEF\xBF\xBD");
}

TEST(Utf, FileNamesKeepEveryByte) {
    const std::string cases[] = {
        "tagebuch\xE4.dry",                        // Latin-1, as older systems wrote it
        "/home/anna/Grüße/\xFF\xFE.dry",          // valid UTF-8 folder, invalid file name
        "a\xC3",                                   // a sequence cut short
        "\xED\xA0\x80",                            // an encoded surrogate
        "\xF0\x9F\x92\x80\xDC",                    // a character beyond the first plane, then a stray byte
        "plain/ascii name.dry",
    };
    for (const std::string& bytes : cases) EXPECT_EQ(FileNameToBytes(FileNameFromBytes(bytes)), bytes) << bytes;
    EXPECT_EQ(FileNameFromBytes("M\xC3\xBCnchen.dry"), u"München.dry");
    EXPECT_EQ(FileNameFromBytes("tagebuch\xE4.dry"), u"tagebuch\xDCE4.dry");
    EXPECT_EQ(FileNameToBytes(u"\U0001F480.dry"), "\xF0\x9F\x92\x80.dry");
}

// The scan a load makes of every run: where plain text stops (a CR, a line feed, bytes that decoding
// replaces) and how many UTF-16 units lie before. Bytes beyond sixteen and at odd places test the
// wide steps and the padded end.
TEST(Utf, ScanStopsAtTheFirstLineEndOrDamagedSequence) {
    struct Case {
        std::string utf8;
        std::size_t stop;
        std::size_t units;
    };
    const std::string sixteen = "abcdefghijklmnop";
    const Case cases[] = {
        {"", 0, 0},
        {"plain", 5, 5},
        {sixteen + sixteen + "xyz", 35, 35},
        {"Grüße, Привет", 21, 13},
        {"fifteen bytes..\xC3\xA4 and on", 24, 23},  // a two-byte sequence across the sixteenth byte
        {"\xE2\x82\xAC euro, \xE4\xB8\xAD", 13, 9},
        {"x\xF0\x9F\x98\x80y", 6, 4},
        {"line\rnext", 4, 4},
        {sixteen + "\r", 16, 16},
        {sixteen + sixteen + "\n", 32, 32},
        {"tab\tand\x01" "control", 15, 15},
        {"a\xFF" "b", 1, 1},
        {"ends in \xC3", 8, 8},
        {"\xC0\xAF overlong", 0, 0},
        {"surrogate \xED\xA0\x80", 10, 10},
        {"beyond \xF4\x90\x80\x80", 7, 7},
        {"stored \xEF\xBF\xBD stays", 16, 14},
        {sixteen + "\xC3(" + sixteen, 16, 16},
        {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r", 25, 13},
    };
    for (const Case& c : cases) {
        const Utf8Scan scan = ScanUtf8(c.utf8);
        EXPECT_EQ(scan.stop, c.stop) << c.utf8;
        EXPECT_EQ(scan.units, c.units) << c.utf8;
    }
}

// The scan agrees with decoding on random mixtures: it stops at the end of the longest start that
// decodes to itself (nothing replaced) without a CR or line feed, and counts that start's units.
TEST(Utf, ScanAgreesWithDecoding) {
    const std::string pieces[] = {"a", "word ", "0123456789", "\xC3\xA4", "\xD0\xBF", "\xE2\x82\xAC",
                                  "\xF0\x9F\x98\x80", "\r", "\n", "\xFF", "\xC3", "\xED\xA0\x80", "\xE0\x80\x80",
                                  "\x80", "\xF4\x90\x80\x80", "\xEF\xBF\xBD"};
    unsigned state = 20061;
    auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
    const auto clean = [](std::string_view prefix) {
        return prefix.find_first_of("\r\n") == std::string_view::npos && Utf16ToUtf8(Utf8ToUtf16(prefix)) == prefix;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const unsigned count = next() % 24;
        for (unsigned i = 0; i < count; ++i) {
            // Mostly plain pieces, so that long clean stretches come about.
            const unsigned pick = next() % 40;
            text += pieces[pick < 25 ? pick % 7 : pick % std::size(pieces)];
        }
        std::size_t longest = 0;
        for (std::size_t length = 1; length <= text.size(); ++length)
            if (clean(std::string_view(text).substr(0, length))) longest = length;
        const Utf8Scan scan = ScanUtf8(text);
        ASSERT_EQ(scan.stop, longest) << text;
        ASSERT_EQ(scan.units, Utf8ToUtf16(text.substr(0, longest)).size()) << text;
    }
}

// Valid text decodes alike along the fast path, at every length around the sixteen bytes it takes at
// a time, appended to what the string holds already.
TEST(Utf, ValidTextDecodesAsWithTheChecks) {
    const std::string pieces[] = {"a", "word ", "0123456789abcdef", "\xC3\xA4", "\xD0\xBF", "\xE2\x82\xAC",
                                  "\xF0\x9F\x98\x80", "\r", "\xEF\xBF\xBD"};
    unsigned state = 20061;
    auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const unsigned count = next() % 30;
        for (unsigned i = 0; i < count; ++i) text += pieces[next() % std::size(pieces)];
        std::u16string checked = u"kept";
        std::u16string fast = u"kept";
        AppendUtf8AsUtf16(checked, text);
        AppendValidUtf8AsUtf16(fast, text);
        ASSERT_EQ(fast, checked) << text;
    }
}

}  // namespace
}  // namespace veldrin
