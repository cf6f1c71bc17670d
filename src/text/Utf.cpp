#include "text/Utf.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veldrin {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one sequence at utf8[i]; returns its length, or 0 when it is not valid UTF-8.
std::size_t DecodeSequence(std::string_view utf8, std::size_t i, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length;
    char32_t min;
    if (lead < 0xC2) return 0;  // continuation byte or overlong two-byte lead
    if (lead < 0xE0) { length = 2; min = 0x80; cp = lead & 0x1F; }
    else if (lead < 0xF0) { length = 3; min = 0x800; cp = lead & 0x0F; }
    else if (lead < 0xF5) { length = 4; min = 0x10000; cp = lead & 0x07; }
    else return 0;
    // Checked before the loop reads on, so a sequence cut off by the end of the text counts as
    // invalid.
    if (i + length > utf8.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(utf8[i + k]);
        if (!IsContinuation(b)) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms that the lead byte alone does not reveal: E0 80 AF
    // decodes to 0x2F, below 0x800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

// Length of the maximal invalid prefix to replace by one U+FFFD (the lead and the continuation
// bytes that could still have belonged to it), so that a damaged sequence costs one character.
std::size_t InvalidSequenceLength(std::string_view utf8, std::size_t i) {
    // Starts past the lead, so the result is at least 1 and the caller's loop moves on. For E2 82
    // 41 it is 2, and the 41 is then read as a letter of its own.
    std::size_t k = i + 1;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead >= 0xC2 && lead < 0xF5) {
        const std::size_t expected = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        while (k < utf8.size() && k < i + expected && IsContinuation(static_cast<unsigned char>(utf8[k]))) ++k;
    }
    return k - i;
}

}  // namespace

void AppendUtf8AsUtf16(std::u16string& out, std::string_view utf8) {
    // A text never has more UTF-16 units than UTF-8 bytes: write into room made once, then trim.
    const std::size_t start = out.size();
    out.resize(start + utf8.size());
    // The pointer stays valid because out is not resized again until the loop has ended.
    char16_t* write = out.data() + start;
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    while (i < n) {
        // Diaries are mostly ASCII: take eight plain bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            // memcpy because the bytes at i need not be aligned for a 64-bit read.
            std::memcpy(&word, utf8.data() + i, 8);
            // A set top bit in one of the eight bytes means it is not ASCII. The mask is the same
            // for each byte, so byte order does not matter. Plain bytes before that one are then
            // taken singly below.
            if ((word & 0x8080808080808080ULL) != 0) break;
            for (int k = 0; k < 8; ++k) *write++ = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            i += 8;
        }
        // The inner loop may have used up the text exactly.
        if (i >= n) break;
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            *write++ = b;
            ++i;
            continue;
        }
        // Two-byte sequences (Latin letters with marks, Cyrillic) are the common case past ASCII.
        if (b >= 0xC2 && b < 0xE0 && i + 1 < n && IsContinuation(static_cast<unsigned char>(utf8[i + 1]))) {
            *write++ = static_cast<char16_t>(((b & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            i += 2;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = DecodeSequence(utf8, i, cp);
        if (length == 0) {
            *write++ = kReplacementChar;
            i += InvalidSequenceLength(utf8, i);
        } else if (cp < 0x10000) {
            *write++ = static_cast<char16_t>(cp);
            i += length;
        } else {
            // Splits the remaining 20 bits into two halves of ten: U+1F600 leaves 0xF600, which
            // gives D83D and DE00.
            cp -= 0x10000;
            *write++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *write++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            i += length;
        }
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
}

namespace {

constexpr std::uint64_t kEveryByte(unsigned char b) { return 0x0101010101010101ULL * b; }

}  // namespace

namespace {

#if defined(__SSE2__)
// Set bits of a 16-bit mask, without the library call that std::popcount becomes without POPCNT.
std::size_t BitCount16(unsigned v) {
    v = v - ((v >> 1) & 0x5555u);
    v = (v & 0x3333u) + ((v >> 2) & 0x3333u);
    v = (v + (v >> 4)) & 0x0F0Fu;
    return (v + (v >> 8)) & 0x1Fu;
}

// Sixteen bytes at p of plain text: ASCII other than CR and line feed, and two-byte sequences (Latin
// letters with marks, Cyrillic), which are most of a diary. Returns how many bytes it took (16, or 15
// when a sequence starts at the last one), counting their UTF-16 units; 0 when the bytes need the
// sequence-by-sequence checks.
std::size_t ScanSixteenPlainBytes(const unsigned char* p, std::size_t& units) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int lineEnds = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
    if (lineEnds != 0) return 0;
    const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    if (high == 0) {
        units += 16;
        return 16;
    }
    // As signed bytes: continuation bytes 0x80..0xBF are -128..-65, leads 0xC2..0xDF are -62..-33.
    const unsigned continuation = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, _mm_set1_epi8(-64))));
    const unsigned lead = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(-63)), _mm_cmplt_epi8(bytes, _mm_set1_epi8(-32)))));
    if ((high & ~continuation & ~lead) != 0) return 0;  // longer sequences, or bytes no sequence starts with
    const std::size_t taken = (lead & 0x8000u) != 0 ? 15 : 16;
    const unsigned mask = (1u << taken) - 1;
    // Every lead is followed by one continuation byte and every continuation byte follows a lead.
    if (((lead << 1) & mask) != (continuation & mask)) return 0;
    units += taken - BitCount16(continuation & mask);
    return taken;
}
#endif

}  // namespace

