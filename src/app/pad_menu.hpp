// The pad outside play: on a menu its d-pad and left stick move like the arrow keys, A chooses
// like Enter and B or Start go back like Escape, but never further than the start or death
// screen's menu: on a pad, leaving the game is always the Quit item. On the Controls page the
// first pad input that begins is the one to bind. Worked out from two polled pad states, so tests
// replay recorded ones.
#pragma once

#include "input/gamepad_state.hpp"
#include "input/input_binding.hpp"

#include <optional>
#include <utility>
#include <vector>

// The key changes (GLFW key, pressed) the pad's change from before to now stands for on a menu.
// Without canGoBack (a menu where Escape would quit the game) B and Start stand for nothing.
std::vector<std::pair<int, bool>> padMenuKeys(const GamepadState& before, const GamepadState& now,
                                              bool canGoBack = true);

// The first button pressed, or axis pushed past axisPressed, since before: what a capture takes.
std::optional<InputBinding> padInputBegun(const GamepadState& before, const GamepadState& now);

// Whether the input is down in the pad's state.
bool padInputDown(const GamepadState& pad, const InputBinding& input);
