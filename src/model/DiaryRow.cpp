/*
 * A row is in one of three states: empty with neither form set, packed as a byte record, or wide
 * with UTF-16 text, theme runs and extents. Wide() moves it from the first two to the third
 * through Unpack(), which writes mutable members, so even const readers such as Slice() or
 * KeyIdRuns() can change the row's form. The editing methods work on the wide form, keep runs and
 * text in step and then take a new revision. RowPacker builds the records that the packed readers
 * walk, so both must agree on the byte layout.
 */
#include "model/DiaryRow.h"

#include "text/Utf.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace veldrin {

std::uint64_t NewRowRevision() {
    static std::atomic<std::uint64_t> last{0};
    // Relaxed order is enough because only uniqueness counts, not the order threads see. The first
    // number is 1, so 0 is never given out.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
namespace {

// Writes value as a varint at out; returns the bytes written (at most 5).
std::size_t PutVarint(unsigned char* out, std::uint32_t value) {
    std::size_t n = 0;
    while (value >= 0x80) {
        // Seven bits go out per byte, lowest first, and the high bit says that more follow; the
        // cast drops the rest. 300 becomes 0xAC, 0x02.
        out[n++] = static_cast<unsigned char>(value | 0x80);
        value >>= 7;
    }
    out[n++] = static_cast<unsigned char>(value);
    return n;
}

void AppendVarint(std::vector<unsigned char>& out, std::uint32_t value) {
    unsigned char bytes[5];
    // The arguments are evaluated before insert runs, so bytes is filled by the time it is copied.
    out.insert(out.end(), bytes, bytes + PutVarint(bytes, value));
}

void AppendSigned(std::vector<unsigned char>& out, int value) {
    const auto v = static_cast<std::uint32_t>(value);
    // Zigzag keeps small negative ids short: 0, -1, 1, -2 become 0, 1, 2, 3. The shift is done
    // unsigned, so that no id overflows.
    AppendVarint(out, (v << 1) ^ (value < 0 ? 0xFFFFFFFFu : 0u));
}

}  // namespace

DiaryRow::DiaryRow(std::u16string text, std::vector<int> keyIds) {
    // A short id list is filled up with theme 0 and a long one is cut, so ids and characters match
    // in number.
    keyIds.resize(text.size(), 0);
    wide_ = std::make_unique<WideText>(WideText{std::move(text), ThemeRuns::FromIds(keyIds), {}});
}

DiaryRow::DiaryRow(std::u16string text, ThemeRuns keyIds)
    : wide_(std::make_unique<WideText>(WideText{std::move(text), std::move(keyIds), {}})) {}

// The packed record is shared, since it is never written again once made, while wide text is
// copied in full.
DiaryRow::DiaryRow(const DiaryRow& other)
    : top(other.top), formattedWidth(other.formattedWidth), removed(other.removed), packed_(other.packed_),
      packedLength_(other.packedLength_), revision_(other.revision_) {
    if (other.wide_) wide_ = std::make_unique<WideText>(*other.wide_);
}

DiaryRow& DiaryRow::operator=(const DiaryRow& other) {
    // The copy is finished before this row is touched, so a failed allocation leaves it as it was.
    if (this != &other) *this = DiaryRow(other);
    return *this;
}

DiaryRow::WideText& DiaryRow::Unpack() const {
    auto wide = std::make_unique<WideText>();
    if (packed_) {
        AppendValidUtf8AsUtf16(wide->text, PackedUtf8());
        std::vector<ThemeRuns::Run> runs;
        ForEachPackedRun([&runs](int start, int, int theme) { runs.push_back({start, theme}); });
        wide->runs = ThemeRuns::FromRuns(runs, packedLength_);
    }
    // Set only after decoding: PackedUtf8() returns nothing once wide_ exists. If decoding throws,
    // the row is still packed.
    wide_ = std::move(wide);
    packed_.reset();  // packedLength_ counts no more once the row is wide
    return *wide_;
}

std::u16string_view DiaryRow::UnpackedText() const {
    // An empty row answers without allocating a wide form.
    if (!packed_) return {};
    return Unpack().text;
}

std::u16string_view DiaryRow::DecodeInto(std::u16string& scratch) const {
    scratch.clear();
    if (packed_) AppendValidUtf8AsUtf16(scratch, PackedUtf8());
    return scratch;
}

void DiaryRow::AppendTextTo(std::u16string& out) const {
    if (wide_) out += wide_->text;
    else if (packed_) AppendValidUtf8AsUtf16(out, PackedUtf8());
}

std::string_view DiaryRow::PackedUtf8() const {
    if (wide_ || !packed_) return {};
    PackedReader reader{packed_.get()};
    // Next() also moves reader.p past the size, to the first byte of the text.
    const std::uint32_t bytes = reader.Next();
    return {reinterpret_cast<const char*>(reader.p), bytes};
}

const ThemeRuns& DiaryRow::KeyIdRuns() const { return Wide().runs; }

int DiaryRow::KeyIdAt(int index) const {
    if (wide_) return wide_->runs.ThemeAt(index);
    int found = 0;
    // The walk visits every run without stopping early; an index outside the text leaves theme 0.
    ForEachPackedRun([&](int start, int end, int theme) {
        if (index >= start && index < end) found = theme;
    });
    return found;
}

bool DiaryRow::EndsParagraph() const {
    if (wide_) return !wide_->text.empty() && wide_->text.back() == kCR;
    const std::string_view utf8 = PackedUtf8();
    // In UTF-8 a CR is a single byte that never occurs inside a longer sequence, so the last byte
    // decides without decoding.
    return !utf8.empty() && utf8.back() == '\r';
}

// The revision is left to the caller, RemapKeyIds(), which renews it afterwards. The packer may go
// at once, as packed_ keeps the block alive.
void DiaryRow::Repack(const std::vector<ThemeRuns::Run>& runs) {
    const std::string utf8(PackedUtf8());
    RowPacker packer(RowPacker::kBlockPerRow);
    packed_ = packer.Pack(utf8, packedLength_, runs).packed_;
}

void DiaryRow::SetText(std::u16string text) {
    packed_.reset();
    packedLength_ = 0;
    wide_ = std::make_unique<WideText>(WideText{std::move(text), ThemeRuns(), {}});
    Touch();
}

void DiaryRow::Assign(std::u16string text, std::vector<int> keyIds) {
    keyIds.resize(text.size(), 0);
    packed_.reset();
    packedLength_ = 0;
    wide_ = std::make_unique<WideText>(WideText{std::move(text), ThemeRuns::FromIds(keyIds), {}});
    Touch();
}

void DiaryRow::SetEmptyParagraph() { SetText(std::u16string(1, kCR)); }

void DiaryRow::Clear() {
    packed_.reset();
    packedLength_ = 0;
    wide_.reset();
    top = 0;
    formattedWidth = 0;
    removed = false;
    Touch();
}

void DiaryRow::AppendRow(const DiaryRow& other) {
    const int otherLength = other.TextLength();
    if (otherLength == 0) return;
    WideText& wide = Wide();
    const int length = static_cast<int>(wide.text.size());
    Touch();
    if (other.wide_) {
        wide.runs.Append(other.wide_->runs, otherLength, length);
        wide.text += other.wide_->text;
        return;
    }
    // Runs are shifted behind the present text: after 5 characters, the run from 3 to 4 is
    // appended with length 1 at 8. The text follows last, because length must be the one before
    // growth.
    other.ForEachPackedRun([&](int start, int end, int theme) { wide.runs.Append(end - start, theme, length + start); });
    AppendValidUtf8AsUtf16(wide.text, other.PackedUtf8());
}

void DiaryRow::AppendText(std::u16string_view text) {
    WideText& wide = Wide();
    const int length = static_cast<int>(wide.text.size());
    wide.runs.Append(static_cast<int>(text.size()), wide.runs.LastTheme(length), length);
    wide.text += text;
    Touch();
}

DiaryRow DiaryRow::Slice(int start, int count) const {
    DiaryRow slice;
    const int rest = TextLength() - start;
    // With 10 characters, start 7 and count 5 give 3; a start at or past the end gives an empty
    // row.
    if (count < 0 || count >= rest) count = rest;
    if (count <= 0) return slice;
    const WideText& wide = Wide();
    slice.wide_ = std::make_unique<WideText>();
    slice.wide_->text.assign(wide.text, static_cast<std::size_t>(start), static_cast<std::size_t>(count));
    slice.wide_->runs = wide.runs.Slice(start, count);
    slice.top = top;
    return slice;
}

void DiaryRow::AssignSlice(const DiaryRow& source, int start, int count) {
    // source must be another row: this row's packed text is dropped before source is read.
    const int rest = source.TextLength() - start;
    if (count < 0 || count >= rest) count = rest;
    packed_.reset();
    packedLength_ = 0;
    top = source.top;
    formattedWidth = 0;
    removed = false;
    Touch();
    if (count <= 0) {
        wide_.reset();
        return;
    }
    const WideText& from = source.Wide();
    if (!wide_) wide_ = std::make_unique<WideText>();
    wide_->text.assign(from.text, static_cast<std::size_t>(start), static_cast<std::size_t>(count));
    wide_->runs = from.runs.Slice(start, count);
    wide_->extents.clear();
}

void DiaryRow::EraseText(int start, int count) {
    const int rest = TextLength() - start;
    if (count < 0 || count > rest) count = rest;
    if (count <= 0) return;
    WideText& wide = Wide();
    // Runs go first, because Erase is given the length before the text shrinks.
    wide.runs.Erase(start, count, TextLength());
    wide.text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
    Touch();
}

void DiaryRow::InsertCharAt(int column, char16_t ch) {
    WideText& wide = Wide();
    const int length = TextLength();
    int theme = 0;
    // With themes 1, 1, 2, a character inserted at column 2 takes theme 1. column must lie between
    // 0 and the length, as nothing here checks it.
    if (column > 0) theme = wide.runs.ThemeAt(column - 1);
    else if (length > 0) theme = wide.runs.ThemeAt(0);
    wide.runs.Insert(column, 1, theme, length);
    wide.text.insert(wide.text.begin() + column, ch);
    Touch();
}

void DiaryRow::SetKeyIds(int start, int count, int id) {
    const int rest = TextLength() - start;
    if (count < 0 || count >= rest) count = rest;
    if (count <= 0) return;
    Wide().runs.Fill(start, count, id, TextLength());
    Touch();
}

int DiaryRow::GetRunLength(int start) const {
    const int n = TextLength();
    if (start < 0 || start >= n) return 0;
    // Counts from start, not from the run's beginning: in a run from 2 to 8, start 5 gives 3.
    if (wide_) return wide_->runs.RunEnd(start, n) - start;
    int length = 0;
    ForEachPackedRun([&](int runStart, int end, int) {
        if (start >= runStart && start < end) length = end - start;
    });
    return length;
}

std::u16string DiaryRow::GetDisplayText() const {
    std::u16string scratch;
    const std::u16string_view text = PeekText(scratch);
    // The cut is at the last CR, wherever it stands; without one the whole text is returned.
    const auto cr = text.rfind(kCR);
    return std::u16string(text.substr(0, cr == std::u16string_view::npos ? text.size() : cr));
}

int DiaryRow::GetLength() const { return TextLength() - (EndsParagraph() ? 1 : 0); }

void DiaryRow::SetExtents(const int* widths, int n) {
    std::vector<int>& extents = Wide().extents;
    extents.clear();
    extents.reserve(static_cast<std::size_t>(n) + 1);
    extents.push_back(0);
    extents.insert(extents.end(), widths, widths + n);
}

void DiaryRow::SetExtents(const int* widths, int n, int base) {
    std::vector<int>& extents = Wide().extents;
    extents.resize(static_cast<std::size_t>(n) + 1);
    extents[0] = 0;
    // Widths 110 and 125 with base 100 give extents 0, 10, 25.
    for (int i = 0; i < n; ++i) extents[static_cast<std::size_t>(i) + 1] = widths[i] - base;
}

void DiaryRow::ReleaseExtents() {
    if (!wide_) return;
    wide_->extents.clear();
    wide_->extents.shrink_to_fit();
}

std::vector<int> DiaryRow::Extents() const {
    if (!HasExtents()) return std::vector<int>(static_cast<std::size_t>(TextLength()) + 1, 0);
    return wide_->extents;
}

// ---------------------------------------------------------------- packing

DiaryRow RowPacker::Pack(std::string_view utf8, int length, const std::vector<ThemeRuns::Run>& runs) {
    // The canonical runs: none empty, each of another theme than the one before.
    runs_.clear();
    int count = 0;
    int start = 0;
    int theme = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int end = i + 1 < runs.size() ? runs[i + 1].start : length;
        // Skipped runs leave start alone, so the next distance is measured from the last run kept.
        // Runs (0, theme 1), (4, theme 1), (4, theme 2) over 6 characters store theme 1, distance
        // 4, theme 2.
        if (runs[i].start >= end || (count > 0 && runs[i].theme == theme)) continue;
        if (count > 0) AppendVarint(runs_, static_cast<std::uint32_t>(runs[i].start - start));
        AppendSigned(runs_, runs[i].theme);
        start = count > 0 ? runs[i].start : 0;  // the first run covers the row from its start
        theme = runs[i].theme;
        ++count;
    }
    unsigned char sizeBytes[5];
    unsigned char countBytes[5];
    const std::size_t sizeLength = PutVarint(sizeBytes, static_cast<std::uint32_t>(utf8.size()));
    const std::size_t countLength = PutVarint(countBytes, static_cast<std::uint32_t>(count));
    const std::size_t size = sizeLength + utf8.size() + countLength + runs_.size();
    // used_ never exceeds capacity_, so the subtraction cannot wrap. With no block the room is 0
    // and a record takes at least 2 bytes, so one is allocated.
    if (size > capacity_ - used_) {
        // A record larger than a quarter block gets a block of its own, so that little room is left over.
        capacity_ = blockPerRow_ || size > kBlockSize / 4 ? size : kBlockSize;
        block_ = std::make_shared_for_overwrite<unsigned char[]>(capacity_);
        used_ = 0;
    }
    unsigned char* const record = block_.get() + used_;
    unsigned char* at = record;
    at = std::copy_n(sizeBytes, sizeLength, at);
    at = std::copy_n(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), at);
    at = std::copy_n(countBytes, countLength, at);
    std::copy(runs_.begin(), runs_.end(), at);
    DiaryRow row;
    // The pointer aims at this record but shares ownership of the whole block, which lives until
    // its last row lets go.
    row.packed_ = std::shared_ptr<const unsigned char>(block_, record);
    row.packedLength_ = length;
    used_ += size;
    if (used_ == capacity_) {  // full: the next record starts a new block
        block_.reset();
        capacity_ = used_ = 0;
    }
    return row;
}

}  // namespace veldrin
