// Enemies that get nowhere come back into play. The enemies chase the player in straight lines,
// so one can end up pressing against whatever stands between them (the side of a ramp, a wall,
// the fence of a yard it has wandered into) and stay there for ever, and its wave with it, even
// right beside a player who stays put. One that has made no progress for stuckTime goes back to
// a spawn point the player does not see, and chases again from there.
#pragma once

#include "ecs/ecs.hpp"

#include <glm/vec3.hpp>

#include <optional>

struct Enemy;
class btCollisionWorld;

inline constexpr float stuckTime = 10.0f;   // seconds without progress
inline constexpr float progressStep = 1.0f; // units closer that count as progress
// Closer than this (horizontally), with nothing of the level between it and the player, an
// enemy is with the crowd at the player and in reach of the crossbow: it needs to come no
// closer, even below a player who flies.
inline constexpr float crowdRadius = 10.0f;
// The view a returning enemy must stay out of: the widest field of view the options allow, on
// a window as wide as a super-wide monitor. The game's rules do not know the window, and an
// enemy appearing where the player looks is worse than one coming from a little further round.
inline constexpr float widestViewAspect = 32.0f / 9.0f;

// One enemy's frame at position, chasing the player whose body is at target. It makes progress
// when it has come a whole step closer since its last one (distances horizontal and measured to
// where the target is now, so the player's own walking counts neither way), when it has touched
// the player since the last frame (Enemy::playerContacts, which this takes), or when it stands
// within crowdRadius and the level does not block its straight way to the player (the world,
// when given, is asked; without one every way is free). True once it has made no progress for
// stuckTime.
bool followProgress(Enemy& enemy, const glm::vec3& position, const glm::vec3& target, float dt,
                    const btCollisionWorld* world);

// Where a stuck enemy goes back to: an enemy spawn point the player, at eye and looking along
// yawDegrees, does not see. A point is unseen when it lies beyond half the widest horizontal
// field of view from where the player looks, or when the level hides it from the eye (the
// world, when given, is asked). Of the unseen, one whose straight way to the player the level
// does not block comes first, then the nearest. With every point in sight, the one farthest
// from the player. Nothing without spawn points.
std::optional<glm::vec3> returnPoint(ecs::registry& registry, const glm::vec3& eye,
                                     float yawDegrees, const btCollisionWorld* world);

// Once per playing frame: follows every living enemy's progress towards the player and takes
// each one that is stuck back to an unseen spawn point, at rest.
void returnStuckEnemies(ecs::registry& registry, float dt);
