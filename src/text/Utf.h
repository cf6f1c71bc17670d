// Strict conversion between UTF-8 (files, settings, system calls) and UTF-16 (text in memory).
// Damaged input never disappears silently: every invalid sequence becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace veldrin {

inline constexpr char16_t kReplacementChar = 0xFFFD;

// Appends the UTF-16 form of utf8; malformed, overlong or surrogate-encoding sequences give U+FFFD.
void AppendUtf8AsUtf16(std::u16string& out, std::string_view utf8);
std::u16string Utf8ToUtf16(std::string_view utf8);
// The same for text known to be valid UTF-8 (ScanUtf8 read it whole), without checking it again:
// sixteen ASCII bytes at a time. Invalid input gives wrong characters, never a read outside utf8.
void AppendValidUtf8AsUtf16(std::u16string& out, std::string_view utf8);

// How far a UTF-8 text reads as plain text: up to its first CR, line feed or invalid sequence.
struct Utf8Scan {
    std::size_t units = 0;  // UTF-16 units of the bytes before stop
    std::size_t stop = 0;   // byte index of the first CR, line feed or invalid sequence; the size when none
};

// One pass over utf8 that validates it as AppendUtf8AsUtf16 decodes it (an invalid sequence there is
// one that decoding replaces by U+FFFD) and counts its UTF-16 units, eight ASCII bytes at a time.
Utf8Scan ScanUtf8(std::string_view utf8);

// Appends the UTF-8 form of utf16; an unpaired surrogate gives U+FFFD.
void AppendUtf16AsUtf8(std::string& out, std::u16string_view utf16);
std::string Utf16ToUtf8(std::u16string_view utf16);
// The same, but an unpaired surrogate keeps its own three bytes (as UTF-8 would encode its value), which
// valid UTF-8 never holds: every UTF-16 text has its own form, equal to UTF-8 wherever that exists.
void AppendUtf16AsGeneralizedUtf8(std::string& out, std::u16string_view utf16);

// File names as the system gives them: bytes that need not be UTF-8. They are kept in UTF-16 without loss:
// valid UTF-8 decodes as text does, and every other byte b becomes the lone surrogate U+DC00 + b
// (U+DC80..U+DCFF), which no valid text holds. Encoding turns those back into their bytes, so a name
// reaches the system byte for byte as it came.
std::u16string FileNameFromBytes(std::string_view bytes);
std::string FileNameToBytes(std::u16string_view name);

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace veldrin
