// A gamepad as GLFW's standard mapping lays it out, in GLFW's own button and axis numbers, so
// that gameplay and its tests need no GLFW header. Recorded states drive the pad in tests.
#pragma once

#include <array>

namespace padButtons {
inline constexpr int a = 0;
inline constexpr int b = 1;
inline constexpr int x = 2;
inline constexpr int y = 3;
inline constexpr int leftBumper = 4;
inline constexpr int rightBumper = 5;
inline constexpr int back = 6;
inline constexpr int start = 7;
inline constexpr int guide = 8;
inline constexpr int leftThumb = 9;
inline constexpr int rightThumb = 10;
inline constexpr int dpadUp = 11;
inline constexpr int dpadRight = 12;
inline constexpr int dpadDown = 13;
inline constexpr int dpadLeft = 14;
inline constexpr int count = 15;
} // namespace padButtons

namespace padAxes {
inline constexpr int leftX = 0;
inline constexpr int leftY = 1; // down is positive
inline constexpr int rightX = 2;
inline constexpr int rightY = 3;
inline constexpr int leftTrigger = 4; // -1 at rest, 1 pulled fully
inline constexpr int rightTrigger = 5;
inline constexpr int count = 6;
} // namespace padAxes

struct GamepadState {
    bool connected = false;
    std::array<bool, padButtons::count> buttons{};
    std::array<float, padAxes::count> axes{0.0f, 0.0f, 0.0f, 0.0f, -1.0f, -1.0f};

    bool operator==(const GamepadState&) const = default;
};

// How far an axis must go in a direction before it counts as a pressed button.
inline constexpr float axisPressed = 0.5f;

// Whether the axis lies beyond axisPressed in the direction (+1 or -1).
inline bool axisBeyond(const GamepadState& pad, int axis, int direction) {
    return pad.axes.at(static_cast<std::size_t>(axis)) * static_cast<float>(direction) >=
           axisPressed;
}
