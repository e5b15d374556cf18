// Input read straight from GLFW's polled state.
#include "app/glfw_input.hpp"

#include <GLFW/glfw3.h>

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
