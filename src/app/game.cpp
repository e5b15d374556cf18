// Start-up, the frame and shutdown, in the order every system relies on.
#include "app/game.hpp"

#include "app/platform/game_flow.hpp"
#include "app/window.hpp"
#include "render/renderer.hpp"
#include "render/scene_renderer.hpp"
#include "player/player_movement.hpp"
#include "world/level.hpp"

#include <GLFW/glfw3.h>

Game::Game() : soundSlot{&soundEngine} {
    renderer = createRenderer();
    input = std::make_unique<GlfwInput>(renderer->window);
    assets.load();
    collisionRecord.registry = &registry;
    createGameState(registry);
    buildLevel(&assets, registry);
    physics = std::make_unique<PhysicsSystem>(registry, collisionRecord);
    physics->update(registry, 0.0f);

    if (Sound* music = soundEngine.play2D("Resources/song.mp3", true)) {
        music->setVolume(0.1f);
        music->drop();
    }
    t = static_cast<float>(glfwGetTime());
    dt = 0.0f;
}

Game::~Game() {
    glfwTerminate();
    destroyRenderer(renderer);
    releaseLastSound(soundSlot);
    physics.reset();
}

void Game::run() {
    while (!glfwWindowShouldClose(renderer->window)) {
        frame();
    }
}

void Game::frame() {
    if (restartRequested) {
        restart();
    }
    if (playing) {
        updateGame();
    }
    physics->update(registry, dt);
    renderFrame(*renderer, registry, dt);

    // Converted before subtracting, so dt is the difference of two floats.
    const float now = static_cast<float>(glfwGetTime());
    dt = now - t;
    t = now;
    glfwPollEvents(); // the key callback runs in here
}

void Game::restart() {
    playing = true;
    resetGame(&assets, registry);
    restartRequested = false;
    physics->update(registry, 0.0f);
}

void Game::updateGame() { updatePlayerInput(spectatorMode, *input, registry, dt); }
