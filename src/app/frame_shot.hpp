// Saving the frame being drawn as a PNG, so that pictures from two builds can be compared.
#pragma once

#include <string>

struct GLFWwindow;

// Reads the back buffer (call it after drawing, before the swap) and writes it as an RGB PNG,
// top row first. Returns false when the file could not be written.
bool saveFrame(GLFWwindow* window, const std::string& path);
