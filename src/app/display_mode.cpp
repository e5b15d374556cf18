// GLFW's monitor calls. A borderless full screen is an undecorated window the size of the
// monitor's current mode: no mode change, so switching away from the game is instant.
#include "app/display_mode.hpp"

#include <GLFW/glfw3.h>

#include <algorithm>

namespace {

// Puts display settings on a live window and reads from the primary monitor what the menus can
// offer. applyDisplay compares the new settings with the old and hands a change of mode or size to
// one of three setters, each of which moves and sizes the window through a single GLFW call.
// Decoration is a separate window attribute that outlasts a mode switch, so the windowed and
// borderless setters each set it. Without a monitor the full-screen setters leave the window
// alone, and the size list is empty.
GLFWmonitor* primaryMonitor() {
    return glfwGetPrimaryMonitor();
}

void setWindowed(GLFWwindow* window, int width, int height) {
    glfwSetWindowAttrib(window, GLFW_DECORATED, GLFW_TRUE);
    int x = 0;
    int y = 0;
    if (GLFWmonitor* monitor = primaryMonitor()) {
        // Centred on the monitor, as a newly opened window would be.
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) {
            // A 1280 wide window on a 1920 wide monitor starts at 320. One wider than the monitor
            // starts at 0, not at a negative position that would hide its left edge.
            x = std::max(0, (mode->width - width) / 2);
            y = std::max(0, (mode->height - height) / 2);
        }
    }
    // The null monitor is what takes the window out of full screen.
    glfwSetWindowMonitor(window, nullptr, x, y, width, height, GLFW_DONT_CARE);
}

void setFullscreen(GLFWwindow* window, int width, int height) {
    GLFWmonitor* monitor = primaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (mode == nullptr) {
        return; // no monitor to fill: the window stays as it is
    }
    // The size is the player's, but the refresh rate is that of the monitor's current mode.
    glfwSetWindowMonitor(window, monitor, 0, 0, width, height, mode->refreshRate);
}

void setBorderless(GLFWwindow* window) {
    GLFWmonitor* monitor = primaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (mode == nullptr) {
        return;
    }
    glfwSetWindowMonitor(window, nullptr, 0, 0, mode->width, mode->height, GLFW_DONT_CARE);
    glfwSetWindowAttrib(window, GLFW_DECORATED, GLFW_FALSE);
}

} // namespace

void applyDisplay(GLFWwindow* window, const DisplaySettings& now, const DisplaySettings& before,
                  std::optional<bool> vsync, std::optional<bool> vsyncBefore) {
    const bool sizeChanged = now.width != before.width || now.height != before.height;
    // A new size alone also runs the setter: a window is centred again, while borderless keeps the
    // monitor's size whatever width and height say.
    if (now.mode != before.mode || sizeChanged) {
        switch (now.mode) {
        case WindowMode::windowed:
            setWindowed(window, now.width, now.height);
            break;
        case WindowMode::fullscreen:
            setFullscreen(window, now.width, now.height);
            break;
        case WindowMode::borderless:
            setBorderless(window);
            break;
        }
    }
    // An unset vsync makes no call, so going from set to unset leaves the last interval in force.
    // The window's context must be current on this thread.
    if (vsync != vsyncBefore && vsync) {
        glfwSwapInterval(*vsync ? 1 : 0);
    }
}

std::vector<WindowSize> monitorSizes() {
    std::vector<WindowSize> sizes;
    GLFWmonitor* monitor = primaryMonitor();
    int count = 0;
    const GLFWvidmode* modes = monitor != nullptr ? glfwGetVideoModes(monitor, &count) : nullptr;
    for (int i = 0; modes != nullptr && i < count; ++i) {
        const GLFWvidmode& mode = modes[i];
        // A monitor lists the same size once for each refresh rate, and the menu needs it only
        // once.
        const bool known = std::any_of(sizes.begin(), sizes.end(), [&](const WindowSize& size) {
            return size.width == mode.width && size.height == mode.height;
        });
        if (!known) {
            sizes.push_back({mode.width, mode.height});
        }
    }
    std::sort(sizes.begin(), sizes.end(), [](const WindowSize& a, const WindowSize& b) {
        // Ordered by pixel count, not width: 1366x768 (1,049,088) comes before the narrower
        // 1280x1024 (1,310,720).
        return a.width * a.height < b.width * b.height;
    });
    return sizes;
}

WindowSize fullscreenSize(const std::optional<WindowSize>& chosen,
                          const std::vector<WindowSize>& offered, WindowSize current) {
    // An empty choice or an empty offer makes this false, so the dereference below happens only
    // when chosen holds a size.
    const bool available =
        chosen && std::any_of(offered.begin(), offered.end(), [&](const WindowSize& size) {
            return size.width == chosen->width && size.height == chosen->height;
        });
    return available ? *chosen : current;
}

float contentScale(GLFWwindow* window) {
    float x = 1.0f;
    float y = 1.0f;
    glfwGetWindowContentScale(window, &x, &y);
    return std::max(x, y);
}
