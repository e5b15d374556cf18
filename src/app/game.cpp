// Start-up, the frame and shutdown, in the order every system relies on.
#include "app/game.hpp"

#include "app/controls_help.hpp"
#include "app/display_mode.hpp"
#include "app/frame_events.hpp"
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
#include "gameplay/state_hash.hpp"
#include "render/renderer.hpp"
#include "render/scene_renderer.hpp"
#include "render/text_renderer.hpp"
#include "replay/replay_store.hpp"
#include "world/level.hpp"

#include <GLFW/glfw3.h>

#include <chrono>
#include <ctime>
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
    : settings_(settings), resolution_(settings.display.renderScale),
      soundEngine_(std::make_unique<SoundEngine>()), random_(seed),
      followsFocus_(scriptedInput == nullptr), soundSlot_{soundEngine_.get()},
      enemyAi_(soundEngine_.get()), itemSystem_(&assets_.catalogue, soundEngine_.get()),
      collisionRecord_{&registry_, {&enemyAi_, &itemSystem_}} {
    soundEngine_->setMasterVolume(settings.volume);
    soundEngine_->setChannelVolume(SoundChannel::effects, settings.effectsVolume);
    soundEngine_->setChannelVolume(SoundChannel::music, settings.musicVolume);
    // The files are read and decoded on worker threads from here on, while GLFW, the window and
    // its GL context come up and the shaders compile; every GL call stays on this thread.
    const std::unique_ptr<ModelReadAhead> models = AssetStore::readModelsAhead();
    std::future<SkyImages> sky =
        std::async(std::launch::async, [] { return decodeSkyImages(skyFacePaths); });
    // The window and its GL context must exist before any shader, texture or model is made.
    window_ = std::make_unique<GameWindow>(links_, std::move(sky), settings.display,
                                           chosenFullscreen(settings, config));
    if (settings.vsync) { // unset: the driver's default, untouched
        glfwSwapInterval(*settings.vsync ? 1 : 0);
    }
    window_->renderer().view = settings.view;
    window_->renderer().gameplay = settings.gameplay;
    window_->renderer().renderScale = settings.display.renderScale;
    showBindings(*window_->renderer().textRenderer, settings.controls.bindings);
    if (settings.display.mode == WindowMode::borderless) {
        applyDisplay(window_->handle(), settings.display, DisplaySettings{}, settings.vsync,
                     settings.vsync);
    }
    windowInput_ = std::make_unique<GlfwInput>(window_->handle());
    applyRawMouse(window_->handle(), settings.controls.rawMouse);
    Input& input = scriptedInput != nullptr ? *scriptedInput : *windowInput_;
    if (!followsFocus_) {
        glfwSetWindowFocusCallback(window_->handle(), nullptr);
    }
    actOnShaderReport(assets_.buildShaders());
    assets_.loadModels(*models);
    window_->renderer().sceneShaders = &assets_.sceneShaders;
    connectKillCounter(registry_);
    context_ = std::make_unique<GameContext>(
        GameContext{input, soundSlot_, &assets_.catalogue, enemyAi_, random_, settings.controls});
    context_->difficulty = settings.gameplay.difficulty;

    createGameState(registry_);
    buildLevel(&assets_.catalogue, registry_);
    physics_ = std::make_unique<PhysicsSystem>(registry_, collisionRecord_);
    physics_->update(registry_, 0.0f);
    navigation_ = loadEnemyNavigation(physics_->collisionWorld(), enemyNavigationPath);
    enemyAi_.navigation = navigation_.get();
    if (scriptedInput == nullptr) {
        recording_ = std::make_unique<GameRecording>(seed, replayFolder());
        bestResult_ = std::make_unique<BestResultKeeper>(registry_, bestResultPath());
        loadPadMappings(padMappingsFile(config));
        announcePads();
        menus_ = std::make_unique<MenuController>(
            window_->handle(), *windowInput_, settings_, config,
            SettingsTargets{context_.get(), &window_->renderer(), soundEngine_.get()});
    }
    links_ = windowLinks();

    // No music without a device.
    playAndForget(soundEngine_.get(), "Resources/song.mp3", 0.1f, true, SoundChannel::music);
    t_ = static_cast<float>(glfwGetTime());
    dt_ = 0.0f;
}

void Game::run() {
    FrameObserver unobserved;
    while (glfwWindowShouldClose(window_->handle()) == GLFW_FALSE) {
        const double frameStart = glfwGetTime();
        frame(dt_, clock_, unobserved);
        waitForFrameCap(frameStart);
        // Converted before subtracting, so dt is the difference of two floats.
        const auto now = static_cast<float>(glfwGetTime());
        dt_ = now - t_;
        t_ = now;
        // The game's clock adds up the durations, as a recording played back does.
        clock_ += dt_;
        // The next frame's events, all of them here and none inside the frame.
        pollEvents();
    }
    if (flow_.playing) {
        endRecordedGame(); // quit in the middle of a game: kept as it stood
    }
}

void Game::playRecordedFrame(ReplayFrame& recorded, FrameObserver& observer) {
    clock_ += recorded.dt;
    replayed_ = &recorded;
    frame(recorded.dt, clock_, observer);
    replayed_ = nullptr;
}

