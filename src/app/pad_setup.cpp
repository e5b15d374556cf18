// A joystick without a mapping is no gamepad to GLFW: its line says where a mapping goes.
#include "app/pad_setup.hpp"

#include "platform/diagnostics.hpp"

#include <GLFW/glfw3.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

void announce(int joystick) {
    if (glfwJoystickIsGamepad(joystick) == GLFW_TRUE) {
        diagnose(std::string("Gamepad connected: ") + glfwGetGamepadName(joystick));
        return;
    }
    // GLFW may give no name here, and a null pointer must not be added to a string.
    const char* name = glfwGetJoystickName(joystick);
    diagnose(std::string("Joystick connected: ") + (name != nullptr ? name : "(no name)") +
             " has no gamepad mapping; add one to gamecontrollerdb.txt");
}

// Disconnecting is passed over without a line.
void joystickChanged(int joystick, int event) {
    if (event == GLFW_CONNECTED) {
        announce(joystick);
    }
}

} // namespace

// No path or no such file is normal and stays quiet: GLFW's own mappings remain.
void loadPadMappings(const std::optional<std::filesystem::path>& file) {
    if (!file || !std::filesystem::exists(*file)) {
        return;
    }
    std::ifstream stream(*file);
    std::stringstream text;
    text << stream.rdbuf();
    // A file that did not open leaves the text empty, so is_open() is asked as well; either
    // failure gives the same line.
    if (!stream.is_open() || glfwUpdateGamepadMappings(text.str().c_str()) == GLFW_FALSE) {
        diagnose("Gamepad: cannot use the mappings in " + file->string() + "; using GLFW's own");
    }
}

void announcePads() {
    for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST; ++joystick) {
        if (glfwJoystickPresent(joystick) == GLFW_TRUE) {
            announce(joystick);
        }
    }
    // The callback hears of later changes only, so the pads already there are announced by the
    // loop.
    glfwSetJoystickCallback(joystickChanged);
}

// GLFW reports an error if this mode is set where it is unsupported, hence the question first. The
// mode shows its effect only while the cursor is disabled, as captureCursor leaves it.
void applyRawMouse(GLFWwindow* window, bool on) {
    if (glfwRawMouseMotionSupported() == GLFW_TRUE) {
        glfwSetInputMode(window, GLFW_RAW_MOUSE_MOTION, on ? GLFW_TRUE : GLFW_FALSE);
    }
}
