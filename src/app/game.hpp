// The game's long-lived objects and the frame that drives them. Created once by main. The members
// are declared in start-up order; teardown is an explicit sequence in the destructor, because
// GLFW and the sound engine must go before objects that were made after them.
#pragma once

#include "app/glfw_input.hpp"
#include "ecs/entt.hpp"
#include "gameplay/best_result_keeper.hpp"
#include "gameplay/enemy_ai_system.hpp"
#include "gameplay/game_update.hpp"
#include "gameplay/item_system.hpp"
#include "physics/collision_record.hpp"
#include "physics/physics_system.hpp"
#include "platform/player_settings.hpp"
#include "platform/sound_engine.hpp"
#include "platform/sound_slot.hpp"
#include "render/assets.hpp"

#include <cstddef>
#include <memory>

struct GLFWwindow;
struct Renderer;

class Game {
  public:
    // Gameplay reads the window's keyboard and mouse, or the given input when there is one (the
    // timedemo's scripted player; it must outlive the game). A scripted game is nobody's result,
    // so it keeps no best result.
    explicit Game(const PlayerSettings& settings, Input* scriptedInput = nullptr);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs frames on the wall clock until the window is asked to close.
    void run();

    // The steps of one frame, in this order; run() calls them, and so does the timedemo, which
    // times each one. dt is the previous frame's duration, t the time at its end.
    float simulate(float dt, float t); // restart, game update, physics, death; the world's dt
    void draw(float dt);               // scene, HUD, frame-rate counter
    void present();                    // swap and clear
    void followResult();               // the best result, once a game has ended

    GLFWwindow* window() const;
    entt::registry& entities() { return registry; }
    std::size_t bodyCount() const { return physics->bodyCount(); }

  private:
    void restart();

    std::unique_ptr<SoundEngine> soundEngine;
    entt::registry registry;
    Renderer* renderer = nullptr;
    std::unique_ptr<GlfwInput> windowInput;
    bool spectatorMode = false; // survives restarts
    SoundSlot soundSlot;
    Assets assets;
    EnemyAiSystem enemyAi;
    ItemSystem itemSystem;
    CollisionRecord collisionRecord;
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<GameContext> context;
    std::unique_ptr<BestResultKeeper> bestResult; // none in a scripted game
    float t = 0.0f;
    float dt = 0.0f;
};