void Game::frame(float frameTime, float previousFrameEnd, FrameObserver& observer) {
    const float worldDt = simulate(frameTime, previousFrameEnd);
    observer.simulated();
    // A window without pixels (minimised) draws nothing; the poll waits for it instead.
    if (viewport().hasArea()) {
        const double drawStart = glfwGetTime();
        draw(worldDt);
        observer.drawn();
        // A swap that waits for the monitor would make every frame read as a whole frame's
        // time, however little its drawing took: the drawing is then finished and timed alone.
        const bool swapMayWait = settings_.vsync.value_or(true);
        double drawSeconds = 0.0;
        if (settings_.display.dynamicResolution && swapMayWait) {
            finishDrawing();
            drawSeconds = glfwGetTime() - drawStart;
        }
        present();
        observer.presented();
        if (!swapMayWait) {
            drawSeconds = glfwGetTime() - drawStart;
        }
        chooseRenderScale(drawSeconds);
    }
    followResult();
}

void Game::chooseRenderScale(double drawSeconds) {
    const DisplaySettings& display = settings_.display;
    int& scale = window_->renderer().renderScale;
    if (!display.dynamicResolution) {
        scale = display.renderScale;
        resolution_.restart(scale); // turned on, it starts from the player's scale
        return;
    }
    scale = resolution_.follow(drawSeconds, targetFrameSeconds(display.frameCap), minRenderScale,
                               display.renderScale);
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
    if (viewport() != before || cursorJustCaptured_) {
        windowInput_->setCursorPos(0.0, 0.0);
    }
    cursorJustCaptured_ = false;
    if (menus_) {
        menus_->followPad(flow_);
    }
}

float Game::simulate(float frameTime, float previousFrameEnd) {
    std::optional<FrameEvents> replayedEvents;
    if (replayed_ != nullptr) {
        replayedEvents = unpackFrameEvents(replayed_->events);
        flow_.restartRequested = replayedEvents && replayedEvents->restarted;
        context_->difficulty = replayedEvents ? replayedEvents->difficulty : Difficulty::normal;
        playbackTape_.useFrame(replayed_);
    }
    const bool restarting = flow_.restartRequested;
    if (restarting && flow_.playing) {
        endRecordedGame(); // a game left for a new one ends with the frames before this one
    }
    ReplayFrame* recorded = recording_ ? recording_->beginFrame(frameTime) : nullptr;
    if (restarting) {
        restart();
        if (recording_) {
            recording_->gameStarted(std::time(nullptr), context_->difficulty);
        }
    }
    if (menus_) {
        menus_->followFlow(flow_, gamePlayedBefore(registry_));
    }
    if (followPauseWithCursor(window_->handle(), context_->input, flow_, menus_ != nullptr)) {
        cursorJustCaptured_ = true;
    }
    if (replayedEvents) {
        flow_.playing = replayedEvents->playing;
        flow_.paused = replayedEvents->paused;
    }
    if (recorded != nullptr) {
        recorded->events = packFrameEvents(FrameEvents{.restarted = restarting,
                                                       .playing = flow_.playing,
                                                       .paused = flow_.paused,
                                                       .difficulty = context_->difficulty});
    }
    context_->tape = replayed_ != nullptr  ? &playbackTape_
                     : recorded != nullptr ? &recording_->tape()
                                           : nullptr;
    // Game update while playing, physics in every frame, nothing of it while paused; then the
    // death rule, whatever the frame draws.
    const float worldDt = simulateFrame(*context_, registry_, *physics_, spectatorMode_, flow_,
                                        frameTime, previousFrameEnd);
    context_->tape = nullptr;
    return worldDt;
}

void Game::draw(float worldDt) {
    drawFrame(window_->renderer(), registry_, flow_, display_, worldDt);
    if (menus_) {
        menus_->draw(flow_, gamePlayedBefore(registry_));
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
    if (bestResult_) {
        bestResult_->followGame(registry_, flow_.playing);
    }
    if (wasPlaying_ && !flow_.playing) {
        endRecordedGame();
    }
    wasPlaying_ = flow_.playing;
}

void Game::endRecordedGame() {
    if (recording_) {
        recording_->gameEnded(result());
    }
}

ReplayResult Game::result() {
    ReplayResult result;
    registry_.view<GameState>().each([&result](const GameState& state) {
        result.wave = state.wave;
        result.kills = state.kills;
        result.shots = state.shots;
        result.hits = state.hits;
        result.gameSeconds = state.playSeconds;
        result.flew = state.flew;
    });
    result.stateHash = gameStateHash(registry_, physics_->collisionWorld());
    return result;
}

WindowLinks Game::windowLinks() {
    return WindowLinks{
        .renderer = &window_->renderer(),
        .flow = &flow_,
        .display = &display_,
        .menus = menus_ ? &menus_->state() : nullptr,
        .menuLayer = menus_ ? &menus_->layer() : nullptr,
        .capture = menus_ ? &menus_->capture() : nullptr,
        .bindings = &settings_.controls.bindings,
    };
}

GLFWwindow* Game::window() const {
    return window_->handle();
}

int Game::renderScale() const {
    return window_->renderer().renderScale;
}

const Viewport& Game::viewport() const {
    return window_->renderer().viewport;
}

void Game::restart() {
    // The desktop does not steer a scripted game: it always runs at once.
    beginGame(flow_,
              !followsFocus_ || glfwGetWindowAttrib(window_->handle(), GLFW_FOCUSED) == GLFW_TRUE);
    startNewGame(*context_, registry_, *physics_);
}
