// A piece of a paragraph (one visual line once its day is wrapped) with one theme id per character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldrin {

inline constexpr char16_t kCR = u'\r';
inline constexpr char16_t kLF = u'\n';

class DiaryRow {
public:
    DiaryRow() = default;
    // Text with its theme ids (one per character) and zeroed extents.
    DiaryRow(std::u16string text, std::vector<int> keyIds);
    DiaryRow(const DiaryRow& other);  // a copy starts with an empty display-text cache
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

    const std::u16string& GetDisplayText();
    // Text length without the paragraph-ending CR.
    int GetLength() const;
    bool EndsParagraph() const { return !text_.empty() && text_.back() == kCR; }
    // Largest column the caret may take: the length less the final CR.
    int EndColumn() const { return GetLength(); }

    // extents = 0 followed by the first n cumulative widths.
    void SetExtents(const int* widths, int n);

    const std::u16string& Text() const { return text_; }
    const std::vector<int>& KeyIds() const { return keyIds_; }
    const std::vector<int>& Extents() const { return extents_; }
    int TextLength() const { return static_cast<int>(text_.size()); }

    // Theme ids change only through these, so that every id stays paired with its character.
    void SetKeyId(int index, int id) { keyIds_[static_cast<std::size_t>(index)] = id; }
    std::vector<int>& MutableKeyIds() { return keyIds_; }

    int top = 0;             // layout: y of the row's top in view coordinates
    int formattedWidth = 0;  // layout: width the row was wrapped for; 0 = must be wrapped
    bool removed = false;    // marked by a range deletion, purged right after

private:
    std::u16string displayText_;
    std::u16string text_;
    std::vector<int> extents_{0};
    std::vector<int> keyIds_;
};

}  // namespace veldrin
