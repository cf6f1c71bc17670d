#include "model/DiaryRow.h"

#include <algorithm>

namespace veldrin {

DiaryRow::DiaryRow(const DiaryRow& other)
    : top(other.top),
      formattedWidth(other.formattedWidth),
      removed(other.removed),
      text_(other.text_),
      extents_(other.extents_),
      keyIds_(other.keyIds_) {}

DiaryRow::DiaryRow(std::u16string text, std::vector<int> keyIds)
    : text_(std::move(text)), extents_(text_.size() + 1, 0), keyIds_(std::move(keyIds)) {
    keyIds_.resize(text_.size(), 0);
}

void DiaryRow::SetText(std::u16string text) {
    text_ = std::move(text);
    keyIds_.assign(text_.size(), 0);
    extents_.assign(text_.size() + 1, 0);
}

void DiaryRow::Assign(std::u16string text, std::vector<int> keyIds) {
    text_ = std::move(text);
    keyIds_ = std::move(keyIds);
    keyIds_.resize(text_.size(), 0);
    extents_.assign(text_.size() + 1, 0);
}

void DiaryRow::SetEmptyParagraph() { SetText(std::u16string(1, kCR)); }

void DiaryRow::Clear() {
    text_.clear();
    displayText_.clear();
    keyIds_.clear();
    extents_.assign(1, 0);
    top = 0;
    formattedWidth = 0;
    removed = false;
}

void DiaryRow::AppendRow(const DiaryRow& other) {
    text_ += other.text_;
    keyIds_.insert(keyIds_.end(), other.keyIds_.begin(), other.keyIds_.end());
}

void DiaryRow::AppendText(std::u16string_view text) {
    const int theme = keyIds_.empty() ? 0 : keyIds_.back();
    text_ += text;
    keyIds_.resize(text_.size(), theme);
}

DiaryRow DiaryRow::Slice(int start, int count) const {
    DiaryRow slice;
    const int rest = TextLength() - start;
    if (count < 0 || count >= rest) count = rest;
    if (count <= 0) return slice;
    const auto from = static_cast<std::size_t>(start);
    const auto n = static_cast<std::size_t>(count);
    slice.SetText(text_.substr(from, n));
    std::copy_n(keyIds_.begin() + static_cast<std::ptrdiff_t>(from), n, slice.keyIds_.begin());
    slice.top = top;
    return slice;
}

void DiaryRow::EraseText(int start, int count) {
    const int rest = TextLength() - start;
    if (count < 0 || count > rest) count = rest;
    if (count <= 0) return;
    const auto from = static_cast<std::size_t>(start);
    text_.erase(from, static_cast<std::size_t>(count));
    keyIds_.erase(keyIds_.begin() + start, keyIds_.begin() + start + count);
}

void DiaryRow::InsertCharAt(int column, char16_t ch) {
    int theme = 0;
    if (column > 0) theme = keyIds_[static_cast<std::size_t>(column - 1)];
    else if (!keyIds_.empty()) theme = keyIds_.front();
    text_.insert(text_.begin() + column, ch);
    keyIds_.insert(keyIds_.begin() + column, theme);
}

void DiaryRow::SetKeyIds(int start, int count, int id) {
    const int rest = TextLength() - start;
    if (count < 0 || count >= rest) count = rest;
    if (count <= 0) return;
    std::fill_n(keyIds_.begin() + start, count, id);
}

int DiaryRow::GetRunLength(int start) const {
    const int n = TextLength();
    if (start < 0 || start >= n) return 0;
    const int theme = keyIds_[static_cast<std::size_t>(start)];
    int end = start + 1;
    while (end < n && keyIds_[static_cast<std::size_t>(end)] == theme) ++end;
    return end - start;
}

const std::u16string& DiaryRow::GetDisplayText() {
    const auto cr = text_.rfind(kCR);
    displayText_.assign(text_, 0, cr == std::u16string::npos ? text_.size() : cr);
    return displayText_;
}

int DiaryRow::GetLength() const { return TextLength() - (EndsParagraph() ? 1 : 0); }

void DiaryRow::SetExtents(const int* widths, int n) {
    extents_.resize(static_cast<std::size_t>(n) + 1);
    extents_[0] = 0;
    std::copy_n(widths, n, extents_.begin() + 1);
}

}  // namespace veldrin
