// Start-up, the frame and shutdown, in the order every system relies on.
#include "app/game.hpp"

#include "app/controls_help.hpp"
#include "app/display_mode.hpp"
#include "app/pad_setup.hpp"
#include "app/pause.hpp"
#include "app/shader_start_up.hpp"
#include "app/window.hpp"
#include "app/window_resize.hpp"
#include "assets/model_read_ahead.hpp"
#include "audio/play_and_forget.hpp"
#include "components/game_state.hpp"
#include "gameplay/best_result_file.hpp"
#include "gameplay/enemy_navigation.hpp"
#include "gameplay/frame_simulation.hpp"
#include "gameplay/new_game.hpp"
#include "render/renderer.hpp"
#include "render/scene_renderer.hpp"
#include "render/text_renderer.hpp"
#include "world/level.hpp"

#include <GLFW/glfw3.h>

#include <chrono>
#include <future>
#include <thread>
#include <utility>

namespace {

// Beside the player's settings file: $XDG_CONFIG_HOME/quarantor/gamecontrollerdb.txt.
std::optional<std::filesystem::path> padMappingsFile(const PlayerConfig* config) {
    const std::optional<std::filesystem::path> settings =
        config != nullptr ? config->playerFile() : playerConfigPath();
    if (!settings) {
        return std::nullopt;
    }
    return settings->parent_path() / "gamecontrollerdb.txt";
}

// A size differs from the shipped one only when the player chose it (on the Display page, or by
// hand in the file): full screen takes it then, and the monitor's own mode otherwise.
std::optional<WindowSize> chosenFullscreen(const PlayerSettings& settings,
                                           const PlayerConfig* config) {
    if (config == nullptr) {
        return std::nullopt;
    }
    const DisplaySettings& shipped = config->defaults().display;
    if (settings.display.width == shipped.width && settings.display.height == shipped.height) {
        return std::nullopt;
    }
    return WindowSize{settings.display.width, settings.display.height};
}

bool gamePlayedBefore(ecs::registry& registry) {
    bool played = false;
    registry.view<GameState>().each([&played](const GameState& state) { played = state.wave > 0; });
    return played;
}

} // namespace

Game::Game(const PlayerSettings& settings, std::uint32_t seed, Input* scriptedInput,
           PlayerConfig* config)
    : settings_(settings), soundEngine(std::make_unique<SoundEngine>()), random(seed),
      followsFocus(scriptedInput == nullptr), soundSlot{soundEngine.get()},
      enemyAi(soundEngine.get()),
      itemSystem(&assets.catalogue, soundEngine.get()), collisionRecord{&registry,
                                                                        {&enemyAi, &itemSystem}} {
    soundEngine->setMasterVolume(settings.volume);
    soundEngine->setChannelVolume(SoundChannel::effects, settings.effectsVolume);
    soundEngine->setChannelVolume(SoundChannel::music, settings.musicVolume);
    // The files are read and decoded on worker threads from here on, while GLFW, the window and
    // its GL context come up and the shaders compile; every GL call stays on this thread.
    const std::unique_ptr<ModelReadAhead> models = AssetStore::readModelsAhead();
    std::future<SkyImages> sky =
        std::async(std::launch::async, [] { return decodeSkyImages(skyFacePaths); });
    // The window and its GL context must exist before any shader, texture or model is made.
    window_ = std::make_unique<GameWindow>(links, std::move(sky), settings.display,
                                           chosenFullscreen(settings, config));
    if (settings.vsync) { // unset: the driver's default, untouched
        glfwSwapInterval(*settings.vsync ? 1 : 0);
    }
    window_->renderer().view = settings.view;
    window_->renderer().gameplay = settings.gameplay;
    showBindings(*window_->renderer().textRenderer, settings.controls.bindings);
    if (settings.display.mode == WindowMode::borderless) {
        applyDisplay(window_->handle(), settings.display, DisplaySettings{}, settings.vsync,
                     settings.vsync);
    }
    windowInput = std::make_unique<GlfwInput>(window_->handle());
    applyRawMouse(window_->handle(), settings.controls.rawMouse);
    Input& input = scriptedInput != nullptr ? *scriptedInput : *windowInput;
    if (!followsFocus) {
        glfwSetWindowFocusCallback(window_->handle(), nullptr);
    }
    actOnShaderReport(assets.buildShaders());
    assets.loadModels(*models);
    window_->renderer().sceneShaders = &assets.sceneShaders;
    connectKillCounter(registry);
    context = std::make_unique<GameContext>(
        GameContext{input, soundSlot, &assets.catalogue, enemyAi, random, settings.controls});
    context->difficulty = settings.gameplay.difficulty;

    createGameState(registry);
    buildLevel(&assets.catalogue, registry);
    physics = std::make_unique<PhysicsSystem>(registry, collisionRecord);
    physics->update(registry, 0.0f);
    navigation = loadEnemyNavigation(physics->collisionWorld(), enemyNavigationPath);
    enemyAi.navigation = navigation.get();
    if (scriptedInput == nullptr) {
        bestResult = std::make_unique<BestResultKeeper>(registry, bestResultPath());
        loadPadMappings(padMappingsFile(config));
        announcePads();
        menus = std::make_unique<MenuController>(
            window_->handle(), *windowInput, settings_, config,
            SettingsTargets{context.get(), &window_->renderer(), soundEngine.get()});
    }
    links = windowLinks();

    // No music without a device.
    playAndForget(soundEngine.get(), "Resources/song.mp3", 0.1f, true, SoundChannel::music);
    t = static_cast<float>(glfwGetTime());
    dt = 0.0f;
}

