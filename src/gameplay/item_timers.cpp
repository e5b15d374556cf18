// Item countdown, timed effects and spin. The countdown spawns before it subtracts, so a timer
// of exactly 0 waits one more frame.
#include "gameplay/item_timers.hpp"

#include "components/all.hpp"
#include "gameplay/item_spawning.hpp"

#include <cmath>

void updateItemCountdown(const Assets* assets, ecs::registry& registry, float dt, Random& random) {
    registry.view<GameState>().each([&](GameState& state) {
        if (state.itemTimer < 0.0f) {
            state.itemTimer = itemTimerIdle;
            spawnItem(assets, registry, random);
        }
        state.itemTimer -= dt;
        updateTimedEffects(registry, dt);
    });
}

void updateTimedEffects(ecs::registry& registry, float dt) {
    registry.view<Player>().each([&](Player& player) {
        if (player.shieldTime < 0.0f) {
            for (const ecs::entity shield : registry.view<Shield>()) {
                registry.destroy(shield);
            }
        }
        player.maskTime -= dt;
        player.shieldTime -= dt;
    });
}

void spinItem(float dt, Transform& transform) {
    // Half of the frame's angle itemSpinRate * dt in the quaternion.
    const float halfAngle = itemSpinRate * dt * 0.5f;
    transform.rotation *= glm::quat(std::cos(halfAngle), 0.0f, std::sin(halfAngle), 0.0f);
}
