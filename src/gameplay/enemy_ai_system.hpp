// Enemies and waves: chasing and facing the player, deaths and dead bodies, wave starts and
// timed batches of new enemies; as a collision handler, syringe hits and contact damage.
#pragma once

#include "ecs/ecs.hpp"
#include "physics/collision_handler.hpp"

#include <glm/vec3.hpp>

struct Assets;
struct Enemy;
struct GameState;
struct RigidBody;
struct Transform;
class NavigationMesh;
class Random;
class SoundEngine;

inline constexpr float batchInterval = 1.0f;
inline constexpr float waveItemDelay = 10.0f;
inline constexpr float chaseDamping = 500.0f;
inline constexpr float turnRate = 2.0f;
inline constexpr glm::vec3 deathSpin{400.0f, 100.0f, 400.0f};
inline constexpr float ragdollTime = 4.0f;
inline constexpr float contactDamage = 50.0f; // hit points per second of contact
inline constexpr float shieldedContactDamage = 10.0f;
inline constexpr float hitVolume = 0.1f;

// Enemies counted by wave n, and how many come per batch.
inline int waveSize(int wave) {
    return 20 * wave - 10;
}
inline int batchSize(int wave) {
    return 2 * wave;
}

class EnemyAiSystem final : public CollisionHandler {
  public:
    explicit EnemyAiSystem(SoundEngine* sounds);

    // Once per playing frame: the waves (with the steering of every living enemy) and the
    // countdown of dead bodies.
    void update(ecs::registry& registry, float dt, const Assets* assets, Random& random);

    // The steering, then a wave start when enough kills are counted, then a batch when due.
    void updateWave(ecs::registry& registry, GameState& state, const Assets* assets,
                    Random& random);

    // Chases and turns one living enemy towards target (the player, or the next corner of its
    // way there); lets it fall over once its hit points are gone, with a spin of three draws.
    // With the target exactly at the enemy or straight above it the enemy keeps its heading and
    // gets no force in that frame.
    void steerEnemy(ecs::registry& registry, ecs::entity entity, Enemy& enemy,
                    const Transform& transform, RigidBody& rigidBody, const glm::vec3& target,
                    Random& random);

    // (enemy, syringe): the hit; (anything, syringe): the syringe vanishes; (enemy, player):
    // the touch is counted on the enemy, and contact damage, with its glow and grunt, unless a
    // mask protects or the player has no hit points left to lose.
    void onCollision(ecs::registry& registry, ecs::entity first, ecs::entity second) override;

    SoundEngine* soundEngine;
    // The level's ground, given by whoever builds it once the level stands; without it the
    // enemies chase the player in straight lines.
    NavigationMesh* navigation = nullptr;
    float frameTime = 0.0f; // the dt of the latest update: steering, waves and dead bodies
};

// Counts a kill whenever an Enemy component goes, by death or by the restart sweep.
void onEnemyDestroyed(ecs::registry& registry, ecs::entity entity);

// Connects onEnemyDestroyed to the registry's Enemy destruction signal, once however often
// it is called.
void connectKillCounter(ecs::registry& registry);
