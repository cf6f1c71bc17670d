// Virtual-key codes of the keys the diary view and the frame handle, with the values of the
// system's VK_ codes; the view maps toolkit key events onto them.
#pragma once

namespace veldrin::keys {

inline constexpr int kBack = 0x08;     // VK_BACK
inline constexpr int kReturn = 0x0D;   // VK_RETURN
inline constexpr int kShift = 0x10;    // VK_SHIFT
inline constexpr int kControl = 0x11;  // VK_CONTROL
inline constexpr int kMenu = 0x12;     // VK_MENU (Alt)
inline constexpr int kPrior = 0x21;    // VK_PRIOR (Page Up)
inline constexpr int kNext = 0x22;     // VK_NEXT (Page Down)
inline constexpr int kEnd = 0x23;      // VK_END
inline constexpr int kHome = 0x24;     // VK_HOME
inline constexpr int kLeft = 0x25;     // VK_LEFT
inline constexpr int kUp = 0x26;       // VK_UP
inline constexpr int kRight = 0x27;    // VK_RIGHT
inline constexpr int kDown = 0x28;     // VK_DOWN
inline constexpr int kInsert = 0x2D;   // VK_INSERT
inline constexpr int kDelete = 0x2E;   // VK_DELETE
inline constexpr int kF6 = 0x75;       // VK_F6

}  // namespace veldrin::keys
