// The user pointer is set once, by the GameWindow, before any callback is registered.
#include "app/window_links.hpp"

#include <GLFW/glfw3.h>

WindowLinks* linksOf(GLFWwindow* window) {
    return static_cast<WindowLinks*>(glfwGetWindowUserPointer(window));
}
