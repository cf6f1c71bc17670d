// Ids of the string table (resources/strings), named where the code refers to them.
#pragma once

namespace veldrin::strings {

inline constexpr int kNewDiary = 2046;
inline constexpr int kMainTextTheme = 2047;
inline constexpr int kUrgentTheme = 2048;
inline constexpr int kSpecialTheme = 2049;

}  // namespace veldrin::strings
