// A piece of a paragraph (one visual line once its day is wrapped) with a theme id for every character.
// The ids are kept as runs, and the measured extents only once the row is laid out: a diary of decades
// is mostly text nobody has on screen. A row read from a file stays packed, its UTF-8 and its runs in a
// block shared with other rows, until it is shown or edited; then it holds its text in UTF-16.
#pragma once

#include "model/ThemeRuns.h"

#include <cstdint>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veldrin {

// A number never given out before in this process.
std::uint64_t NewRowRevision();

inline constexpr char16_t kCR = u'\r';
inline constexpr char16_t kLF = u'\n';

class RowPacker;

class DiaryRow {
public:
    DiaryRow() = default;
    // Text with its theme ids (one per character) and zeroed extents.
    DiaryRow(std::u16string text, std::vector<int> keyIds);
    DiaryRow(std::u16string text, ThemeRuns keyIds);
    DiaryRow(const DiaryRow& other);
    DiaryRow& operator=(const DiaryRow& other);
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
    // Becomes source.Slice(start, count), keeping the room this row had (re-wrapping reuses the lines
    // it takes apart).
    void AssignSlice(const DiaryRow& source, int start, int count);
    void EraseText(int start, int count);
    // The new character takes the theme of the one before it (at column 0: of the first one).
    void InsertCharAt(int column, char16_t ch);
    void SetKeyIds(int start, int count, int id);
    int GetRunLength(int start) const;

    // The text without its paragraph-ending CR.
    std::u16string GetDisplayText() const;
    // Text length without the paragraph-ending CR.
    int GetLength() const;
    bool EndsParagraph() const;
    // Largest column the caret may take: the length less the final CR.
    int EndColumn() const { return GetLength(); }

    // extents = 0 followed by the first n cumulative widths.
    void SetExtents(const int* widths, int n);
    // The same from widths measured from further left: each less base.
    void SetExtents(const int* widths, int n, int base);
    // The row leaves the layout: its extents read as zeros again until it is measured anew.
    void ReleaseExtents();
    bool HasExtents() const { return wide_ && !wide_->extents.empty(); }

    // The text; a packed row is unpacked first and keeps its UTF-16 from then on. The view lasts until
    // the row is changed or goes.
    std::u16string_view Text() const { return wide_ ? std::u16string_view(wide_->text) : UnpackedText(); }
    // The text without unpacking: a packed row's text is decoded into scratch. For passes over the whole
    // diary, which must not turn every row into UTF-16.
    std::u16string_view PeekText(std::u16string& scratch) const {
        return wide_ ? std::u16string_view(wide_->text) : DecodeInto(scratch);
    }
    // Appends the text to out, without unpacking.
    void AppendTextTo(std::u16string& out) const;
    int TextLength() const { return wide_ ? static_cast<int>(wide_->text.size()) : packedLength_; }

    // Still as read: UTF-8 and runs in a shared block.
    bool IsPacked() const { return !wide_ && packed_ != nullptr; }
    // A packed row's text in UTF-8 (valid UTF-8 of exactly its characters); empty for any other row.
    std::string_view PackedUtf8() const;

    // One theme id per character, spelled out (the row keeps runs: prefer the ones below).
    std::vector<int> KeyIds() const { return KeyIdRuns().Expand(TextLength()); }
    // The runs; a packed row is unpacked first.
    const ThemeRuns& KeyIdRuns() const;
    // Calls visit(start, end, theme) for every run in order, packed or not.
    template <typename Visit>
    void ForEachRun(Visit visit) const {
        if (wide_) {
            wide_->runs.ForEach(TextLength(), visit);
            return;
        }
        ForEachPackedRun([&visit](int start, int end, int theme) { visit(start, end, theme); });
    }
    int KeyIdAt(int index) const;

    // Cumulative x offsets of the character boundaries, first 0: as measured when the row was laid
    // out, or length + 1 zeros for a row that is not.
    std::vector<int> Extents() const;
    // Offset of boundary index; 0 where nothing was measured.
    int ExtentAt(int index) const {
        if (!wide_) return 0;
        const std::vector<int>& extents = wide_->extents;
        return index >= 0 && index < static_cast<int>(extents.size()) ? extents[static_cast<std::size_t>(index)] : 0;
    }

