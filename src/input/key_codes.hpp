// The keyboard keys and mouse buttons gameplay reads. The codes are GLFW's, which the Input
// interface uses, so gameplay and its tests need no GLFW header.
#pragma once

namespace keys {
inline constexpr int space = 32;
inline constexpr int a = 65;
inline constexpr int d = 68;
inline constexpr int s = 83;
inline constexpr int w = 87;
inline constexpr int f5 = 294;
inline constexpr int leftShift = 340;
inline constexpr int leftControl = 341;
} // namespace keys

namespace mouseButtons {
inline constexpr int left = 0;
inline constexpr int middle = 2;
} // namespace mouseButtons
