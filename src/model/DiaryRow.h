// A piece of a paragraph (one visual line once its day is wrapped) with a theme id for every character.
// The ids are kept as runs, and the measured extents only once the row is laid out: a diary of decades
// is mostly text nobody has on screen.
#pragma once

#include "model/ThemeRuns.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veldrin {

// A number never given out before in this process.
std::uint64_t NewRowRevision();

inline constexpr char16_t kCR = u'\r';
inline constexpr char16_t kLF = u'\n';

class DiaryRow {
public:
    DiaryRow() = default;
    // Text with its theme ids (one per character) and zeroed extents.
    DiaryRow(std::u16string text, std::vector<int> keyIds);
    DiaryRow(std::u16string text, ThemeRuns keyIds);
    DiaryRow(const DiaryRow& other) = default;
    DiaryRow& operator=(const DiaryRow& other) = default;
    DiaryRow(DiaryRow&&) noexcept = default;
    DiaryRow& operator=(DiaryRow&&) noexcept = default;

    // Text with every character on theme 0 and zeroed extents.
    void SetText(std::u16string text);
    void SetEmptyParagraph();
    // Text with its theme ids (one per character) and zeroed extents.
    void Assign(std::u16string text, std::vector<int> keyIds);
    void Clear();

    void AppendRow(const DiaryRow& other);
    // New characters take the theme of the last character, or theme 0 in an empty row.
    void AppendText(std::u16string_view text);
    // The characters from start: the rest when count is negative or not less than it.
    DiaryRow Slice(int start, int count) const;
    void EraseText(int start, int count);
    // The new character takes the theme of the one before it (at column 0: of the first one).
    void InsertCharAt(int column, char16_t ch);
    void SetKeyIds(int start, int count, int id);
    int GetRunLength(int start) const;

    // The text without its paragraph-ending CR.
    std::u16string GetDisplayText() const;
    // Text length without the paragraph-ending CR.
    int GetLength() const;
    bool EndsParagraph() const { return !text_.empty() && text_.back() == kCR; }
    // Largest column the caret may take: the length less the final CR.
    int EndColumn() const { return GetLength(); }

    // extents = 0 followed by the first n cumulative widths.
    void SetExtents(const int* widths, int n);
    // The row leaves the layout: its extents read as zeros again until it is measured anew.
    void ReleaseExtents();
    bool HasExtents() const { return !extents_.empty(); }

    const std::u16string& Text() const { return text_; }
    int TextLength() const { return static_cast<int>(text_.size()); }

    // One theme id per character, spelled out (the row keeps runs: prefer the ones below).
    std::vector<int> KeyIds() const { return keyIds_.Expand(TextLength()); }
    const ThemeRuns& KeyIdRuns() const { return keyIds_; }
    int KeyIdAt(int index) const { return keyIds_.ThemeAt(index); }

    // Cumulative x offsets of the character boundaries, first 0: as measured when the row was laid
    // out, or length + 1 zeros for a row that is not.
    std::vector<int> Extents() const;
    // Offset of boundary index; 0 where nothing was measured.
    int ExtentAt(int index) const {
        return index >= 0 && index < static_cast<int>(extents_.size()) ? extents_[static_cast<std::size_t>(index)] : 0;
    }

    void SetKeyId(int index, int id) { SetKeyIds(index, 1, id); }
    // Every theme id becomes map(id).
    template <typename Map>
    void RemapKeyIds(Map map) {
        bool changes = false;
        keyIds_.ForEach(TextLength(), [&](int, int, int theme) { changes = changes || map(theme) != theme; });
        if (!changes) return;
        keyIds_.Remap(map, TextLength());
        Touch();
    }

    // Renewed by every change of the text or the themes, kept by copies: two rows of one revision hold
    // the same text and themes. Laying the row out leaves it alone.
    std::uint64_t Revision() const { return revision_; }

    int top = 0;             // layout: y of the row's top in view coordinates
    int formattedWidth = 0;  // layout: width the row was wrapped for; 0 = must be wrapped
    bool removed = false;    // marked by a range deletion, purged right after

private:
    void Touch() { revision_ = NewRowRevision(); }

    std::u16string text_;
    ThemeRuns keyIds_;
    std::vector<int> extents_;  // empty until the row is laid out
    std::uint64_t revision_ = NewRowRevision();
};

}  // namespace veldrin
