// The player's display settings put on the window while it runs: windowed, full screen or
// borderless full screen, the window's size, vsync, and the monitor's offer for the menus.
#pragma once

#include "settings/player_settings.hpp"
#include "ui/menus.hpp"

#include <optional>
#include <vector>

struct GLFWwindow;

// Switches the window to the mode and size of now when they differ from before; sets the swap
// interval when vsync changed. The window's size callback then carries the new size to the
// drawing.
void applyDisplay(GLFWwindow* window, const DisplaySettings& now, const DisplaySettings& before,
                  std::optional<bool> vsync, std::optional<bool> vsyncBefore);

// The sizes of the primary monitor's modes, each once, smallest first.
std::vector<WindowSize> monitorSizes();

// The size a game started in full screen takes: the one the player chose on the Display page,
// when the monitor offers it (the offered sizes), else the monitor's current mode.
WindowSize fullscreenSize(const std::optional<WindowSize>& chosen,
                          const std::vector<WindowSize>& offered, WindowSize current);

// The window's content scale (the larger of its two axes): the text scale a player starts with.
float contentScale(GLFWwindow* window);
