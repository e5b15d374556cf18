// The game's long-lived objects and the frame that drives them. Created once by main. The members
// are declared in start-up order; teardown is an explicit sequence in the destructor, because
// GLFW and the sound engine must go before objects that were made after them.
#pragma once

#include "app/glfw_input.hpp"
#include "platform/player_settings.hpp"
#include "platform/sound_engine.hpp"
#include "platform/sound_slot.hpp"
#include "ecs/entt.hpp"
#include "gameplay/best_result_keeper.hpp"
#include "gameplay/enemy_ai_system.hpp"
#include "gameplay/game_update.hpp"
#include "gameplay/item_system.hpp"
#include "physics/collision_record.hpp"
#include "physics/physics_system.hpp"
#include "render/assets.hpp"

#include <memory>

struct Renderer;

class Game {
  public:
    explicit Game(const PlayerSettings& settings);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs frames until the window is asked to close.
    void run();

  private:
    void frame();
    void restart();

    std::unique_ptr<SoundEngine> soundEngine;
    entt::registry registry;
    Renderer* renderer = nullptr;
    std::unique_ptr<GlfwInput> input;
    bool spectatorMode = false; // survives restarts
    SoundSlot soundSlot;
    Assets assets;
    EnemyAiSystem enemyAi;
    ItemSystem itemSystem;
    CollisionRecord collisionRecord;
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<GameContext> context;
    std::unique_ptr<BestResultKeeper> bestResult;
    float t = 0.0f;
    float dt = 0.0f;
};
