// Input read straight from GLFW's polled state.
#include "app/glfw_input.hpp"

#include <GLFW/glfw3.h>

#include <cstddef>

bool GlfwInput::keyPressed(int key) {
    return glfwGetKey(window_, key) == GLFW_PRESS;
}

bool GlfwInput::mouseButtonPressed(int button) {
    return glfwGetMouseButton(window_, button) == GLFW_PRESS;
}

void GlfwInput::setStickyKeys(bool on) {
    glfwSetInputMode(window_, GLFW_STICKY_KEYS, on ? GLFW_TRUE : GLFW_FALSE);
}

void GlfwInput::setStickyMouseButtons(bool on) {
    glfwSetInputMode(window_, GLFW_STICKY_MOUSE_BUTTONS, on ? GLFW_TRUE : GLFW_FALSE);
}

glm::dvec2 GlfwInput::cursorPos() {
    glm::dvec2 position{0.0};
    glfwGetCursorPos(window_, &position.x, &position.y);
    return position;
}

// A free pointer is the player's, on the desktop: only a captured one is ever moved.
void GlfwInput::setCursorPos(double x, double y) {
    if (glfwGetInputMode(window_, GLFW_CURSOR) != GLFW_CURSOR_DISABLED) {
        return;
    }
    glfwSetCursorPos(window_, x, y);
}

// The first joystick GLFW knows as a gamepad; pads come and go while the game runs.
GamepadState GlfwInput::gamepad() {
    GamepadState pad;
    for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST; ++joystick) {
        GLFWgamepadstate state;
        if (glfwJoystickIsGamepad(joystick) == GLFW_TRUE &&
            glfwGetGamepadState(joystick, &state) == GLFW_TRUE) {
            pad.connected = true;
            for (std::size_t i = 0; i < pad.buttons.size(); ++i) {
                pad.buttons.at(i) = state.buttons[i] == GLFW_PRESS;
            }
            for (std::size_t i = 0; i < pad.axes.size(); ++i) {
                pad.axes.at(i) = state.axes[i];
            }
            break;
        }
    }
    return padGate_.pass(pad);
}
