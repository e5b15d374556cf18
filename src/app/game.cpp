// Start-up, the frame and shutdown, in the order every system relies on.
#include "app/game.hpp"

#include "app/window.hpp"
#include "platform/game_flow.hpp"
#include "platform/play_and_forget.hpp"
#include "player/stale_input.hpp"
#include "player/syringe_expiry.hpp"
#include "render/renderer.hpp"
#include "render/scene_renderer.hpp"
#include "world/level.hpp"

#include <GLFW/glfw3.h>

Game::Game()
    : soundEngine(std::make_unique<SoundEngine>()), soundSlot{soundEngine.get()},
      enemyAi(soundEngine.get()),
      itemSystem(&assets, soundEngine.get()), collisionRecord{&registry, {&enemyAi, &itemSystem}} {
    // The window and its GL context must exist before any shader, texture or model is made.
    renderer = createRenderer();
    input = std::make_unique<GlfwInput>(renderer->window);
    assets.load();
    connectKillCounter(registry);
    context = std::make_unique<GameContext>(GameContext{*input, soundSlot, &assets, enemyAi});

    createGameState(registry);
    buildLevel(&assets, registry);
    physics = std::make_unique<PhysicsSystem>(registry, collisionRecord);
    physics->update(registry, 0.0f);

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
// 5. Then, by member order, the collision record, the systems, the assets and the registry.
Game::~Game() {
    glfwTerminate();
    destroyRenderer(renderer);
    releaseLastSound(soundSlot);
    soundEngine.reset();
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
        updateGame(*context, registry, spectatorMode, dt, t);
    }
    // Syringes fly and fall in every frame, so they also leave the world in every frame.
    expireSyringes(registry, dt);
    physics->update(registry, dt); // also on the start and death screens
    renderFrame(*renderer, registry, dt);

    // Converted before subtracting, so dt is the difference of two floats.
    const float now = static_cast<float>(glfwGetTime());
    dt = now - t;
    t = now;
    glfwPollEvents(); // the key callback runs in here
}

void Game::restart() {
    playing = true;
    dropStaleInput(*input);
    resetGame(&assets, registry);
    restartRequested = false;
    physics->update(registry, 0.0f);
}
