// Stuck enemies come back into play: what counts as progress, where a stuck enemy goes, and
// enemies pressed against the platform's side or penned in a yard beside the player, with the
// real physics.
#include "gameplay/enemy_progress.hpp"

#include "gameplay_scene.hpp"
#include "physics/body_placement.hpp"
#include "world/factories.hpp"
#include "world/level.hpp"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

using gameplay_scene::PlayingScene;
using gameplay_scene::Scene;

constexpr float frameTime = 1.0f / 60.0f;

using Path = std::function<glm::vec3(float)>;

Path still(glm::vec3 point) {
    return [point](float) { return point; };
}

// 11 s of frames of one enemy whose position and target follow the given paths, touching the
// player in the first framesTouching of them; true if it was found stuck in any of them.
bool stuckWithin11Seconds(const Path& enemyAt, const Path& targetAt,
                          const btCollisionWorld* world = nullptr, int framesTouching = 0) {
    Enemy enemy{.lastPosition = enemyAt(0.0f)};
    for (int frame = 1; frame <= 660; ++frame) {
        const float t = static_cast<float>(frame) * frameTime;
        if (frame <= framesTouching) {
            enemy.playerContacts += 1; // as the physics step reports it
        }
        if (followProgress(enemy, enemyAt(t), targetAt(t), frameTime, world)) {
            return true;
        }
    }
    return false;
}

