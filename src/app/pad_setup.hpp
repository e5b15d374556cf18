// The pad and the mouse as the system offers them: GLFW's built-in pad mappings extended from the
// player's gamecontrollerdb.txt, one line for each pad that is there or comes, and raw mouse
// motion where the system has it.
#pragma once

#include <filesystem>
#include <optional>

struct GLFWwindow;

// Adds the mappings in file, when there is one; a file GLFW refuses gives one line.
void loadPadMappings(const std::optional<std::filesystem::path>& file);

// One line for every pad connected now, and one for each that connects later.
void announcePads();

// Raw (unaccelerated) mouse motion on or off, where the system supports it.
void applyRawMouse(GLFWwindow* window, bool on);
