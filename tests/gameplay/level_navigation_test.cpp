// The enemies' navigation mesh of the real level: the baked file is the mesh the level gives
// now, and every place where an enemy, an item or the player appears lies on its ground (the
// one connected piece that stays walkable).
#include "gameplay/enemy_navigation.hpp"
#include "gameplay/enemy_spawning.hpp"
#include "gameplay/level_scene.hpp"
#include "navigation/navigation_file.hpp"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using gameplay_scene::LevelScene;
using gameplay_scene::LevelTriangles;

// The static is made on the first call and shared by both tests, so the model is imported once per
// run. It stays const because a scene only takes its own copy of the triangles from it. If the
// model cannot be read, the constructor throws and the next call tries again.
const LevelTriangles& theLevel() {
    static const LevelTriangles level;
    return level;
}

// Distance in x and z alone: from (0, 5, 0) to (3, -1, 4) it is 5, whatever the heights.
float across(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

TEST(LevelNavigation, BakedMeshIsTheLevels) {
    LevelScene scene;
    scene.startWorld(theLevel());
    // The obstacles are read from the collision world, so the world has to be started first.
    const StaticTriangles level = enemyObstacles(scene.physics->collisionWorld());
    const NavigationFile baked = readNavigationFile(enemyNavigationPath);
    ASSERT_EQ(baked.problem, "");
    const NavigationData fresh = buildNavigationData(level, enemyWalker());
    ASSERT_NE(fresh.bytes, nullptr);
    const std::string bake = " Bake it again: scripts/bake-navigation.sh";
    EXPECT_EQ(baked.fingerprint, navigationFingerprint(level, enemyWalker()))
        << enemyNavigationPath << " was made for another level, walker or build." << bake;
    // With both ends given, std::equal also compares the lengths, so a tile of another size fails
    // here and is not read past its end.
    EXPECT_TRUE(std::equal(fresh.bytes.get(), fresh.bytes.get() + fresh.size,
                           baked.data.bytes.get(), baked.data.bytes.get() + baked.data.size))
        << enemyNavigationPath << " differs from the mesh built now." << bake;
}

TEST(LevelNavigation, EveryPlaceWhereSomethingAppearsLiesOnTheGround) {
    LevelScene scene;
    scene.startWorld(theLevel());
    const std::unique_ptr<NavigationMesh> navigation =
        loadEnemyNavigation(scene.physics->collisionWorld(), enemyNavigationPath);
    ASSERT_TRUE(navigation->hasGround());

    std::vector<glm::vec3> feet;
    scene.registry.view<EnemySpawn, Transform>().each([&](const Transform& point) {
        // Enemies appear anywhere within the jitter square around the point.
        for (const float dx : {-spawnJitter, 0.0f, spawnJitter}) {
            // Three steps each way give nine places per point: its centre, the four corners and
            // the middles of the four edges.
            for (const float dz : {-spawnJitter, 0.0f, spawnJitter}) {
                feet.push_back(point.position + glm::vec3(dx, 0.0f, dz));
            }
        }
    });
    scene.registry.view<ItemSpawn, Transform>().each(
        [&](const ItemSpawn&, const Transform& point) { feet.push_back(point.position); });
    scene.registry.view<Player, Transform>().each(
        [&](const Player&, const Transform& start) { feet.push_back(start.position); });
    // 36 enemy places, 4 items and 1 player make 41. Without this count an empty view would let
    // the loop below pass with nothing checked.
    ASSERT_EQ(feet.size(), 4u * 9u + 4u + 1u);

    for (glm::vec3 point : feet) {
        point.y = -1.0f; // the ground's top
        const std::optional<NavigationPoint> ground =
            navigation->nearest(point, {0.5f, 1.0f, 0.5f});
        ASSERT_TRUE(ground) << "nothing walkable at " << point.x << ", " << point.z;
        // The search may answer with ground up to half a unit to the side, so finding some is not
        // enough: the place itself must be walkable to within a hundredth.
        EXPECT_LT(across(ground->position, point), 0.01f) << "at " << point.x << ", " << point.z;
    }
}

} // namespace
