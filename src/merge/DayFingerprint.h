// A day's content as one 64-bit number: its text and the theme of every character, however the text is
// cut into rows. Two days with the same fingerprint hold the same words marked the same way.
#pragma once

#include "model/DiaryPage.h"

#include <cstdint>
#include <vector>

namespace veldrin {

// The fingerprint of a day that has no text: an empty page is never written, so it is no day at all.
inline constexpr std::uint64_t kNoDay = 0;

// kNoDay for an empty page; never kNoDay otherwise.
std::uint64_t DayFingerprint(const DiaryPage& page);

// One fingerprint per paragraph of the day, in order.
std::vector<std::uint64_t> ParagraphFingerprints(const DiaryPage& page);

}  // namespace veldrin