void Game::run() {
    FrameObserver unobserved;
    while (glfwWindowShouldClose(window_->handle()) == GLFW_FALSE) {
        const double frameStart = glfwGetTime();
        frame(dt, t, unobserved);
        waitForFrameCap(frameStart);
        // Converted before subtracting, so dt is the difference of two floats.
        const auto now = static_cast<float>(glfwGetTime());
        dt = now - t;
        t = now;
        // The next frame's events, all of them here and none inside the frame.
        pollEvents();
    }
}

void Game::frame(float frameTime, float previousFrameEnd, FrameObserver& observer) {
    const float worldDt = simulate(frameTime, previousFrameEnd);
    observer.simulated();
    // A window without pixels (minimised) draws nothing; the poll waits for it instead.
    if (viewport().hasArea()) {
        draw(worldDt);
        observer.drawn();
        present();
        observer.presented();
    }
    followResult();
}

void Game::pollEvents() {
    const Viewport before = viewport();
    if (before.hasArea()) {
        glfwPollEvents();
    } else {
        waitForDrawableArea();
    }
    // A window made smaller pulls the captured pointer inside it, and a new capture brings a
    // bogus jump: both arrive as mouse motion in this poll, and neither may turn the view. The
    // input moves only a captured cursor.
    if (viewport() != before || cursorJustCaptured) {
        windowInput->setCursorPos(0.0, 0.0);
    }
    cursorJustCaptured = false;
    if (menus) {
        menus->followPad(flow_);
    }
}

float Game::simulate(float frameTime, float previousFrameEnd) {
    if (flow_.restartRequested) {
        restart();
    }
    if (menus) {
        menus->followFlow(flow_, gamePlayedBefore(registry));
    }
    if (followPauseWithCursor(window_->handle(), context->input, flow_, menus != nullptr)) {
        cursorJustCaptured = true;
    }
    // Game update while playing, physics in every frame, nothing of it while paused; then the
    // death rule, whatever the frame draws.
    return simulateFrame(*context, registry, *physics, spectatorMode, flow_, frameTime,
                         previousFrameEnd);
}

void Game::draw(float worldDt) {
    drawFrame(window_->renderer(), registry, flow_, display_, worldDt);
    if (menus) {
        menus->draw(flow_, gamePlayedBefore(registry));
    }
}

// Sleeping, not spinning: a frame cap is there to spare the machine.
void Game::waitForFrameCap(double frameStart) const {
    if (settings_.display.frameCap <= 0) {
        return;
    }
    const double frameEnd = frameStart + 1.0 / settings_.display.frameCap;
    const double left = frameEnd - glfwGetTime();
    if (left > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
}

void Game::present() {
    presentFrame(window_->renderer());
}

void Game::followResult() {
    if (bestResult) {
        bestResult->followGame(registry, flow_.playing);
    }
}

WindowLinks Game::windowLinks() {
    return WindowLinks{
        .renderer = &window_->renderer(),
        .flow = &flow_,
        .display = &display_,
        .menus = menus ? &menus->state() : nullptr,
        .menuLayer = menus ? &menus->layer() : nullptr,
        .capture = menus ? &menus->capture() : nullptr,
        .bindings = &settings_.controls.bindings,
    };
}

GLFWwindow* Game::window() const {
    return window_->handle();
}

const Viewport& Game::viewport() const {
    return window_->renderer().viewport;
}

void Game::restart() {
    // The desktop does not steer a scripted game: it always runs at once.
    beginGame(flow_,
              !followsFocus || glfwGetWindowAttrib(window_->handle(), GLFW_FOCUSED) == GLFW_TRUE);
    startNewGame(*context, registry, *physics);
}
