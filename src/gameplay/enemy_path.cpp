// The way is searched from the ground under the enemy to the ground under the player, so an
// enemy knocked a little off the ground, or a player in the air, still gets one.
#include "gameplay/enemy_path.hpp"

#include "components/enemy_components.hpp"
#include "world/factories.hpp"
#include "world/level.hpp"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace {

constexpr unsigned refreshSlots = 9;

// Each enemy's own time between searches, by its entity's number, so that the enemies of one
// batch search in different frames after their first search.
float refreshPeriod(ecs::entity entity) {
    const auto slot = static_cast<float>(ecs::to_entity(entity) % refreshSlots);
    return pathRefreshInterval * (0.8f + 0.4f / static_cast<float>(refreshSlots - 1) * slot);
}

float across(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

} // namespace

const std::optional<NavigationPoint>& PlayerGround::point() {
    if (!looked_) {
        looked_ = true;
        found_ = navigation_.nearest(player_ - glm::vec3(0.0f, 0.5f * playerSize.y, 0.0f),
                                     playerGroundReach);
    }
    return found_;
}

bool PlayerGround::playerStandsThere() {
    return point() && across(found_->position, player_) < playerOnGroundReach;
}

void updatePath(NavigationMesh& navigation, PlayerGround& ground, ecs::entity entity,
                EnemyPath& path, const glm::vec3& position, float dt) {
    path.refreshTimer -= dt;
    if (path.refreshTimer >= 0.0f) {
        return;
    }
    path.refreshTimer = refreshPeriod(entity);
    path.count = 0;
    path.next = 0;
    path.endsWay = false;
    path.endsAtPlayer = false;
    const std::optional<NavigationPoint>& goal = ground.point();
    if (!goal) {
        return;
    }
    const std::optional<NavigationPoint> start =
        navigation.nearest(position - glm::vec3(0.0f, enemyHalfHeight, 0.0f), enemyGroundReach);
    if (!start) {
        return;
    }
    const PathCorners found = navigation.findCorners(*start, *goal, path.corners);
    path.count = found.count;
    path.endsWay = found.lastEndsWay;
    path.endsAtPlayer = found.lastEndsWay && found.reachesGoal && ground.playerStandsThere();
}

glm::vec3 pathGoal(EnemyPath& path, const glm::vec3& position, const glm::vec3& player) {
    const auto lastToPlayer = [&path] { return path.endsAtPlayer && path.next == path.count - 1; };
    while (path.next < path.count && !lastToPlayer() &&
           across(path.corners[static_cast<std::size_t>(path.next)], position) < cornerReach) {
        ++path.next;
    }
    if (path.next == path.count) {
        if (path.count > 0 && !path.endsWay) {
            path.refreshTimer = 0.0f;
        }
        return player;
    }
    if (lastToPlayer()) {
        return player;
    }
    const glm::vec3& corner = path.corners[static_cast<std::size_t>(path.next)];
    return {corner.x, position.y, corner.z};
}
