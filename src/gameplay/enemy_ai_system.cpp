// Enemy steering, deaths, waves and the enemy side of contacts. A kill is counted when the Enemy
// component goes (onEnemyDestroyed), which is one frame after the hit points ran out: the
// death is only noticed by the next steering pass.
#include "gameplay/enemy_ai_system.hpp"

#include "audio/play_and_forget.hpp"
#include "components/all.hpp"
#include "gameplay/difficulty_scale.hpp"
#include "gameplay/enemy_heading.hpp"
#include "gameplay/enemy_path.hpp"
#include "gameplay/enemy_spawning.hpp"
#include "gameplay/item_spawning.hpp"
#include "gameplay/player_feedback.hpp"
#include "physics/physics_system.hpp"
#include "platform/random.hpp"

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <cmath>
#include <optional>

namespace {

constexpr const char* hitSoundPath = "Resources/hit.mp3";

void chase(btRigidBody& body, const Enemy& enemy, float dx, float dz) {
    const btVector3 velocity = body.getLinearVelocity();
    if (velocity.length() < enemy.maxSpeed) {
        body.applyCentralForce(btVector3(enemy.chaseForce * dx - chaseDamping * velocity.x(), 0.0f,
                                         enemy.chaseForce * dz - chaseDamping * velocity.z()));
    }
}

Difficulty gameDifficulty(ecs::registry& registry) {
    const ecs::entity game = registry.view<GameState>().front();
    return game == ecs::null ? Difficulty::normal : registry.get<GameState>(game).difficulty;
}

// The marks and glow of a hurt from attacker, as the player's view sees it; true when the hurt
// is to be heard.
bool noteHurtFrom(ecs::registry& registry, ecs::entity attacker) {
    Feedback* feedback = gameFeedback(registry);
    if (feedback == nullptr) {
        return false;
    }
    glm::vec2 direction(0.0f);
    const ecs::entity eye = registry.view<Player, Camera, Transform>().front();
    if (eye != ecs::null && registry.all_of<Transform>(attacker)) {
        direction =
            hurtDirection(registry.get<Transform>(eye).position, registry.get<Camera>(eye).yaw,
                          registry.get<Transform>(attacker).position);
    }
    return noteHurt(*feedback, direction);
}

} // namespace

void EnemyAiSystem::update(ecs::registry& registry, float dt, const Assets* assets,
                           Random& random) {
    frameTime = dt;
    registry.view<GameState>().each(
        [&](GameState& state) { updateWave(registry, state, assets, random); });

    // From the last dead body to the first, so destroying the visited one is safe.
    auto& ragdolls = registry.storage<Ragdoll>();
    for (auto position = ragdolls.size(); position > 0; --position) {
        const ecs::entity body = ragdolls.at(position - 1);
        Ragdoll& ragdoll = ragdolls.get(body);
        ragdoll.timeLeft -= frameTime;
        if (ragdoll.timeLeft < 0.0f) {
            registry.destroy(body);
        }
    }
}

void EnemyAiSystem::updateWave(ecs::registry& registry, GameState& state, const Assets* assets,
                               Random& random) {
    glm::vec3 target(0.0f);
    registry.view<Player, Transform>().each(
        [&target](const Player&, const Transform& transform) { target = transform.position; });

    std::optional<PlayerGround> ground;
    if (navigation != nullptr) {
        ground.emplace(*navigation, target);
    }
    registry.view<Enemy, Transform, RigidBody>().each(
        [&](ecs::entity entity, Enemy& enemy, const Transform& transform, RigidBody& rigidBody) {
            glm::vec3 goal = target;
            if (ground && enemy.hp > 0.0f) {
                auto& path = registry.get_or_emplace<EnemyPath>(entity);
                updatePath(*navigation, *ground, entity, path, transform.position, frameTime);
                goal = pathGoal(path, transform.position, target);
            }
            steerEnemy(registry, entity, enemy, transform, rigidBody, goal, random);
        });

    const DifficultyScale scale = difficultyScale(state.difficulty);
    // Divided by the rate: on Normal by exactly 1, which leaves the base interval untouched.
    const float interval = batchInterval / scale.spawnRate;
    if (state.kills >= state.nextWaveKills) {
        state.wave += 1;
        state.spawnTimer = interval;
        state.enemiesToSpawn = waveSize(state.wave);
        state.nextWaveKills = state.kills + waveSize(state.wave);
        spawnItem(assets, registry, random);
        state.itemTimer = waveItemDelay;
        if (Feedback* feedback = gameFeedback(registry)) {
            noteWaveStart(*feedback, state.wave);
        }
        playAndForget(soundEngine, waveSoundPath, waveVolume);
    }

    // Whole batches: a wave may bring a few more enemies than it counts.
    if (state.enemiesToSpawn > 0 && state.spawnTimer < 0.0f) {
        spawnEnemies(registry, assets, batchSize(state.wave), random, scale.enemySpeed);
        state.enemiesToSpawn -= batchSize(state.wave);
        state.spawnTimer = interval;
    }
    state.spawnTimer -= frameTime;
}

