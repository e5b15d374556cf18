// The markers of the wave's last enemies: which way each lies on the screen, and from how few
// enemies left on they show.
#include "render/enemy_markers.hpp"

#include "camera/camera_math.hpp"
#include "components/all.hpp"

#include <gtest/gtest.h>

namespace {

// The eye at the origin looking along +x (yaw 0): +z is to the right.
TEST(EnemyMarkersTest, ScreenDirectionIsTheWayToTurn) {
    const glm::mat4 view = viewMatrix(glm::vec3(0.0f), cameraBasis(0.0f, 0.0f));
    struct Case {
        const char* name;
        glm::vec3 point;
        glm::vec2 direction;
    };
    const Case cases[] = {
        {"right", {10, 0, 10}, {1, 0}},
        {"left", {10, 0, -10}, {-1, 0}},
        {"above", {10, 10, 0}, {0, 1}},
        {"below", {10, -10, 0}, {0, -1}},
        {"behind and to the right", {-10, 0, 3}, {1, 0}},
        {"straight ahead", {10, 0, 0}, {0, 1}},
        {"straight behind", {-10, 0, 0}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 direction = screenDirection(view, c.point);
        EXPECT_NEAR(direction.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(direction.y, c.direction.y, 1e-5f);
    }
}

TEST(EnemyMarkersTest, OnlyTheWavesLastFewEnemiesAreMarked) {
    struct Case {
        const char* name;
        int left;
        int toSpawn;
        std::size_t markers;
    };
    const Case cases[] = {
        {"four left", 4, 0, 0},
        {"three left, more to come", 3, 2, 0},
        {"three left, all here", 3, 0, 3},
        {"one left", 1, 0, 3}, // a wave may bring a few more enemies than it counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ecs::registry registry;
        const ecs::entity game = registry.create();
        GameState& state = registry.emplace<GameState>(game);
        state.wave = 1;
        state.kills = 7;
        state.nextWaveKills = 7 + c.left;
        state.enemiesToSpawn = c.toSpawn;
        const ecs::entity eye = registry.create();
        registry.emplace<Camera>(eye);
        registry.emplace<Transform>(eye);
        for (const float z : {-10.0f, 0.0f, 10.0f}) {
            const ecs::entity enemy = registry.create();
            registry.emplace<Enemy>(enemy);
            registry.emplace<Transform>(enemy).position = {5.0f, 0.0f, z};
        }
        EXPECT_EQ(enemyDirections(registry).size(), c.markers);
    }
}

} // namespace
