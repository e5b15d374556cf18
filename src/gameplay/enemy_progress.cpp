// Progress is counted in whole steps: the distance gained since the last step adds up (and never
// drops below none), so an enemy rocking back and forth against a wall never completes one. The
// level is asked only about near enemies that neither touched the player nor came closer, and
// about spawn points only when an enemy is stuck, so a crowd of enemies costs few rays a frame.
#include "gameplay/enemy_progress.hpp"

#include "camera/camera_math.hpp"
#include "components/all.hpp"
#include "physics/body_placement.hpp"
#include "physics/level_ray.hpp"

#include <btBulletDynamicsCommon.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

glm::vec2 ground(const glm::vec3& point) {
    return {point.x, point.z};
}

float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(ground(a) - ground(b));
}

bool levelAllows(const btCollisionWorld* world, const glm::vec3& from, const glm::vec3& to) {
    return world == nullptr || !levelBlocks(*world, from, to);
}

} // namespace

bool followProgress(Enemy& enemy, const glm::vec3& position, const glm::vec3& target, float dt,
                    const btCollisionWorld* world) {
    const float before = horizontalDistance(enemy.lastPosition, target);
    const float now = horizontalDistance(position, target);
    enemy.lastPosition = position;
    enemy.closerBy = std::max(0.0f, enemy.closerBy + before - now);
    const bool touched = enemy.playerContacts > 0;
    enemy.playerContacts = 0;
    if (touched || enemy.closerBy >= progressStep ||
        (now < crowdRadius && levelAllows(world, position, target))) {
        enemy.closerBy = 0.0f;
        enemy.withoutProgress = 0.0f;
        return false;
    }
    enemy.withoutProgress += dt;
    return enemy.withoutProgress >= stuckTime;
}

std::optional<glm::vec3> returnPoint(ecs::registry& registry, const glm::vec3& eye,
                                     float yawDegrees, const btCollisionWorld* world) {
    const float yaw = yawDegrees * radiansPerDegree;
    const glm::vec2 front(std::cos(yaw), std::sin(yaw));
    // Half the widest view, as the renderer's projection would show it on the widest window.
    const float halfViewTangent = tanHalfVerticalAngle(maxFieldOfView) * widestViewAspect;
    // The player's body, where the enemies aim, rather than the eye above it.
    const glm::vec3 body = eye - Camera{}.eyeOffset;
    // Ranked by (way blocked, distance): a free way first, then the nearest.
    std::optional<glm::vec3> unseen;
    std::pair<bool, float> unseenRank{};
    std::optional<glm::vec3> farthest;
    float farthestDistance = 0.0f;
    registry.view<Transform, EnemySpawn>().each([&](const Transform& transform) {
        // Spawn points stand a little above the ground, at the height of an enemy's chest, so
        // the ray from the eye to the point itself is the line to an enemy appearing there.
        const glm::vec3& point = transform.position;
        const glm::vec2 offset = ground(point) - ground(eye);
        const float distance = glm::length(offset);
        const float along = glm::dot(front, offset);
        const float across = std::abs(front.x * offset.y - front.y * offset.x);
        const bool inView = along >= 0.0f && across <= along * halfViewTangent;
        if (!inView || !levelAllows(world, eye, point)) {
            const std::pair<bool, float> rank{!levelAllows(world, point, body), distance};
            if (!unseen || rank < unseenRank) {
                unseen = point;
                unseenRank = rank;
            }
        }
        if (!farthest || distance > farthestDistance) {
            farthest = point;
            farthestDistance = distance;
        }
    });
    return unseen ? unseen : farthest;
}

void returnStuckEnemies(ecs::registry& registry, float dt) {
    const ecs::entity player = registry.view<Player, Transform, Camera>().front();
    if (player == ecs::null) {
        return;
    }
    const glm::vec3 eye = registry.get<Transform>(player).position;
    const Camera& camera = registry.get<Camera>(player);
    const glm::vec3 body = eye - camera.eyeOffset;
    const RigidBody* playerBody = registry.try_get<RigidBody>(player);
    const btCollisionWorld* world = playerBody != nullptr ? playerBody->world : nullptr;
    registry.view<Enemy, Transform, RigidBody>().each([&](Enemy& enemy, Transform& transform,
                                                          RigidBody& rigidBody) {
        if (!followProgress(enemy, transform.position, body, dt, world)) {
            return;
        }
        enemy.withoutProgress = 0.0f;
        if (const std::optional<glm::vec3> point = returnPoint(registry, eye, camera.yaw, world)) {
            placeBody(rigidBody, transform, *point);
            enemy.lastPosition = *point;
        }
    });
}
