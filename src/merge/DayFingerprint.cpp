#include "merge/DayFingerprint.h"

#include "text/Utf.h"

#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

#include <string>
#include <string_view>

namespace veldrin {
namespace {

// The text and the theme changes go to two streams: a theme change is recorded where it happens in the
// text, so a paragraph wrapped into other rows gives the same number.
class ContentHash {
public:
    ContentHash() {
        XXH3_64bits_reset(&text_);
        XXH3_64bits_reset(&themes_);
    }

    // The text goes in as UTF-8, which a row read from the file already holds: the fingerprints of every
    // day neither decode the diary nor turn it into UTF-16. Other rows are encoded, each text to its own
    // bytes (a lone surrogate is not U+FFFD).
    void Add(const DiaryRow& row) {
        if (row.IsPacked()) {
            const std::string_view utf8 = row.PackedUtf8();
            XXH3_64bits_update(&text_, utf8.data(), utf8.size());
        } else {
            wide_.clear();
            encoded_.clear();
            AppendUtf16AsGeneralizedUtf8(encoded_, row.PeekText(wide_));
            XXH3_64bits_update(&text_, encoded_.data(), encoded_.size());
        }
        row.ForEachRun([this](int start, int, int theme) {
            if (theme == lastTheme_) return;
            const std::int32_t change[2] = {offset_ + start, theme};
            XXH3_64bits_update(&themes_, change, sizeof change);
            lastTheme_ = theme;
        });
        offset_ += row.TextLength();
    }

    std::uint64_t Digest() const {
        const std::uint64_t parts[2] = {XXH3_64bits_digest(&text_), XXH3_64bits_digest(&themes_)};
        const std::uint64_t digest = XXH3_64bits(parts, sizeof parts);
        return digest == kNoDay ? 1 : digest;
    }

private:
    XXH3_state_t text_;
    XXH3_state_t themes_;
    std::u16string wide_;
    std::string encoded_;
    int offset_ = 0;
    int lastTheme_ = -1;
};

}  // namespace

std::uint64_t DayFingerprint(const DiaryPage& page) {
    if (page.IsEmptyPage()) return kNoDay;
    ContentHash hash;
    for (const DiaryRow& row : page.rows) hash.Add(row);
    return hash.Digest();
}

std::vector<std::uint64_t> ParagraphFingerprints(const DiaryPage& page) {
    std::vector<std::uint64_t> paragraphs;
    ContentHash hash;
    bool open = false;
    for (const DiaryRow& row : page.rows) {
        hash.Add(row);
        open = true;
        if (!row.EndsParagraph()) continue;
        paragraphs.push_back(hash.Digest());
        hash = ContentHash();
        open = false;
    }
    if (open) paragraphs.push_back(hash.Digest());
    return paragraphs;
}

}  // namespace veldrin
