// The one window: GLFW, the window with its GL context and global GL state, and the objects drawn
// with it (sky and HUD programs, the sky cube, the text renderer, the edge glow). Fatal failures
// print their line and end the process with exit code -1. The members are declared in the order
// they are made, and go in reverse: every GL object is released while the context still exists, and
// the window and GLFW go last.
#pragma once

#include "assets/sky_images.hpp"
#include "render/edge_glow_renderer.hpp"
#include "render/renderer.hpp"
#include "render/scene_target.hpp"
#include "render/shader.hpp"
#include "render/skybox.hpp"
#include "render/text_renderer.hpp"
#include "render/viewport.hpp"

#include "settings/player_settings.hpp"
#include "ui/menus.hpp"

#include <future>
#include <optional>

struct GLFWwindow;
struct WindowLinks;

class GameWindow {
  public:
    // The window's callbacks reach links (its user pointer), which must outlive the window and
    // be filled before the first poll. The sky's faces come from sky, which may be decoding
    // them on another thread while the window opens. The window opens at the display's size and
    // refresh rate, in full screen when its mode says so (borderless is the game's to apply);
    // in full screen it takes the size the player chose, when there is one and the monitor
    // offers it, else the monitor's mode.
    GameWindow(WindowLinks& links, std::future<SkyImages> sky, const DisplaySettings& display,
               std::optional<WindowSize> chosenFullscreen = std::nullopt);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    GLFWwindow* handle() const { return context_.window; }
    Renderer& renderer() { return renderer_; }

  private:
    // GLFW and the window with its current GL context: made first, gone last.
    struct Context {
        Context(const DisplaySettings& display, const std::optional<WindowSize>& chosenFullscreen);
        ~Context();
        Context(const Context&) = delete;
        Context& operator=(const Context&) = delete;

        GLFWwindow* window = nullptr;
        Viewport viewport; // the size the window was made at
    };

    Context context_;
    Shader skyboxShader_;
    Skybox skybox_;
    Shader hudShader_;
    TextRenderer textRenderer_;
    EdgeGlowRenderer edgeGlow_;
    SceneTarget sceneTarget_;
    Renderer renderer_;
};
