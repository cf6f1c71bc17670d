// Full case folding: the foldings caseless search relies on, in the scripts of the program's
// languages and beyond, the expansions, and characters outside the basic plane.
#include "text/CaseFolding.h"
#include "text/Utf.h"

#include <gtest/gtest.h>

namespace veldrin {
namespace {

TEST(CaseFolding, FoldsEachScriptToItsCaselessForm) {
    struct Case {
        std::u16string text;
        std::u16string folded;
    };
    const Case cases[] = {
        {u"Hello WORLD 123", u"hello world 123"},
        {u"ÄÖÜ äöü ÉÈ Ñ Å", u"äöü äöü éè ñ å"},       // Latin-1
        {u"Straße STRASSE", u"strasse strasse"},        // sharp s expands to "ss"
        {u"ẞ", u"ss"},                                  // capital sharp s
        {u"ŁĘŚĆ Ő Œ", u"łęść ő œ"},                    // Latin Extended-A
        {u"ǄǅǆƏ", u"ǆǆǆə"},                             // Latin Extended-B: title-case digraph
        {u"ſ K Å", u"s k å"},                           // long s, Kelvin and Ångström signs
        {u"ПРИВЕТ Ёлка Ђ Ї", u"привет ёлка ђ ї"},      // Cyrillic
        {u"ΣΟΦΙΑ σοφίας Ϊ", u"σοφια σοφίασ ϊ"},        // Greek: final sigma folds like sigma
        {u"ΐ", u"ι\u0308\u0301"},                       // Greek expansion to three code points
        {u"ᾈ", u"ἀι"},                                  // iota subscript
        {u"İ", u"i\u0307"},                             // dotted capital I
        {u"ﬀ ﬁ ŉ", u"ff fi ʼn"},                        // ligatures
        {u"Ꭰ ꭰ", u"Ꭰ Ꭰ"},                               // Cherokee folds to its capitals
        {u"\U00010400\U00010428", u"\U00010428\U00010428"},  // Deseret, surrogate pairs
        {u"\U0001F600 x", u"\U0001F600 x"},             // an emoji has no case
    };
    for (const Case& c : cases) EXPECT_EQ(CaseFold(c.text), c.folded) << Utf16ToUtf8(c.text);
}

TEST(CaseFolding, LeavesLoneSurrogatesAndNonCharactersAlone) {
    const std::u16string lone = {u'A', char16_t(0xD801), u'B', char16_t(0xDC00), char16_t(0xFFFF)};
    const std::u16string expected = {u'a', char16_t(0xD801), u'b', char16_t(0xDC00), char16_t(0xFFFF)};
    EXPECT_EQ(CaseFold(lone), expected);
}

TEST(CaseFolding, OneUnitTableAgreesWithTheFullFolding) {
    const char16_t* table = OneUnitFoldTable();
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
        const FoldedCodePoint folded = FoldCodePoint(unit);
        const char16_t fast = table[unit];
        if (surrogate || folded.length != 1 || IsHighSurrogate(folded.units[0])) {
            EXPECT_EQ(fast, kFoldsSpecially) << std::hex << static_cast<unsigned>(unit);
        } else if (fast != kFoldsSpecially) {
            EXPECT_EQ(fast, folded.units[0]) << std::hex << static_cast<unsigned>(unit);
        } else {
            EXPECT_EQ(unit, 0xFFFFu);
        }
    }
}

}  // namespace
}  // namespace veldrin
