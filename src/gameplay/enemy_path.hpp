// How an enemy finds its way to the player: the shortest way over the level's navigation mesh,
// found again about twice a second, followed corner by corner with the ordinary chase. Where
// nothing stands between them the way is one straight line to the player, and the chase is the
// plain one.
#pragma once

#include "ecs/ecs.hpp"
#include "navigation/navigation_mesh.hpp"

#include <glm/vec3.hpp>

#include <optional>

struct EnemyPath;

// The mean time between two searches of one enemy's way; each enemy has its own, within ±20 %.
inline constexpr float pathRefreshInterval = 0.5f;
// A corner closer than this, across, is passed: the enemy heads for the next one.
inline constexpr float cornerReach = 0.5f;
// How far from an enemy's feet its place on the ground is looked for (half the box's sides).
inline constexpr glm::vec3 enemyGroundReach{2.0f, 2.0f, 2.0f};
// How far from the player's feet: a player on a roof or in the air still has a place below.
inline constexpr glm::vec3 playerGroundReach{12.0f, 100.0f, 12.0f};
// A player whose place on the ground is this close, across, stands there: otherwise (on a roof,
// a rock) the enemies make for that place first and only then for the player.
inline constexpr float playerOnGroundReach = 1.5f;

// Where the player stands on the enemies' ground: looked up once per frame, and only if an
// enemy asks.
class PlayerGround {
  public:
    PlayerGround(const NavigationMesh& mesh, const glm::vec3& playerPosition)
        : navigation_(mesh), player_(playerPosition) {}

    const std::optional<NavigationPoint>& point();
    bool playerStandsThere(); // the player is at that point, not beside or far above it

  private:
    const NavigationMesh& navigation_;
    glm::vec3 player_;
    bool looked_ = false;
    std::optional<NavigationPoint> found_;
};

// Counts the enemy's timer down and, when it runs out, finds the way from position (the body's
// centre) to the player again. No way (the enemy or the player off the ground): no corners.
void updatePath(NavigationMesh& navigation, PlayerGround& ground, ecs::entity entity,
                EnemyPath& path, const glm::vec3& position, float dt);

// Where the enemy heads now: its next corner at its own height, so the chase pushes it across
// the ground; or the player, once the last corner left is the player or no corner is left. A
// list of corners run out before the way's end is searched again in the next frame.
glm::vec3 pathGoal(EnemyPath& path, const glm::vec3& position, const glm::vec3& player);
