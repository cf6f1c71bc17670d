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
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf16ToUtf8(u"x" + std::u16string(1, char16_t(0xDC00))), "x\xEF\xBF\xBD");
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

}  // namespace
}  // namespace veldrin
