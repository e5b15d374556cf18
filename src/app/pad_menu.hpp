// The pad outside play: on a menu its d-pad and left stick move like the arrow keys, A chooses
// like Enter and B or Start go back like Escape; on the Controls page the first pad input that
// begins is the one to bind. Worked out from two polled pad states, so tests replay recorded ones.
#pragma once

#include "platform/gamepad_state.hpp"
#include "platform/input_binding.hpp"

#include <optional>
#include <utility>
#include <vector>

// The key changes (GLFW key, pressed) the pad's change from before to now stands for on a menu.
std::vector<std::pair<int, bool>> padMenuKeys(const GamepadState& before, const GamepadState& now);

// The first button pressed, or axis pushed past axisPressed, since before: what a capture takes.
std::optional<InputBinding> padInputBegun(const GamepadState& before, const GamepadState& now);

// Whether the input is down in the pad's state.
bool padInputDown(const GamepadState& pad, const InputBinding& input);
