// A small game world for gameplay tests: registry, silent sound, both systems registered in the
// game's order, spawn points, and a real physics world made on demand; and the same world with
// the game's ground and player, played in whole frames with scripted input.
#pragma once

#include "assets/assets.hpp"
#include "audio/sound_engine.hpp"
#include "audio/sound_slot.hpp"
#include "components/all.hpp"
#include "gameplay/enemy_ai_system.hpp"
#include "gameplay/frame_simulation.hpp"
#include "gameplay/game_update.hpp"
#include "gameplay/item_system.hpp"
#include "input/scripted_input.hpp"
#include "physics/physics_system.hpp"
#include "platform/random.hpp"
#include "world/emplace.hpp"
#include "world/level.hpp"

#include <iterator>
#include <optional>

namespace gameplay_scene {

inline constexpr glm::quat identity{1.0f, 0.0f, 0.0f, 0.0f};

// The game's flow in a phase, as the frame would hold it.
inline GameFlow flowIn(GamePhase phase) {
    return {.playing = phase != GamePhase::notPlaying, .paused = phase == GamePhase::inPause};
}

struct Scene {
    Assets assets; // no models: the factories only store the pointers
    SoundEngine silentEngine{false};
    Random random{1u}; // the timedemo's seed
    ecs::registry registry;
    EnemyAiSystem enemyAi{&silentEngine};
    ItemSystem itemSystem{&assets, &silentEngine};
    CollisionRecord record{&registry, {&enemyAi, &itemSystem}};
    std::optional<PhysicsSystem> physics;
    ecs::entity gameState;

    Scene() {
        connectKillCounter(registry);
        gameState = createGameState(registry);
    }

    GameState& state() { return registry.get<GameState>(gameState); }

    template <typename Marker> ecs::entity spawnPoint(glm::vec3 position) {
        const ecs::entity point = registry.create();
        emplaceTransform(registry, point, position, identity, glm::vec3(1.0f));
        registry.emplace<Marker>(point);
        return point;
    }

    // Makes the bodies of everything present (and starts the world on first use).
    void makeBodies() {
        if (!physics) {
            physics.emplace(registry, record);
        }
        physics->update(registry, 0.0f);
    }

    template <typename... Component> std::size_t count() {
        auto view = registry.view<Component...>();
        return static_cast<std::size_t>(std::distance(view.begin(), view.end()));
    }
};

// The game's ground slab (top at y = -1, x and z within ±250) with the player standing on it, all
// bodies made; frames run the game's steps in the game's order.
struct PlayingScene : Scene {
    ScriptedInput input;
    SoundSlot soundSlot{&silentEngine};
    GameContext context{input, soundSlot, &assets, enemyAi, random};
    bool spectatorMode = false;
    ecs::entity player = ecs::null;
    float t = 0.0f;

    PlayingScene() {
        createBox(&assets, registry, {0, -2, 0}, {0, 0, 0}, {500, 2, 500});
        player = createPlayer(&assets, registry);
        makeBodies();
    }
    PlayingScene(const PlayingScene&) = delete;
    PlayingScene& operator=(const PlayingScene&) = delete;

    // A frame of play.
    void frame(float dt) { simulate(GamePhase::inPlay, dt); }

    // A frame on the start or death screen: the game update stands still.
    void idleFrame(float dt) { simulate(GamePhase::notPlaying, dt); }

    // A frame of a paused game.
    void pausedFrame(float dt) { simulate(GamePhase::inPause, dt); }

    void simulate(GamePhase phase, float dt) {
        GameFlow flow = flowIn(phase);
        simulateFrame(context, registry, *physics, spectatorMode, flow, dt, t);
        t += dt;
    }

    Camera& camera() { return registry.get<Camera>(player); }
};

} // namespace gameplay_scene
