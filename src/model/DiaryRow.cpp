#include "model/DiaryRow.h"

#include <algorithm>
#include <atomic>

namespace veldrin {

std::uint64_t NewRowRevision() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

DiaryRow::DiaryRow(std::u16string text, std::vector<int> keyIds) : text_(std::move(text)) {
    keyIds.resize(text_.size(), 0);
    keyIds_ = ThemeRuns::FromIds(keyIds);
}

DiaryRow::DiaryRow(std::u16string text, ThemeRuns keyIds) : text_(std::move(text)), keyIds_(std::move(keyIds)) {}

void DiaryRow::SetText(std::u16string text) {
    text_ = std::move(text);
    keyIds_.Clear();
    ReleaseExtents();
    Touch();
}

void DiaryRow::Assign(std::u16string text, std::vector<int> keyIds) {
    text_ = std::move(text);
    keyIds.resize(text_.size(), 0);
    keyIds_ = ThemeRuns::FromIds(keyIds);
    ReleaseExtents();
    Touch();
}

void DiaryRow::SetEmptyParagraph() { SetText(std::u16string(1, kCR)); }

void DiaryRow::Clear() {
    text_.clear();
    keyIds_.Clear();
    ReleaseExtents();
    top = 0;
    formattedWidth = 0;
    removed = false;
    Touch();
}

void DiaryRow::AppendRow(const DiaryRow& other) {
    keyIds_.Append(other.keyIds_, other.TextLength(), TextLength());
    text_ += other.text_;
    Touch();
}

void DiaryRow::AppendText(std::u16string_view text) {
    const int length = TextLength();
    keyIds_.Append(static_cast<int>(text.size()), keyIds_.LastTheme(length), length);
    text_ += text;
    Touch();
}

DiaryRow DiaryRow::Slice(int start, int count) const {
    DiaryRow slice;
    const int rest = TextLength() - start;
    if (count < 0 || count >= rest) count = rest;
    if (count <= 0) return slice;
    slice.text_.assign(text_, static_cast<std::size_t>(start), static_cast<std::size_t>(count));
    slice.keyIds_ = keyIds_.Slice(start, count);
    slice.top = top;
    return slice;
}

void DiaryRow::EraseText(int start, int count) {
    const int rest = TextLength() - start;
    if (count < 0 || count > rest) count = rest;
    if (count <= 0) return;
    keyIds_.Erase(start, count, TextLength());
    text_.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
    Touch();
}

void DiaryRow::InsertCharAt(int column, char16_t ch) {
    const int length = TextLength();
    int theme = 0;
    if (column > 0) theme = keyIds_.ThemeAt(column - 1);
    else if (length > 0) theme = keyIds_.ThemeAt(0);
    keyIds_.Insert(column, 1, theme, length);
    text_.insert(text_.begin() + column, ch);
    Touch();
}

void DiaryRow::SetKeyIds(int start, int count, int id) {
    const int rest = TextLength() - start;
    if (count < 0 || count >= rest) count = rest;
    if (count <= 0) return;
    keyIds_.Fill(start, count, id, TextLength());
    Touch();
}

int DiaryRow::GetRunLength(int start) const {
    const int n = TextLength();
    if (start < 0 || start >= n) return 0;
    return keyIds_.RunEnd(start, n) - start;
}

std::u16string DiaryRow::GetDisplayText() const {
    const auto cr = text_.rfind(kCR);
    return text_.substr(0, cr == std::u16string::npos ? text_.size() : cr);
}

int DiaryRow::GetLength() const { return TextLength() - (EndsParagraph() ? 1 : 0); }

void DiaryRow::SetExtents(const int* widths, int n) {
    extents_.resize(static_cast<std::size_t>(n) + 1);
    extents_[0] = 0;
    std::copy_n(widths, n, extents_.begin() + 1);
}

void DiaryRow::ReleaseExtents() {
    extents_.clear();
    extents_.shrink_to_fit();
}

std::vector<int> DiaryRow::Extents() const {
    if (extents_.empty()) return std::vector<int>(text_.size() + 1, 0);
    return extents_;
}

}  // namespace veldrin
