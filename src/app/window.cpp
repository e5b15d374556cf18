// Window, context and GL state, in the order the rest of start-up relies on: the context must
// exist before any shader, texture or model is made, and outlive them.
#include "app/window.hpp"

#include "app/display_mode.hpp"
#include "app/key_callback.hpp"
#include "app/pause.hpp"
#include "app/shader_start_up.hpp"
#include "app/window_links.hpp"
#include "app/window_resize.hpp"
#include "platform/diagnostics.hpp"
#include "platform/fatal_exit.hpp"
#include "render/renderer.hpp"
#include "render/shader.hpp"
#include "render/skybox.hpp"
#include "render/text_renderer.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>

namespace {

// The largest window edge the game asks for; GL drivers and X servers refuse or choke on more.
constexpr int largestWindowEdge = 16384;

[[noreturn]] void fail(const char* message) {
    diagnose(message);
    fatalExit();
}

// 1 .. 16384 pixels. Anything else (0, negative, huge) is refused before GLFW sees it: GLFW
// asserts on negative sizes and X fails on huge ones without a word.
bool usableEdge(int pixels) {
    return pixels >= 1 && pixels <= largestWindowEdge;
}

// Truncation as the window hint wants it, saturated so that a huge rate stays defined.
int truncatedRate(float rate) {
    constexpr float limit = 2147483520.0f; // the largest float below 2^31
    return static_cast<int>(std::clamp(rate, -limit, limit));
}

// GLFW's own words on what went wrong, on standard error beside the game's one-line messages on
// standard output: "Failed to init glfw" alone does not say whether the display was missing,
// refused the connection or lacked an extension.
void reportGlfwError(int code, const char* description) {
    diagnoseLibrary("GLFW error " + std::to_string(code) + ": " + description);
}

} // namespace

GameWindow::Context::Context(const DisplaySettings& display,
                             const std::optional<WindowSize>& chosenFullscreen) {
    glfwSetErrorCallback(reportGlfwError);
    if (glfwInit() == GLFW_FALSE) {
        fail("Failed to init glfw");
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_REFRESH_RATE, truncatedRate(display.refreshRate));
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE); // the picture follows the size (window_resize)

    WindowSize size{display.width, display.height};
    GLFWmonitor* monitor = nullptr;
    if (display.mode == WindowMode::fullscreen) {
        // Everything that draws later (viewport, projection, HUD) must see the real size.
        monitor = glfwGetPrimaryMonitor();
        if (const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr) {
            size = fullscreenSize(chosenFullscreen, monitorSizes(), {mode->width, mode->height});
        }
    }

    if (usableEdge(size.width) && usableEdge(size.height)) {
        window = glfwCreateWindow(size.width, size.height, "Quarantor", monitor, nullptr);
    }
    if (window == nullptr) {
        glfwTerminate();
        fail("Failed to open window");
    }
    glfwMakeContextCurrent(window);

    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        fail("Failed to initialize glew");
    }
    // GLEW can leave a harmless GL_INVALID_ENUM behind on core profiles.
    while (glGetError() != GL_NO_ERROR) {
    }

    glClearColor(0.8f, 0.1f, 0.56f, 0.0f);
    viewport = {static_cast<float>(size.width), static_cast<float>(size.height)};
    glViewport(0, 0, size.width, size.height);
    glEnable(GL_DEPTH_TEST);
}

GameWindow::Context::~Context() {
    glfwDestroyWindow(window);
    glfwTerminate();
}

GameWindow::GameWindow(WindowLinks& links, std::future<SkyImages> sky,
                       const DisplaySettings& display, std::optional<WindowSize> chosenFullscreen)
    : context_(display, chosenFullscreen),
      skyboxShader_(startUpShader(buildShader("Resources/shader/skyboxVertex.shader",
                                              "Resources/shader/skyboxFragment.shader"))),
      skybox_(&skyboxShader_, sky.get()),
      hudShader_(startUpShader(
          buildShader("Resources/shader/hudVertex.shader", "Resources/shader/hudFragment.shader"))),
      textRenderer_(&hudShader_, context_.viewport), edgeGlow_(&hudShader_) {
    textRenderer_.loadFont("Resources/fonts/brassline.regular.otf");
    renderer_.window = context_.window;
    renderer_.viewport = context_.viewport;
    renderer_.skyboxShader = &skyboxShader_;
    renderer_.skybox = &skybox_;
    renderer_.hudShader = &hudShader_;
    renderer_.textRenderer = &textRenderer_;
    renderer_.edgeGlow = &edgeGlow_;
    renderer_.sceneTarget = &sceneTarget_;
    renderer_.skyboxTexture = skybox_.cubeMap();

    // Events arrive from the next poll on, by when links lead to everything they change.
    GLFWwindow* window = context_.window;
    glfwSetWindowUserPointer(window, &links);
    glfwSetKeyCallback(window, keyCallback);
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    glfwSetFramebufferSizeCallback(window, framebufferSizeCallback);
    glfwSetWindowFocusCallback(window, focusCallback);
    // The window may already differ from the size asked for (a window manager that tiles, a
    // screen too small); from here on the drawing follows what the window really has.
    int framebufferWidth = 0;
    int framebufferHeight = 0;
    glfwGetFramebufferSize(window, &framebufferWidth, &framebufferHeight);
    if (Viewport{static_cast<float>(framebufferWidth), static_cast<float>(framebufferHeight)} !=
        renderer_.viewport) {
        followFramebufferSize(renderer_, framebufferWidth, framebufferHeight);
    }

    captureCursor(window);
}
