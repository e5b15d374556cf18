// The viewport covers the whole framebuffer and the projection's aspect is its width / height,
// so the picture fills a resized window without being stretched or cut.
#include "app/window_resize.hpp"

#include "app/window_links.hpp"

#include "render/renderer.hpp"
#include "render/text_renderer.hpp"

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
    renderer.viewport = {static_cast<float>(width), static_cast<float>(height)};
    glViewport(0, 0, width, height);
    if (renderer.textRenderer != nullptr) {
        renderer.textRenderer->setViewport(renderer.viewport);
    }
}

void waitForDrawableArea() {
    glfwWaitEventsTimeout(frameWait);
}
