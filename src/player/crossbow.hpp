// The player's weapons: the crossbow that shoots syringes while shoot is held, the grenade throw
// on a completed press of throw, the reload animation, the sound listener at the eye and the
// crossbow sway.
#pragma once

#include "ecs/ecs.hpp"
#include "player/action_reader.hpp"

#include <glm/vec3.hpp>

class btDiscreteDynamicsWorld;
struct Assets;
struct Camera;
struct Crossbow;
struct Player;
struct SoundSlot;
struct Transform;

inline constexpr float syringeSpeed = 150.0f; // towards the point under the cross-hair
inline constexpr float grenadeSpeed = 20.0f;
inline constexpr float thrownGrenadeDamage = 150.0f;
inline constexpr float thrownGrenadeFuse = 2.0f;
inline constexpr float grenadeThrowCooldown = 0.1f;
inline constexpr float shotVolume = 0.5f;
inline constexpr float throwSoundMinDistance = 5.0f;
inline constexpr float swayAmplitude = 0.01f;

// Where a syringe leaves the crossbow: ahead of the eye, to the right and a little below.
glm::vec3 syringeSpawnPoint(const glm::vec3& eye, const Camera& camera);
// Where a grenade leaves the hand: ahead, to the right and below the eye.
glm::vec3 grenadeSpawnPoint(const glm::vec3& eye, const Camera& camera);

// Once per playing frame for the entity with Player, Transform and Camera; transform is the eye.
// Also runs every grenade's fuse. dt is the previous frame's duration. world is the player
// body's, where shots find what lies under the cross-hair; without one they aim at the far point.
void updateCrossbow(float dt, ActionReader& actions, SoundSlot& soundSlot, const Assets* assets,
                    ecs::registry& registry, const btDiscreteDynamicsWorld* world, Player& player,
                    const Transform& transform, const Camera& camera);

// Once per playing frame for the crossbow; t is the time in seconds at the end of the last frame.
void swayCrossbow(float t, const Crossbow& crossbow, Transform& transform);
