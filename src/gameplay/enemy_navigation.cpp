// A baked mesh is used only when its fingerprint is the level's: a changed level, agent or
// build setting makes the game build its own rather than send enemies along stale ways.
#include "gameplay/enemy_navigation.hpp"

#include "navigation/navigation_file.hpp"
#include "physics/static_triangles.hpp"
#include "platform/diagnostics.hpp"
#include "world/factories.hpp"

namespace {

// Room between the capsule and a corner it rounds: the steering is a force, not a rail.
constexpr float cornerMargin = 0.5f;
constexpr float enemyClimb = 0.3f;     // a low step, rolled over by the capsule's round end
constexpr float enemyMaxSlope = 35.0f; // degrees: the ramps (12) but not the rocks' flanks

} // namespace

NavigationAgent enemyWalker() {
    return {enemyRadius + cornerMargin, 2.0f * enemyHalfHeight, enemyClimb, enemyMaxSlope};
}

StaticTriangles enemyObstacles(const btCollisionWorld& world) {
    return staticTriangles(world, enemyGroup, enemyMask);
}

std::unique_ptr<NavigationMesh> loadEnemyNavigation(const btCollisionWorld& world,
                                                    const std::string& bakedPath) {
    const StaticTriangles level = enemyObstacles(world);
    const NavigationAgent walker = enemyWalker();
    NavigationFile baked = readNavigationFile(bakedPath);
    if (baked.problem.empty() && baked.fingerprint != navigationFingerprint(level, walker)) {
        baked.problem = "was made for another level";
    }
    if (baked.problem.empty()) {
        return std::make_unique<NavigationMesh>(std::move(baked.data));
    }
    diagnose(bakedPath + " " + baked.problem + "; the enemies' ways are worked out anew");
    return std::make_unique<NavigationMesh>(buildNavigationData(level, walker));
}

bool bakeEnemyNavigation(const btCollisionWorld& world, const std::string& path) {
    const StaticTriangles level = enemyObstacles(world);
    const NavigationAgent walker = enemyWalker();
    const NavigationData data = buildNavigationData(level, walker);
    return data.bytes != nullptr &&
           writeNavigationFile(path, data, navigationFingerprint(level, walker));
}