void EnemyAiSystem::steerEnemy(ecs::registry& registry, ecs::entity entity, Enemy& enemy,
                               const Transform& transform, RigidBody& rigidBody,
                               const glm::vec3& target, Random& random) {
    // An enemy whose body is not made yet still turns and dies; only the body work waits.
    btRigidBody* body = rigidBody.body;
    if (body != nullptr) {
        // Upright and awake: collisions must not tip or spin a living enemy.
        body->setAngularFactor(btVector3(0.0f, 0.0f, 0.0f));
        body->setActivationState(DISABLE_DEACTIVATION);
    }

    const glm::vec3 toTarget = target - transform.position;
    const float distance = glm::length(toTarget);
    if (distance > 0.0f) {
        const float dx = toTarget.x / distance;
        const float dz = toTarget.z / distance;
        const glm::vec2 horizontal(dx, dz);
        // Straight below the target there is no way to go: keep the heading, push nowhere.
        if (glm::dot(horizontal, horizontal) > 0.0f) {
            if (body != nullptr) {
                chase(*body, enemy, dx, dz);
            }
            const float heading = headingTowards(glm::normalize(horizontal));
            enemy.yaw += shortestTurn(heading, enemy.yaw) * frameTime * turnRate;
        }
    }

    if (body != nullptr) {
        const float half = enemy.yaw * 0.5f;
        body->getWorldTransform().setRotation(
            btQuaternion(0.0f, std::sin(half), 0.0f, std::cos(half)));
    }

    if (enemy.hp <= 0.0f) {
        if (body != nullptr) {
            body->setAngularFactor(btVector3(1.0f, 1.0f, 1.0f));
        }
        const float x = random.fraction();
        const float y = random.fraction();
        const float z = random.fraction();
        if (body != nullptr) {
            body->applyTorqueImpulse(btVector3(x * deathSpin.x, y * deathSpin.y, z * deathSpin.z));
        }
        // Removing Enemy counts the kill; enemy must not be used after this.
        registry.remove<Enemy>(entity);
        registry.remove<EnemyPath>(entity);
        registry.emplace<Ragdoll>(entity, ragdollTime);
    }
}

// Syringes touching anything; enemies touching the player.
EnemyAiSystem::EnemyAiSystem(SoundEngine* sounds)
    : CollisionHandler(
          {{&componentKind<Bullet>, anyEntity}, {&componentKind<Enemy>, &componentKind<Player>}}),
      soundEngine(sounds) {}

void EnemyAiSystem::onCollision(ecs::registry& registry, ecs::entity first, ecs::entity second) {
    if (registry.all_of<Enemy>(first) && registry.all_of<Bullet>(second)) {
        const float damage = registry.get<Bullet>(second).damage;
        const float hpBefore = registry.get<Enemy>(first).hp;
        registry.patch<Enemy>(first, [damage](Enemy& enemy) { enemy.hp -= damage; });
        registry.destroy(second);
        registry.view<GameState>().each([](GameState& state) { state.hits += 1; });
        const bool finished = hpBefore > 0.0f && registry.get<Enemy>(first).hp <= 0.0f;
        if (Feedback* feedback = gameFeedback(registry)) {
            noteSyringeHit(*feedback, finished);
        }
        playAndForget(soundEngine, hitSoundPath, hitVolume);
        if (finished) {
            playAndForget(soundEngine, killSoundPath, killVolume);
        }
    } else if (registry.all_of<Bullet>(second)) {
        registry.destroy(second);
    } else if (registry.all_of<Enemy>(first) && registry.all_of<Player>(second)) {
        // Touching the player is progress, masked or not (enemy_progress).
        registry.get<Enemy>(first).playerContacts += 1;
        // Contacts are reported once per physics sub-step, so each report costs one sub-step's
        // worth: a second of contact then costs the same at any frame rate.
        const float scale = difficultyScale(gameDifficulty(registry)).contactDamage;
        bool hurt = false;
        registry.view<Player>().each([scale, &hurt](Player& player) {
            // The death screen still runs the physics, and the enemies still touch the body: a
            // player with no hit points left is past hurting, so no grunt and no glow.
            if (player.maskTime > 0.0f || player.hp <= 0.0f) {
                return;
            }
            const float perSecond =
                (player.shieldTime > 0.0f ? shieldedContactDamage : contactDamage) * scale;
            player.hp -= PhysicsSystem::fixedSubStep * perSecond;
            if (player.hp < 0.0f) {
                player.hp = 0.0f;
            }
            hurt = true;
        });
        if (hurt && noteHurtFrom(registry, first)) {
            playAndForget(soundEngine, hurtSoundPath, hurtVolume);
        }
    }
}

void onEnemyDestroyed(ecs::registry& registry, ecs::entity /*entity*/) {
    registry.view<GameState>().each([](GameState& state) { state.kills += 1; });
}

void connectKillCounter(ecs::registry& registry) {
    registry.on_destroy<Enemy>().connect<&onEnemyDestroyed>();
}
