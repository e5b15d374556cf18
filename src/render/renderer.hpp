// What one frame draws into and with: the window and the objects the window owns
// (sky and HUD programs, the sky cube, the text renderer, the edge glow, the sky's cube map, the
// off-screen scene target).
// The app creates it (window, context, GL state), keeps its viewport at the window's size and its
// view settings as the player's; the scene renderer reads it.
#pragma once

#include "render/fps_counter.hpp"
#include "render/viewport.hpp"
#include "settings/player_settings.hpp"

struct GLFWwindow;
struct Shader;
class SceneShaders;
class Skybox;
class TextRenderer;
class EdgeGlowRenderer;
class SceneTarget;

struct Renderer {
    GLFWwindow* window = nullptr;
    Shader* skyboxShader = nullptr;
    Skybox* skybox = nullptr;
    Shader* hudShader = nullptr;
    TextRenderer* textRenderer = nullptr;
    EdgeGlowRenderer* edgeGlow = nullptr;
    SceneTarget* sceneTarget = nullptr; // where the scene draws below the window's resolution
    unsigned skyboxTexture = 0;
    const SceneShaders* sceneShaders = nullptr; // borrowed from the AssetStore, once loaded
    FpsCounter fpsCounter;                      // counts the frames drawn
    Viewport viewport;                          // the window's drawable size
    ViewSettings view;                          // the player's field of view and brightness
    GameplaySettings gameplay;        // the player's choice of screen effects and hit marker
    int renderScale = maxRenderScale; // the scene's resolution, percent of the window's
};
