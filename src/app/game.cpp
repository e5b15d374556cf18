// Start-up, the frame and shutdown, in the order every system relies on.
#include "app/game.hpp"

#include "app/platform/game_flow.hpp"
#include "app/platform/play_and_forget.hpp"
#include "app/window.hpp"
#include "player/stale_input.hpp"
#include "player/syringe_expiry.hpp"
#include "render/renderer.hpp"
#include "render/scene_renderer.hpp"
#include "world/level.hpp"

#include <GLFW/glfw3.h>

Game::Game(Input* scriptedInput)
    : soundEngine(std::make_unique<SoundEngine>()), soundSlot{soundEngine.get()},
      enemyAi(soundEngine.get()),
      itemSystem(&assets, soundEngine.get()), collisionRecord{&registry, {&enemyAi, &itemSystem}} {
    // The window and its GL context must exist before any shader, texture or model is made.
    renderer = createRenderer();
    windowInput = std::make_unique<GlfwInput>(renderer->window);
    Input& input = scriptedInput != nullptr ? *scriptedInput : *windowInput;
    assets.load();
    renderer->sceneShaders = &assets.sceneShaders;
    connectKillCounter(registry);
    context = std::make_unique<GameContext>(GameContext{input, soundSlot, &assets, enemyAi});

    createGameState(registry);
    buildLevel(&assets, registry);
    physics = std::make_unique<PhysicsSystem>(registry, collisionRecord);
    physics->update(registry, 0.0f);

    playAndForget(soundEngine.get(), "Resources/song.mp3", 0.1f, true); // no music without a device
    t = static_cast<float>(glfwGetTime());
    dt = 0.0f;
}

Game::~Game() {
    glfwTerminate();
    destroyRenderer(renderer);
    releaseLastSound(soundSlot);
    soundEngine.reset(); // sounds still held elsewhere turn silent and harmless
    // Bodies go before the registry that still points at them.
    physics.reset();
}

void Game::run() {
    while (!glfwWindowShouldClose(renderer->window)) {
        simulate(dt, t);
        draw(dt);
        present();

        // Converted before subtracting, so dt is the difference of two floats.
        const float now = static_cast<float>(glfwGetTime());
        dt = now - t;
        t = now;
        glfwPollEvents(); // the key callback runs in here
    }
}

void Game::simulate(float frameTime, float previousFrameEnd) {
    if (restartRequested) {
        restart();
    }
    if (playing) {
        updateGame(*context, registry, spectatorMode, frameTime, previousFrameEnd);
    }
    // Syringes fly and fall in every frame, so they also leave the world in every frame.
    expireSyringes(registry, frameTime);
    physics->update(registry, frameTime); // also on the start and death screens
}

void Game::draw(float frameTime) {
    drawFrame(*renderer, registry, frameTime);
}

void Game::present() {
    presentFrame(*renderer);
}

GLFWwindow* Game::window() const {
    return renderer->window;
}

void Game::restart() {
    playing = true;
    dropStaleInput(context->input);
    resetGame(&assets, registry);
    restartRequested = false;
    physics->update(registry, 0.0f);
}
