/*
 * Folds text for find by looking each code point up in a sorted table that holds four foldings per
 * entry, one for each combination of the two options. SearchFold decodes a code point, drops it if
 * it is a redundant dot, and otherwise appends its folding. The one-unit tables are derived from
 * the same entries, so a scan can index by unit and turn to the slower lookup only where it meets
 * kFoldsOtherwise.
 */
#include "text/SearchFolding.h"

#include "text/Utf.h"

#include <algorithm>
#include <array>
#include <memory>

namespace veldrin {
namespace {

struct SearchFoldingEntry {
    char32_t codePoint;
    std::u16string_view modes[4];  // indexed by ModeOf
};

// Both ends belong to the range.
struct CodePointRange {
    char32_t first;
    char32_t last;
};

#include "text/SearchFoldingTable.inc"

constexpr char16_t kCombiningDotAbove = 0x0307;

// Gives 0 for neither option, 1 for diacritics, 2 for case and 3 for both; the columns of the
// folding table must keep this order.
int ModeOf(const SearchOptions& options) { return (options.matchCase ? 2 : 0) + (options.matchDiacritics ? 1 : 0); }

const SearchFoldingEntry* FindEntry(char32_t codePoint) {
    const auto* end = std::end(kSearchFoldings);
    // The binary search relies on entries in ascending code point order, as does the early break
    // in MakeOneUnitTable.
    const auto* found = std::lower_bound(std::begin(kSearchFoldings), end, codePoint,
                                         [](const SearchFoldingEntry& entry, char32_t cp) { return entry.codePoint < cp; });
    return found != end && found->codePoint == codePoint ? found : nullptr;
}

using OneUnitTable = std::array<char16_t, 0x10000>;

std::unique_ptr<OneUnitTable> MakeOneUnitTable(int mode) {
    auto table = std::make_unique<OneUnitTable>();
    // Units start out folding to themselves, since a code point without an entry is its own
    // folding.
    for (std::size_t unit = 0; unit < table->size(); ++unit) (*table)[unit] = static_cast<char16_t>(unit);
    for (char16_t unit = 0xD800; unit <= 0xDFFF; ++unit) (*table)[unit] = kFoldsOtherwise;
    for (const SearchFoldingEntry& entry : kSearchFoldings) {
        if (entry.codePoint > 0xFFFF) break;
        const std::u16string_view folded = entry.modes[mode];
        // The size test also guards folded[0], because an ignored accent has an empty folding.
        const bool oneUnit = folded.size() == 1 && !IsHighSurrogate(folded[0]) && folded[0] != kFoldsOtherwise;
        (*table)[entry.codePoint] = oneUnit ? folded[0] : kFoldsOtherwise;
    }
    // Whether the dot is redundant depends on the letter before it.
    if (mode == ModeOf({false, true})) (*table)[kCombiningDotAbove] = kFoldsOtherwise;
    return table;
}

}  // namespace

const char16_t* OneUnitSearchFoldTable(const SearchOptions& options) {
    // All four tables are built on the first call and live until the program ends, so callers may
    // keep the pointer.
    static const std::array<std::unique_ptr<OneUnitTable>, 4> tables = {MakeOneUnitTable(0), MakeOneUnitTable(1),
                                                                        MakeOneUnitTable(2), MakeOneUnitTable(3)};
    return tables[static_cast<std::size_t>(ModeOf(options))]->data();
}

// index must be less than text.size().
char32_t CodePointAt(std::u16string_view text, std::size_t index, std::size_t& length) {
    const char16_t unit = text[index];
    if (IsHighSurrogate(unit) && index + 1 < text.size() && IsLowSurrogate(text[index + 1])) {
        length = 2;
        // For U+1F600, stored as D83D DE00: 0x3D << 10 is 0xF400, plus 0x200 and 0x10000 gives
        // 0x1F600.
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[index + 1] - 0xDC00);
    }
    length = 1;
    return unit;
}

std::u16string_view SearchFoldingOf(std::u16string_view character, const SearchOptions& options) {
    std::size_t length = 0;
    const SearchFoldingEntry* entry = FindEntry(CodePointAt(character, 0, length));
    // Without an entry the result points into the caller's text and lives only as long as that
    // does.
    return entry != nullptr ? entry->modes[ModeOf(options)] : character.substr(0, length);
}

bool JoinsPreviousCharacter(char32_t codePoint) {
    const auto* end = std::end(kJoiningMarks);
    const auto* found = std::upper_bound(std::begin(kJoiningMarks), end, codePoint,
                                         [](char32_t cp, const CodePointRange& range) { return cp < range.first; });
    // The search finds the first range that starts after codePoint, so only the one before it can
    // hold the code point; at the first range there is none before.
    return found != std::begin(kJoiningMarks) && codePoint <= (found - 1)->last;
}

bool IsRedundantDot(char32_t codePoint, char16_t foldedBefore, const SearchOptions& options) {
    return codePoint == kCombiningDotAbove && !options.matchCase && options.matchDiacritics &&
           (foldedBefore == u'i' || foldedBefore == u'j');
}

std::u16string SearchFold(std::u16string_view text, const SearchOptions& options) {
    std::u16string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        const char32_t codePoint = CodePointAt(text, i, length);
        // The test looks at the last folded unit, not the last source character. A dropped dot
        // adds nothing, so in "i" followed by two U+0307 both are dropped.
        if (!IsRedundantDot(codePoint, folded.empty() ? u'\0' : folded.back(), options))
            folded += SearchFoldingOf(text.substr(i, length), options);
        // Advances past dropped code points too, and by two units for a surrogate pair.
        i += length;
    }
    return folded;
}

}  // namespace veldrin
