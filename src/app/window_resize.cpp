// The viewport covers the whole framebuffer and the projection's aspect is WIDTH / HEIGHT, so
// the picture fills a resized window without being stretched or cut.
#include "app/window_resize.hpp"

#include "app/window_links.hpp"

#include "render/renderer.hpp"
#include "render/text_renderer.hpp"
#include "settings/settings.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace {

constexpr double frameWait = 1.0 / 60.0;

} // namespace

void framebufferSizeCallback(GLFWwindow* window, int width, int height) {
    if (const WindowLinks* links = linksOf(window);
        links != nullptr && links->renderer != nullptr) {
        followFramebufferSize(*links->renderer, width, height);
    }
}

void followFramebufferSize(Renderer& renderer, int width, int height) {
    WIDTH = static_cast<float>(width);
    HEIGHT = static_cast<float>(height);
    glViewport(0, 0, width, height);
    if (renderer.textRenderer != nullptr) {
        renderer.textRenderer->baseScale = hudTextScale(WIDTH, HEIGHT);
    }
}

bool hasDrawableArea() {
    return WIDTH >= 1.0f && HEIGHT >= 1.0f;
}

void waitForDrawableArea() {
    glfwWaitEventsTimeout(frameWait);
}
