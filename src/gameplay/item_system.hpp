// Pick-ups: the collision handler that gives the player an item's effect when they touch.
#pragma once

#include "physics/collision_handler.hpp"

#include <glm/vec3.hpp>

struct Assets;
class SoundEngine;

inline constexpr float shieldDuration = 30.0f;
inline constexpr float maskDuration = 10.0f;
inline constexpr float fullHealth = 100.0f;
inline constexpr float fireRateBoost = 0.5f;
inline constexpr float damageBoost = 10.0f;
inline constexpr float pickupVolume = 0.2f;
// The carried laptop, relative to the player's eye.
inline constexpr glm::vec3 shieldModelPosition{1.0f, -1.1f, -1.0f};
inline constexpr float shieldModelScale = 0.3f;

class ItemSystem final : public CollisionHandler {
  public:
    ItemSystem(const Assets* models, SoundEngine* sounds);

    // Acts only on (player, item): applies the effect, frees the spawn point, plays the sound
    // and destroys the item.
    void onCollision(ecs::registry& registry, ecs::entity first, ecs::entity second) override;

    const Assets* assets;
    SoundEngine* soundEngine;
};