    void SetKeyId(int index, int id) { SetKeyIds(index, 1, id); }
    // Every theme id becomes map(id).
    template <typename Map>
    void RemapKeyIds(Map map) {
        if (wide_ || !packed_) {
            bool changes = false;
            Wide().runs.ForEach(TextLength(), [&](int, int, int theme) { changes = changes || map(theme) != theme; });
            if (!changes) return;
            Wide().runs.Remap(map, TextLength());
            Touch();
            return;
        }
        std::vector<ThemeRuns::Run> runs;
        bool changed = false;
        ForEachPackedRun([&](int start, int, int theme) {
            const int mapped = map(theme);
            changed = changed || mapped != theme;
            runs.push_back({start, mapped});
        });
        if (!changed) return;
        Repack(runs);
        Touch();
    }

    // Renewed by every change of the text or the themes, kept by copies: two rows of one revision hold
    // the same text and themes. Laying the row out, packing and unpacking leave it alone.
    std::uint64_t Revision() const { return revision_; }

    int top = 0;             // layout: y of the row's top in view coordinates
    int formattedWidth = 0;  // layout: width the row was wrapped for; 0 = must be wrapped
    bool removed = false;    // marked by a range deletion, purged right after

private:
    friend class RowPacker;

    void Touch() { revision_ = NewRowRevision(); }

    // A row that is laid out is always unpacked: its extents live beside its text.
    struct WideText {
        std::u16string text;
        ThemeRuns runs;
        std::vector<int> extents;  // empty until the row is laid out
    };

    // Reads a packed record: varint(UTF-8 bytes), the UTF-8, varint(run count), the first run's theme,
    // then each further run as varint(characters since the run before) and its theme. Themes are
    // zigzag varints, so that no id is out of reach.
    struct PackedReader {
        const unsigned char* p;
        std::uint32_t Next() {
            std::uint32_t value = 0;
            for (int shift = 0;; shift += 7) {
                const unsigned char b = *p++;
                value |= static_cast<std::uint32_t>(b & 0x7F) << shift;
                if ((b & 0x80) == 0) return value;
            }
        }
        int NextSigned() {
            const std::uint32_t z = Next();
            return static_cast<int>((z >> 1) ^ (~(z & 1) + 1));
        }
    };

    // The UTF-16 form, made from the packed one when the row is still packed.
    WideText& Wide() const { return wide_ ? *wide_ : Unpack(); }
    WideText& Unpack() const;
    std::u16string_view UnpackedText() const;
    std::u16string_view DecodeInto(std::u16string& scratch) const;
    // Calls visit(start, end, theme) for the runs of the packed record (none for an empty row).
    template <typename Visit>
    void ForEachPackedRun(Visit visit) const {
        if (!packed_) return;
        PackedReader reader{packed_.get()};
        reader.p += reader.Next();  // the text
        const std::uint32_t count = reader.Next();
        if (count == 0) return;
        int start = 0;
        int theme = reader.NextSigned();
        for (std::uint32_t i = 1; i < count; ++i) {
            const int end = start + static_cast<int>(reader.Next());
            const int next = reader.NextSigned();
            visit(start, end, theme);
            start = end;
            theme = next;
        }
        visit(start, packedLength_, theme);
    }
    // A packed row with other themes: the same UTF-8 beside new runs.
    void Repack(const std::vector<ThemeRuns::Run>& runs);

    // Packed: the row's record in a shared block (see RowPacker); null with wide_ null: an empty row.
    mutable std::shared_ptr<const unsigned char> packed_;
    mutable std::unique_ptr<WideText> wide_;
    int packedLength_ = 0;  // UTF-16 units of the packed text
    std::uint64_t revision_ = NewRowRevision();
};

// Makes packed rows: each row's record goes into a block shared by the rows made after it, until
// the block is full.
class RowPacker {
public:
    // Every row in a block of exactly its size: for the few rows packed again after a change.
    static constexpr bool kBlockPerRow = true;

    explicit RowPacker(bool blockPerRow = false) : blockPerRow_(blockPerRow) {}

    // A row of the UTF-8 text utf8, which must be valid UTF-8 of exactly `length` UTF-16 units,
    // with runs in order over it (empty runs and neighbours of one theme allowed).
    DiaryRow Pack(std::string_view utf8, int length, const std::vector<ThemeRuns::Run>& runs);

private:
    static constexpr std::size_t kBlockSize = 64 * 1024;
    std::shared_ptr<unsigned char[]> block_;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    std::vector<unsigned char> runs_;
    bool blockPerRow_;
};

}  // namespace veldrin
