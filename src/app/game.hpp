// The game's long-lived objects and the frame that drives them. Created once by main. The members
// are declared in start-up order; teardown is an explicit sequence in the destructor, because
// GLFW and the sound engine must go before objects that were made after them.
#pragma once

#include "app/frame_observer.hpp"
#include "app/glfw_input.hpp"
#include "ecs/entt.hpp"
#include "gameplay/best_result_keeper.hpp"
#include "gameplay/enemy_ai_system.hpp"
#include "gameplay/game_update.hpp"
#include "gameplay/item_system.hpp"
#include "gameplay/navigation_mesh.hpp"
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
    // so it keeps no best result, and the desktop does not steer it: a lost focus does not
    // pause it.
    explicit Game(const PlayerSettings& settings, Input* scriptedInput = nullptr);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs frames on the wall clock until the window is asked to close.
    void run();

    // One frame, as run() plays it on the wall clock and the timedemo on its own: the restart
    // step, game update and physics; the scene, HUD and frame-rate counter drawn with the
    // world's dt and shown, unless the window has no area; then the result followed. dt is the
    // previous frame's duration, t the time at its end. The observer sees the steps go by.
    void frame(float dt, float t, FrameObserver& observer);
    // Between frames: the key, size and focus callbacks run in here.
    void pollEvents();

    GLFWwindow* window() const;
    entt::registry& entities() { return registry; }
    std::size_t bodyCount() const { return physics->bodyCount(); }

  private:
    float simulate(float dt, float t); // returns the world's dt
    void draw(float worldDt);
    void present();
    void followResult(); // after the draw, which may end the game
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
    std::unique_ptr<NavigationMesh> navigation; // the enemies' ground, from the level's bodies
    std::unique_ptr<GameContext> context;
    std::unique_ptr<BestResultKeeper> bestResult; // none in a scripted game
    float t = 0.0f;
    float dt = 0.0f;
};
