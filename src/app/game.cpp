// Start-up, the frame and shutdown, in the order every system relies on.
#include "app/game.hpp"

#include "app/pause.hpp"
#include "app/window.hpp"
#include "app/window_resize.hpp"
#include "gameplay/best_result_file.hpp"
#include "gameplay/enemy_navigation.hpp"
#include "gameplay/frame_simulation.hpp"
#include "gameplay/new_game.hpp"
#include "platform/play_and_forget.hpp"
#include "platform/settings.hpp"
#include "render/renderer.hpp"
#include "render/scene_renderer.hpp"
#include "world/level.hpp"

#include <GLFW/glfw3.h>

Game::Game(const PlayerSettings& settings, std::uint32_t seed, Input* scriptedInput)
    : soundEngine(std::make_unique<SoundEngine>()), random(seed),
      followsFocus(scriptedInput == nullptr), soundSlot{SoundSlot{soundEngine.get()}},
      enemyAi(soundEngine.get()),
      itemSystem(&assets, soundEngine.get()), collisionRecord{&registry, {&enemyAi, &itemSystem}} {
    soundEngine->setMasterVolume(settings.volume);
    // The window and its GL context must exist before any shader, texture or model is made.
    window_ = std::make_unique<GameWindow>(links);
    if (settings.vsync) { // unset: the driver's default, untouched
        glfwSwapInterval(*settings.vsync ? 1 : 0);
    }
    windowInput = std::make_unique<GlfwInput>(window_->handle());
    Input& input = scriptedInput != nullptr ? *scriptedInput : *windowInput;
    if (!followsFocus) {
        glfwSetWindowFocusCallback(window_->handle(), nullptr);
    }
    assets.load();
    window_->renderer().sceneShaders = &assets.sceneShaders;
    connectKillCounter(registry);
    context = std::make_unique<GameContext>(
        GameContext{input, soundSlot.slot, &assets, enemyAi, random, settings.controls});

    createGameState(registry);
    buildLevel(&assets, registry);
    physics = std::make_unique<PhysicsSystem>(registry, collisionRecord);
    physics->update(registry, 0.0f);
    navigation = loadEnemyNavigation(physics->collisionWorld(), enemyNavigationPath);
    enemyAi.navigation = navigation.get();
    if (scriptedInput == nullptr) {
        bestResult = std::make_unique<BestResultKeeper>(registry, bestResultPath());
    }

    playAndForget(soundEngine.get(), "Resources/song.mp3", 0.1f, true); // no music without a device
    t = static_cast<float>(glfwGetTime());
    dt = 0.0f;
}

void Game::run() {
    FrameObserver unobserved;
    while (glfwWindowShouldClose(window_->handle()) == GLFW_FALSE) {
        frame(dt, t, unobserved);
        // Converted before subtracting, so dt is the difference of two floats.
        const auto now = static_cast<float>(glfwGetTime());
        dt = now - t;
        t = now;
        pollEvents();
    }
}

void Game::frame(float frameTime, float previousFrameEnd, FrameObserver& observer) {
    const float worldDt = simulate(frameTime, previousFrameEnd);
    observer.simulated();
    if (hasDrawableArea()) {
        draw(worldDt);
        observer.drawn();
        present();
        observer.presented();
    } else {
        waitForDrawableArea();
    }
    followResult();
}

void Game::pollEvents() {
    const float width = WIDTH;
    const float height = HEIGHT;
    glfwPollEvents();
    // A window made smaller pulls the captured pointer inside it, and a new capture brings a
    // bogus jump: both arrive as mouse motion in this poll, and neither may turn the view. The
    // input moves only a captured cursor.
    if (WIDTH != width || HEIGHT != height || cursorJustCaptured) {
        windowInput->setCursorPos(0.0, 0.0);
    }
    cursorJustCaptured = false;
}

float Game::simulate(float frameTime, float previousFrameEnd) {
    if (flow_.restartRequested) {
        restart();
    }
    if (followPauseWithCursor(window_->handle(), context->input, flow_)) {
        cursorJustCaptured = true;
    }
    // Game update while playing, physics in every frame, nothing of it while paused; then the
    // death rule, whatever the frame draws.
    return simulateFrame(*context, registry, *physics, spectatorMode, flow_, frameTime,
                         previousFrameEnd);
}

void Game::draw(float worldDt) {
    drawFrame(window_->renderer(), registry, flow_, display_, worldDt);
}

void Game::present() {
    presentFrame(window_->renderer());
}

void Game::followResult() {
    if (bestResult) {
        bestResult->followGame(registry, flow_.playing);
    }
}

GLFWwindow* Game::window() const {
    return window_->handle();
}

void Game::restart() {
    // The desktop does not steer a scripted game: it always runs at once.
    beginGame(flow_,
              !followsFocus || glfwGetWindowAttrib(window_->handle(), GLFW_FOCUSED) == GLFW_TRUE);
    startNewGame(*context, registry, *physics);
}