// The checks are DecodeSequence's, spelled out per length: this runs over every byte of a diary.
Utf8Scan ScanUtf8(std::string_view utf8) {
    Utf8Scan scan;
    const auto* const begin = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = begin + utf8.size();
    const auto* p = begin;
    const auto continues = [&](std::ptrdiff_t k) { return (p[k] & 0xC0) == 0x80; };
    while (p < end) {
#if defined(__SSE2__)
        while (end - p >= 16) {
            const std::size_t taken = ScanSixteenPlainBytes(p, scan.units);
            if (taken == 0) break;
            p += taken;
        }
        if (end - p < 16 && p < end) {
            // The last bytes, padded with blanks: most runs are short, and their ends are most of them.
            const auto left = static_cast<std::size_t>(end - p);
            unsigned char padded[16];
            std::memset(padded, ' ', sizeof padded);
            std::memcpy(padded, p, left);
            std::size_t units = 0;
            if (ScanSixteenPlainBytes(padded, units) == 16) {
                scan.units += units - (16 - left);
                p = end;
                break;
            }
        }
#endif
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            // A byte of 0x80 or more, or one below 0x0E (CR and line feed among them), stops the run:
            // subtracting 0x0E sets the high bit of the lowest such byte, and no borrow reaches a byte
            // below it.
            if (((word - kEveryByte(0x0E)) | word) & kEveryByte(0x80)) break;
            scan.units += 8;
            p += 8;
        }
        if (p == end) break;
        const unsigned char b = *p;
        const std::ptrdiff_t left = end - p;
        if (b < 0x80) {
            if (b == '\r' || b == '\n') break;
            ++scan.units;
            ++p;
        } else if (b < 0xE0) {
            if (b < 0xC2 || left < 2 || !continues(1)) break;
            ++scan.units;
            p += 2;
        } else if (b < 0xF0) {
            if (left < 3 || !continues(1) || !continues(2)) break;
            if ((b == 0xE0 && p[1] < 0xA0) || (b == 0xED && p[1] >= 0xA0)) break;  // overlong, surrogate
            ++scan.units;
            p += 3;
        } else {
            if (b >= 0xF5 || left < 4 || !continues(1) || !continues(2) || !continues(3)) break;
            if ((b == 0xF0 && p[1] < 0x90) || (b == 0xF4 && p[1] >= 0x90)) break;  // overlong, beyond U+10FFFF
            scan.units += 2;
            p += 4;
        }
    }
    scan.stop = static_cast<std::size_t>(p - begin);
    return scan;
}

