// A thrown grenade's fuse and its burst, which hurts and hurls the enemies around it.
#pragma once

#include "ecs/ecs.hpp"

struct Enemy;
struct Grenade;
struct RigidBody;
struct SoundSlot;
struct Transform;

inline constexpr float burstPushHorizontal = 400.0f;
inline constexpr float burstPushVertical = 3000.0f;

// One grenade, once per playing frame: the slot's last sound follows it, and once its fuse has
// run out it bursts and is destroyed.
void updateGrenade(SoundSlot& soundSlot, ecs::registry& registry, float dt, ecs::entity entity,
                   Grenade& grenade, const Transform& transform);

// One enemy against a burst at the grenade's position. Only enemies strictly inside the radius
// are hit; the push fades with the square of the distance. An enemy exactly at the burst point
// has no direction to be pushed away in, so it only goes up.
void burst(const Transform& grenadeTransform, const Grenade& grenade,
           const Transform& enemyTransform, Enemy& enemy, RigidBody& rigidBody);
