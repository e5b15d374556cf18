// The names the Controls page shows: each action's, and each input's as the player's keyboard
// prints it (glfwGetKeyName, so an AZERTY keyboard shows its own letters).
#pragma once

#include "input/action.hpp"
#include "input/input_binding.hpp"

#include <string>

std::string actionLabel(Action action);

// "A" or "Left Shift" for keys, "Mouse left", "Pad A", "Left stick up" and so on;
// "-" for no input.
std::string inputLabel(const InputBinding& input);
