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

// Appends the UTF-8 form of utf16; an unpaired surrogate gives U+FFFD.
void AppendUtf16AsUtf8(std::string& out, std::u16string_view utf16);
std::string Utf16ToUtf8(std::u16string_view utf16);

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace veldrin