TEST(EnemyProgress, OnlyAnEnemyThatComesNoCloserForTenSecondsIsStuck) {
    const glm::vec3 target(0.0f);
    struct Case {
        const char* name;
        Path enemy;
        Path target;
        bool stuck;
    };
    const Case cases[] = {
        {"standing far off", still({40, 0, 0}), still(target), true},
        {"walking closer", [](float t) { return glm::vec3(40 - 3 * t, 0, 0); }, still(target),
         false},
        {"rocking against a wall",
         [](float t) { return glm::vec3(40 + 0.4f * std::sin(6 * t), 0, 0); }, still(target), true},
        {"following a player who walks away at its own speed",
         [](float t) { return glm::vec3(40 - 5 * t, 0, 0); },
         [](float t) { return glm::vec3(-5 * t, 0, 0); }, false},
        {"under a player flying above the crowd", still({6, 0, 6}), still({0, 9, 0}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stuckWithin11Seconds(c.enemy, c.target), c.stuck);
    }
}

// Near the player an enemy has to touch it or have nothing of the level in its straight way to
// it: a wall one unit thick stands across the x axis between the enemy and the player's body.
TEST(EnemyProgress, NearThePlayerOnlyATouchOrAFreeWayIsProgress) {
    Scene scene;
    createBox(&scene.assets, scene.registry, {2.5f, 1.0f, 0.0f}, {0, 0, 0}, {1.0f, 4.0f, 6.0f});
    scene.makeBodies();
    const btCollisionWorld& world = scene.physics->collisionWorld();
    const glm::vec3 player(0.0f);
    const glm::vec3 beyondTheWall(5.0f, 0.4f, 0.0f);
    struct Case {
        const char* name;
        glm::vec3 enemy;
        int framesTouching;
        bool stuck;
    };
    const Case cases[] = {
        {"standing with the crowd, nothing between", {0.0f, 0.4f, 5.0f}, 0, false},
        {"penned behind the wall", beyondTheWall, 0, true},
        {"behind the wall, touching the player all along", beyondTheWall, 660, false},
        {"behind the wall, touching the player once, long ago", beyondTheWall, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stuckWithin11Seconds(still(c.enemy), still(player), &world, c.framesTouching),
                  c.stuck);
    }
}

// Where a stuck enemy goes, for a player at the eye looking along +x, a wall across the view
// (x from 9 to 11, z from -3 to 3) and the ground below.
TEST(EnemyProgress, AStuckEnemyGoesWhereThePlayerDoesNotSeeIt) {
    Scene scene;
    createBox(&scene.assets, scene.registry, {0, -2, 0}, {0, 0, 0}, {500, 2, 500});
    createBox(&scene.assets, scene.registry, {10, 2, 0}, {0, 0, 0}, {2, 6, 6});
    scene.makeBodies();
    const glm::vec3 eye(0.0f, 1.0f, 0.0f);
    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
        glm::vec3 returnPoint;
    };
    const Case cases[] = {
        // Straight ahead, but behind the wall; the other is near and in full view.
        {"hidden by the level", {{20, 1, 0}, {5, 1, -2}}, {20, 1, 0}},
        // 84 degrees round, beyond the widest view, and nearer than the one straight behind.
        {"beyond the side of the view", {{1, 1, 10}, {-40, 1, 0}}, {1, 1, 10}},
        // Both in view: the farthest, though the other is further round.
        {"all in sight", {{20, 1, -15}, {60, 1, 30}}, {60, 1, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ecs::entity> points;
        for (const glm::vec3& point : c.points) {
            points.push_back(scene.spawnPoint<EnemySpawn>(point));
        }
        const std::optional<glm::vec3> chosen =
            returnPoint(scene.registry, eye, 0.0f, &scene.physics->collisionWorld());
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(*chosen, c.returnPoint)
            << "chose (" << chosen->x << ", " << chosen->y << ", " << chosen->z << ")";
        for (const ecs::entity point : points) {
            scene.registry.destroy(point);
        }
    }
}

class StuckEnemyTest : public ::testing::Test, protected PlayingScene {
  protected:
    StuckEnemyTest() {
        for (const glm::vec3 point : {glm::vec3(-40, 1, -21), glm::vec3(74, 1, 21),
                                      glm::vec3(102, 1, -178), glm::vec3(49, 1, -210)}) {
            spawnPoint<EnemySpawn>(point);
        }
        createPlatform(&assets, registry);
        makeBodies();
    }

    glm::vec3 position(ecs::entity entity) { return registry.get<Transform>(entity).position; }
};

// The enemy runs along the west ramp's side into the corner it makes with the south ramp and
// stays there, pressing towards the player beyond the platform. It goes back to the nearest
// spawn point behind the player from which the platform does not block the way, and reaches the
// player from there.
TEST_F(StuckEnemyTest, AnEnemyAgainstThePlatformComesBackIntoPlay) {
    struct Case {
        const char* name;
        float yaw;
        glm::vec3 returnPoint;
    };
    for (const Case& c : {Case{"looking across at it", -149.0f, {102, 1, -178}},
                          Case{"looking away", 31.0f, {-40, 1, -21}}}) {
        SCOPED_TRACE(c.name);
        registry.clear<Enemy>();
        placeBody(registry.get<RigidBody>(player), registry.get<Transform>(player),
                  {65.0f, 0.0f, -160.0f});
        camera().yaw = c.yaw;
        frame(frameTime);
        state().enemiesToSpawn = 0;
        const ecs::entity enemy = createEnemy(&assets, registry, {35.0f, 0.4f, -178.0f});
        makeBodies();

        float returnedAt = -1.0f;
        float arrivedAt = -1.0f;
        glm::vec3 returnedTo(0.0f);
        for (int i = 1; i <= 60 * 70 && arrivedAt < 0.0f; ++i) {
            const glm::vec3 before = position(enemy);
            frame(frameTime);
            const float seconds = static_cast<float>(i) * frameTime;
            if (returnedAt < 0.0f && glm::distance(before, position(enemy)) > 10.0f) {
                returnedAt = seconds;
                returnedTo = position(enemy);
            }
            const glm::vec3 offset = position(enemy) - position(player);
            if (returnedAt >= 0.0f && std::hypot(offset.x, offset.z) < crowdRadius) {
                arrivedAt = seconds;
            }
        }
        ASSERT_GE(returnedAt, stuckTime) << "never taken back, or before it had stood still";
        EXPECT_NEAR(returnedTo.x, c.returnPoint.x, 0.1f);
        EXPECT_NEAR(returnedTo.z, c.returnPoint.z, 0.1f);
        EXPECT_GT(arrivedAt, returnedAt) << "it never reached the player from there";
    }
}

// A yard fenced all round (walls x = 4 and 8, z = -2 and 2, higher than an enemy) with an enemy
// in it, six units from the player, who stands still looking at it. The enemy presses against
// the fence for ever; it goes back to the one spawn point out of sight, behind the player, in
// its time.
TEST(PennedEnemy, AnEnemyPennedBesideThePlayerComesBackIntoPlayInItsTime) {
    PlayingScene scene;
    const glm::vec3 behind(-60, 1, 0);
    scene.spawnPoint<EnemySpawn>(behind);
    scene.spawnPoint<EnemySpawn>({80, 1, -60}); // in view and in the open
    for (const auto& [centre, size] : {std::pair{glm::vec3(4, 1, 0), glm::vec3(0.5f, 4, 4.5f)},
                                       std::pair{glm::vec3(8, 1, 0), glm::vec3(0.5f, 4, 4.5f)},
                                       std::pair{glm::vec3(6, 1, -2), glm::vec3(4.5f, 4, 0.5f)},
                                       std::pair{glm::vec3(6, 1, 2), glm::vec3(4.5f, 4, 0.5f)}}) {
        createBox(&scene.assets, scene.registry, centre, {0, 0, 0}, size);
    }
    placeBody(scene.registry.get<RigidBody>(scene.player),
              scene.registry.get<Transform>(scene.player), {0.0f, 0.0f, 0.0f});
    scene.camera().yaw = 0.0f;
    scene.frame(frameTime);
    scene.state().enemiesToSpawn = 0;
    const ecs::entity enemy = createEnemy(&scene.assets, scene.registry, {6.0f, 0.4f, 0.0f});
    scene.makeBodies();

    const auto position = [&] { return scene.registry.get<Transform>(enemy).position; };
    float returnedAt = -1.0f;
    glm::vec3 returnedTo(0.0f);
    for (int i = 1; i <= 60 * 20 && returnedAt < 0.0f; ++i) {
        const glm::vec3 before = position();
        scene.frame(frameTime);
        if (glm::distance(before, position()) > 10.0f) {
            returnedAt = static_cast<float>(i) * frameTime;
            returnedTo = position();
        }
    }
    ASSERT_GE(returnedAt, stuckTime) << "never taken back, or before it had stood still";
    // The time it takes to walk up to the fence, and no more.
    EXPECT_LE(returnedAt, stuckTime + 2.0f);
    EXPECT_NEAR(returnedTo.x, behind.x, 0.1f);
    EXPECT_NEAR(returnedTo.z, behind.z, 0.1f);
}

} // namespace
