// Stuck enemies come back into play: what counts as progress, and an enemy pressed against the
// platform's side with the player beyond it, with the real physics.
#include "gameplay/enemy_progress.hpp"

#include "gameplay_scene.hpp"
#include "physics/body_placement.hpp"
#include "world/factories.hpp"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using gameplay_scene::PlayingScene;

constexpr float frameTime = 1.0f / 60.0f;

// 11 s of frames of one enemy whose position and target follow the given paths; true if it was
// found stuck in any of them.
bool stuckWithin11Seconds(const std::function<glm::vec3(float)>& enemyAt,
                          const std::function<glm::vec3(float)>& targetAt) {
    Enemy enemy{.lastPosition = enemyAt(0.0f)};
    for (int frame = 1; frame <= 660; ++frame) {
        const float t = static_cast<float>(frame) * frameTime;
        if (followProgress(enemy, enemyAt(t), targetAt(t), frameTime)) {
            return true;
        }
    }
    return false;
}

TEST(EnemyProgress, OnlyAnEnemyThatComesNoCloserForTenSecondsIsStuck) {
    const auto still = [](glm::vec3 point) { return [point](float) { return point; }; };
    const glm::vec3 target(0.0f);
    struct Case {
        const char* name;
        std::function<glm::vec3(float)> enemy;
        std::function<glm::vec3(float)> target;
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

} // namespace