void AppendValidUtf8AsUtf16(std::u16string& out, std::string_view utf8) {
    const std::size_t start = out.size();
    out.resize(start + utf8.size());  // never more units than bytes
    char16_t* write = out.data() + start;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    while (p < end) {
#if defined(__SSE2__)
        // Sixteen bytes widened at once; where a longer sequence starts, only the ASCII before it
        // counts. The units written never pass the room made: there are no more than bytes read.
        while (end - p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i*>(write), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(write + 8), _mm_unpackhi_epi8(bytes, zero));
            const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
            if (high == 0) {
                write += 16;
                p += 16;
                continue;
            }
            const auto ascii = static_cast<std::size_t>(__builtin_ctz(high));
            write += ascii;
            p += ascii;
            break;
        }
        if (p == end) break;
#endif
        const unsigned char b = *p;
        const std::ptrdiff_t left = end - p;
        if (b < 0x80) {
            *write++ = b;
            ++p;
        } else if (b < 0xE0 && left >= 2) {
            *write++ = static_cast<char16_t>(((b & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (b < 0xF0 && left >= 3) {
            *write++ = static_cast<char16_t>(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        } else if (left >= 4) {
            const char32_t cp = (static_cast<char32_t>(b & 0x07) << 18) | (static_cast<char32_t>(p[1] & 0x3F) << 12) |
                                (static_cast<char32_t>(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            *write++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            *write++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            p += 4;
        } else {
            *write++ = kReplacementChar;  // cut short: not valid after all
            p = end;
        }
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    AppendUtf8AsUtf16(out, utf8);
    return out;
}

namespace {

void AppendUtf16AsUtf8Keeping(std::string& out, std::u16string_view utf16, bool loneSurrogatesKept) {
    // Written through a pointer into room for the longest form (three bytes a unit; a pair takes four),
    // then cut to size: appending byte by byte, or measuring first, costs half as much again.
    const std::size_t start = out.size();
    out.resize(start + utf16.size() * 3);
    char* write = out.data() + start;
    const char16_t* p = utf16.data();
    const char16_t* const end = p + utf16.size();
    while (p < end) {
        const char16_t unit = *p++;
        if (unit < 0x80) {
            *write++ = static_cast<char>(unit);
            continue;
        }
        char32_t cp = unit;
        if (IsHighSurrogate(unit) && p < end && IsLowSurrogate(*p)) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (*p++ - 0xDC00);
        } else if (!loneSurrogatesKept && (IsHighSurrogate(unit) || IsLowSurrogate(unit))) {
            cp = kReplacementChar;
        }
        if (cp < 0x800) {
            *write++ = static_cast<char>(0xC0 | (cp >> 6));
            *write++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *write++ = static_cast<char>(0xE0 | (cp >> 12));
            *write++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *write++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *write++ = static_cast<char>(0xF0 | (cp >> 18));
            *write++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *write++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *write++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
}

}  // namespace

void AppendUtf16AsUtf8(std::string& out, std::u16string_view utf16) { AppendUtf16AsUtf8Keeping(out, utf16, false); }

void AppendUtf16AsGeneralizedUtf8(std::string& out, std::u16string_view utf16) {
    AppendUtf16AsUtf8Keeping(out, utf16, true);
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    AppendUtf16AsUtf8(out, utf16);
    return out;
}

namespace {

constexpr char16_t kEscapedByteBase = 0xDC00;

// Starts at 0x80 because ASCII bytes decode as themselves and are never escaped.
bool IsEscapedByte(char16_t c) { return c >= kEscapedByteBase + 0x80 && c <= kEscapedByteBase + 0xFF; }

}  // namespace

std::u16string FileNameFromBytes(std::string_view bytes) {
    std::u16string name;
    name.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const auto b = static_cast<unsigned char>(bytes[i]);
        // ASCII is settled here because DecodeSequence returns 0 for it, which would escape plain
        // letters.
        const std::size_t length = b < 0x80 ? 1 : DecodeSequence(bytes, i, cp);
        if (length == 0) {
            // Escapes a single byte and tries again at the next, so that none is merged away: E2
            // 82 41 becomes DCE2 DC82 0041.
            name.push_back(static_cast<char16_t>(kEscapedByteBase + b));
            ++i;
            continue;
        }
        AppendUtf8AsUtf16(name, bytes.substr(i, length));
        i += length;
    }
    return name;
}

std::string FileNameToBytes(std::u16string_view name) {
    std::string bytes;
    bytes.reserve(name.size());
    // Start of the run of ordinary text not yet written; it is encoded in one go when an escaped
    // byte or the end is reached.
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Pairs must be skipped first, as their low half can lie in the escape range: U+1F480 is
        // D83D DC80.
        if (IsHighSurrogate(name[i]) && i + 1 < name.size() && IsLowSurrogate(name[i + 1])) {
            ++i;  // a character beyond the first plane, not an escaped byte
            continue;
        }
        if (!IsEscapedByte(name[i])) continue;
        AppendUtf16AsUtf8(bytes, name.substr(plainStart, i - plainStart));
        bytes.push_back(static_cast<char>(name[i] - kEscapedByteBase));
        plainStart = i + 1;
    }
    // Writes the text after the last escaped byte, or the whole name when there was none.
    AppendUtf16AsUtf8(bytes, name.substr(plainStart));
    return bytes;
}

}  // namespace veldrin
