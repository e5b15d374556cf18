// Start-up, the frame and shutdown, in the order every system relies on.
#include "app/game.hpp"

#include "app/pause.hpp"
#include "app/window.hpp"
#include "app/window_resize.hpp"
#include "gameplay/best_result_file.hpp"
#include "gameplay/frame_simulation.hpp"
#include "gameplay/new_game.hpp"
#include "platform/game_flow.hpp"
#include "platform/play_and_forget.hpp"
#include "platform/settings.hpp"
#include "render/renderer.hpp"
#include "render/scene_renderer.hpp"
#include "world/level.hpp"

#include <GLFW/glfw3.h>

Game::Game(const PlayerSettings& settings, Input* scriptedInput)
    : soundEngine(std::make_unique<SoundEngine>()), soundSlot{soundEngine.get()},
      enemyAi(soundEngine.get()),
      itemSystem(&assets, soundEngine.get()), collisionRecord{&registry, {&enemyAi, &itemSystem}} {
    soundEngine->setMasterVolume(settings.volume);
    // The window and its GL context must exist before any shader, texture or model is made.
    renderer = createRenderer();
    if (settings.vsync) { // unset: the driver's default, untouched
        glfwSwapInterval(*settings.vsync ? 1 : 0);
    }
    windowInput = std::make_unique<GlfwInput>(renderer->window);
    Input& input = scriptedInput != nullptr ? *scriptedInput : *windowInput;
    if (scriptedInput != nullptr) {
        glfwSetWindowFocusCallback(renderer->window, nullptr);
    }
    assets.load();
    renderer->sceneShaders = &assets.sceneShaders;
    connectKillCounter(registry);
    context = std::make_unique<GameContext>(
        GameContext{input, soundSlot, &assets, enemyAi, settings.controls});

    createGameState(registry);
    buildLevel(&assets, registry);
    physics = std::make_unique<PhysicsSystem>(registry, collisionRecord);
    physics->update(registry, 0.0f);
    if (scriptedInput == nullptr) {
        bestResult = std::make_unique<BestResultKeeper>(registry, bestResultPath());
    }

    playAndForget(soundEngine.get(), "Resources/song.mp3", 0.1f, true); // no music without a device
    t = static_cast<float>(glfwGetTime());
    dt = 0.0f;
}

// Teardown, in this order rather than the reverse of the members':
// 1. GLFW goes first, and with the window its GL context and every GL object the game made
//    (buffers, textures, programs): the game never frees one itself, so from here on nothing
//    makes a GL call. Whatever still holds GL names (the renderer's records, the text renderer,
//    the models in assets) only forgets them; the text renderer checks for a context first.
// 2. The renderer's records.
// 3. The last sound, then the sound engine: sounds still held elsewhere turn silent and harmless.
// 4. The physics world, whose bodies still point into the registry.
// 5. Then, by member order, the best result, the collision record, the systems, the assets and
//    the registry.
Game::~Game() {
    glfwTerminate();
    // What follows asks GLFW whether a context is still there; its "not initialized" answer is
    // the expected one, not an error worth a line.
    glfwSetErrorCallback(nullptr);
    destroyRenderer(renderer);
    releaseLastSound(soundSlot);
    soundEngine.reset();
    physics.reset();
}

void Game::run() {
    FrameObserver unobserved;
    while (glfwWindowShouldClose(renderer->window) == GLFW_FALSE) {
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
    // A window made smaller pulls the captured pointer inside it, which arrives as mouse motion
    // in the same poll: a resize must not turn the view.
    if (WIDTH != width || HEIGHT != height) {
        windowInput->setCursorPos(0.0, 0.0);
    }
}

float Game::simulate(float frameTime, float previousFrameEnd) {
    if (restartRequested) {
        restart();
    }
    followPauseWithCursor(renderer->window, context->input);
    // Game update while playing, physics in every frame; nothing of it while paused.
    return simulateFrame(*context, registry, *physics, spectatorMode, gamePhase(), frameTime,
                         previousFrameEnd);
}

void Game::draw(float worldDt) {
    drawFrame(*renderer, registry, worldDt); // the HUD ends a game when hp runs out
}

void Game::present() {
    presentFrame(*renderer);
}

void Game::followResult() {
    if (bestResult) {
        bestResult->followGame(registry, playing);
    }
}

GLFWwindow* Game::window() const {
    return renderer->window;
}

void Game::restart() {
    playing = true;
    paused = false; // the new game runs at once, with the cursor captured again
    restartRequested = false;
    startNewGame(*context, registry, *physics);
}
