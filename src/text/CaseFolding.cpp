/*
 * Folds UTF-16 text so that strings differing only in case become equal. A table indexed by code
 * unit answers the common case, one unit to one unit, in a single lookup. Units it marks with
 * kFoldsSpecially go the slower way: surrogate pairs are joined to a code point, which
 * FoldCodePoint looks up by binary search. The result can be longer than the input, so positions
 * in folded text need not match those in the original.
 */
#include "text/CaseFolding.h"

#include "text/Utf.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace veldrin {
namespace {

struct FoldEntry {
    char32_t codePoint;
    std::uint8_t length;
    char16_t units[3];
};

// Must be in ascending order of codePoint: FindEntry searches it by halving, and MakeOneUnitTable
// stops at the first entry above 0xFFFF.
constexpr FoldEntry kFoldings[] = {
#include "text/CaseFoldingTable.inc"
};

// Null means that the code point has no entry and folds to itself.
const FoldEntry* FindEntry(char32_t codePoint) {
    const auto* end = std::end(kFoldings);
    const auto* found = std::lower_bound(std::begin(kFoldings), end, codePoint,
                                         [](const FoldEntry& entry, char32_t cp) { return entry.codePoint < cp; });
    return found != end && found->codePoint == codePoint ? found : nullptr;
}

std::unique_ptr<std::array<char16_t, 0x10000>> MakeOneUnitTable() {
    auto table = std::make_unique<std::array<char16_t, 0x10000>>();
    // The counter is wider than char16_t, which would wrap after 0xFFFF and never end the loop.
    for (std::size_t unit = 0; unit < table->size(); ++unit) (*table)[unit] = static_cast<char16_t>(unit);
    for (char16_t unit = 0xD800; unit <= 0xDFFF; ++unit) (*table)[unit] = kFoldsSpecially;
    for (const FoldEntry& entry : kFoldings) {
        if (entry.codePoint > 0xFFFF) break;
        // A single unit equal to the mark could not be told from it, so such an entry is marked as
        // well and resolved by FoldCodePoint.
        const bool oneUnit = entry.length == 1 && !IsHighSurrogate(entry.units[0]) && entry.units[0] != kFoldsSpecially;
        (*table)[entry.codePoint] = oneUnit ? entry.units[0] : kFoldsSpecially;
    }
    return table;
}

}  // namespace

FoldedCodePoint FoldCodePoint(char32_t codePoint) {
    FoldedCodePoint folded;
    if (const FoldEntry* entry = FindEntry(codePoint)) {
        folded.length = entry->length;
        std::copy_n(entry->units, entry->length, folded.units);
    } else if (codePoint > 0xFFFF) {
        // U+1F600 has the offset 0xF600: the upper bits 0x3D give 0xD83D and the lower ten bits
        // 0x200 give 0xDE00.
        const char32_t offset = codePoint - 0x10000;
        folded.units[0] = static_cast<char16_t>(0xD800 + (offset >> 10));
        folded.units[1] = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        folded.length = 2;
    } else {
        folded.units[0] = static_cast<char16_t>(codePoint);
        folded.length = 1;
    }
    return folded;
}

const char16_t* OneUnitFoldTable() {
    // Built once at the first call, safely even with several threads, and kept until the program
    // ends, so callers may hold on to the pointer.
    static const std::unique_ptr<std::array<char16_t, 0x10000>> table = MakeOneUnitTable();
    return table->data();
}

// text must not be a view into out, whose buffer may move as it grows.
void AppendCaseFolded(std::u16string& out, std::u16string_view text) {
    const char16_t* table = OneUnitFoldTable();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (table[unit] != kFoldsSpecially) {
            out.push_back(table[unit]);
            continue;
        }
        char32_t codePoint = unit;
        // A surrogate without its partner stays a single unit and, having no entry, is copied
        // unchanged.
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        const FoldedCodePoint folded = FoldCodePoint(codePoint);
        out.append(folded.units, static_cast<std::size_t>(folded.length));
    }
}

std::u16string CaseFold(std::u16string_view text) {
    std::u16string folded;
    // Only a first estimate; the string grows if some characters fold to several units.
    folded.reserve(text.size());
    AppendCaseFolded(folded, text);
    return folded;
}

}  // namespace veldrin
