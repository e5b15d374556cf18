// Factories for the entities that appear during play: syringes, grenades, enemies, items.
// None makes a physics body: each attaches a RigidBody and a collider, and the next physics
// update builds the body.
#pragma once

#include "components/item_components.hpp"
#include "ecs/ecs.hpp"

#include <glm/vec3.hpp>

struct Assets;

// The collision filter of syringes and grenades: they pass through the player but meet the
// level, enemies, items and each other. The crossbow's aim sees the world through it too.
inline constexpr int projectileGroup = 3;
inline constexpr int projectileMask = 1;

// An enemy's body: an upright capsule that meets everything.
inline constexpr float enemyRadius = 0.5f;
inline constexpr float enemyCylinderHeight = 1.8f; // between the end spheres' centres
inline constexpr float enemyHalfHeight = 0.5f * enemyCylinderHeight + enemyRadius;
inline constexpr int enemyGroup = 1;
inline constexpr int enemyMask = -1;

ecs::entity createBullet(const Assets* assets, ecs::registry& registry, const glm::vec3& position,
                         const glm::vec3& velocity, float damage);

// heading in degrees about +y; the thrower passes its negated yaw.
ecs::entity createGrenade(const Assets* assets, ecs::registry& registry, const glm::vec3& position,
                          float heading, const glm::vec3& velocity, float damage, float fuse);

// The two looks of the infected.
enum class EnemyLook { man, woman };

ecs::entity createEnemy(const Assets* assets, ecs::registry& registry, const glm::vec3& position,
                        EnemyLook look = EnemyLook::man);

// Marks spawnPoint occupied.
ecs::entity createItem(const Assets* assets, ecs::registry& registry, const glm::vec3& position,
                       ItemType type, ecs::entity spawnPoint);
