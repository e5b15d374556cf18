// Enemies finding their way on the real level with its baked navigation mesh: single enemies
// played in simulated frames against a player who stands still.
#include "gameplay/enemy_path.hpp"
#include "gameplay/level_scene.hpp"
#include "world/factories.hpp"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace {

using gameplay_scene::LevelScene;
using gameplay_scene::LevelTriangles;

constexpr float frameTime = PhysicsSystem::fixedSubStep;

const LevelTriangles& theLevel() {
    static const LevelTriangles level;
    return level;
}

float across(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The level with one enemy and the player placed by hand, and no waves bringing more.
struct ChaseScene : LevelScene {
    ecs::entity enemy = ecs::null;
    ecs::entity player = ecs::null;

    ChaseScene(const glm::vec3& enemyAt, const glm::vec3& playerAt, bool navigate) {
        for (const ecs::entity point : registry.view<EnemySpawn>()) {
            registry.destroy(point);
        }
        for (const ecs::entity point : registry.view<ItemSpawn>()) {
            registry.destroy(point);
        }
        player = *registry.view<Player>().begin();
        registry.get<Transform>(player).position = playerAt;
        registry.get<Player>(player).maskTime = 1e9f; // unharmed, however long the chase
        enemy = createEnemy(&assets, registry, enemyAt);
        makeBodies(theLevel());
        if (!navigate) {
            enemyAi.navigation = nullptr;
        }
    }

    glm::vec3 enemyPosition() { return registry.get<Transform>(enemy).position; }
    glm::vec3 playerPosition() { return registry.get<Transform>(player).position; }

    // Simulated seconds until the enemy touches the player, or the limit if it never does.
    float secondsToReach(float limit) {
        // Capsule and box side by side, with a little room for the contact's give.
        constexpr float touching = enemyRadius + 0.5f * playerSize.x + 0.3f;
        for (float seconds = 0.0f; seconds < limit; seconds += frameTime) {
            if (across(enemyPosition(), playerPosition()) < touching) {
                return seconds;
            }
            frame(GamePhase::inPlay, frameTime);
        }
        return limit;
    }
};

struct Obstacle {
    std::string what;
    glm::vec3 enemy;
    glm::vec3 player;
    float limit; // simulated seconds
};

// The enemy stands on one side of the obstacle, the player on the other, the straight line
// between them through its middle.
const std::array<Obstacle, 3> obstacles{{
    {"house", {10, 0.4f, 106}, {10, 0, 84}, 20},
    {"wall", {-28, 0.4f, 66}, {-28, 0, 54}, 20},
    // From the spawn point at (102, -178) a straight chase stays pressed against the side of
    // the platform's south ramp.
    {"platform", {102, 1, -178}, {0, 0, -178}, 40},
}};

TEST(EnemyNavigation, EnemyComesRoundAnObstacleToThePlayer) {
    for (const Obstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.what);
        ChaseScene straight(obstacle.enemy, obstacle.player, false);
        EXPECT_EQ(straight.secondsToReach(obstacle.limit), obstacle.limit)
            << "a straight chase gets past the " << obstacle.what << ": no test of the way round";

        ChaseScene navigated(obstacle.enemy, obstacle.player, true);
        EXPECT_LT(navigated.secondsToReach(obstacle.limit), obstacle.limit)
            << "stuck at " << navigated.enemyPosition().x << ", " << navigated.enemyPosition().z;
    }
}

TEST(EnemyNavigation, InTheOpenTheChaseIsTheStraightOne) {
    const glm::vec3 enemy{-20, 0.4f, -40};
    const glm::vec3 player{0, 0, 3};
    ChaseScene straight(enemy, player, false);
    ChaseScene navigated(enemy, player, true);
    for (int frame = 0; frame < 240; ++frame) {
        straight.frame(GamePhase::inPlay, frameTime);
        navigated.frame(GamePhase::inPlay, frameTime);
        ASSERT_EQ(navigated.registry.get<Enemy>(navigated.enemy).yaw,
                  straight.registry.get<Enemy>(straight.enemy).yaw)
            << "frame " << frame;
    }
    const glm::vec3 a = straight.enemyPosition();
    const glm::vec3 b = navigated.enemyPosition();
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    EXPECT_LT(across(b, player), across(enemy, player) - 15.0f) << "the enemy hardly moved";
}

TEST(EnemyNavigation, APlayerOffTheGroundIsChasedToTheGroundBelowOrBeside) {
    LevelScene scene;
    scene.makeBodies(theLevel());
    struct Case {
        std::string where;
        glm::vec3 player;
        bool standsThere;
    };
    // The house at (10, 95) is two storeys high, 14.4 m by 10.8 m.
    const std::array<Case, 3> cases{{
        {"on the ground", {10, 0, 84}, true},
        {"in the air over the meadow", {10, 30, 84}, true},
        {"on the roof", {10, 11, 95}, false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        PlayerGround ground(*scene.navigation, c.player);
        ASSERT_TRUE(ground.point());
        EXPECT_NEAR(ground.point()->position.y, -1.0f, 0.3f);
        EXPECT_EQ(ground.playerStandsThere(), c.standsThere);
        if (!c.standsThere) {
            EXPECT_LT(across(ground.point()->position, c.player), 9.0f) << "not at the house";
        }
    }
}

TEST(EnemyPathGoal, PassesCornersAndEndsWithThePlayer) {
    const glm::vec3 player{20, 0, 0};
    EnemyPath path;
    path.corners = {glm::vec3{5, -1, 0}, glm::vec3{10, -1, 5}, player, glm::vec3{0}};
    path.count = 3;
    path.endsWay = true;
    path.endsAtPlayer = true;
    path.refreshTimer = 0.3f;

    // The first corner, at the enemy's own height; then the next once the first is passed.
    EXPECT_EQ(pathGoal(path, {0, 0.4f, 0}, player), glm::vec3(5, 0.4f, 0));
    EXPECT_EQ(pathGoal(path, {4.8f, 0.4f, 0.1f}, player), glm::vec3(10, 0.4f, 5));
    // The last corner is the player: the player wherever the player is now.
    const glm::vec3 moved{22, 0, 3};
    EXPECT_EQ(pathGoal(path, {10, 0.4f, 5.2f}, moved), moved);
    EXPECT_EQ(pathGoal(path, {21.9f, 0.4f, 3}, moved), moved);
    EXPECT_EQ(path.refreshTimer, 0.3f);

    // A list cut short of the way's end: past its last corner the enemy chases the player and
    // searches again in the next frame.
    path.next = 0;
    path.endsWay = false;
    path.endsAtPlayer = false;
    EXPECT_EQ(pathGoal(path, {20.1f, 0.4f, 0}, moved), glm::vec3(5, 0.4f, 0));
    path.next = 2;
    EXPECT_EQ(pathGoal(path, {20.1f, 0.4f, 0}, moved), moved);
    EXPECT_EQ(path.refreshTimer, 0.0f);
}

} // namespace
