// The item countdown of the frame, the player's timed effects and the item spin.
#include "gameplay/item_timers.hpp"

#include "gameplay_scene.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gameplay_scene::Scene;

class ItemTimersTest : public ::testing::Test, protected Scene {
  protected:
    ecs::entity player = createPlayer(&assets, registry);

    ItemTimersTest() {
        spawnPoint<ItemSpawn>({24, 1, -115});
        spawnPoint<ItemSpawn>({-20, 1, 40});
    }
};

TEST_F(ItemTimersTest, ItemComesOnlyOnceTheTimerIsBelowZero) {
    state().itemTimer = 0.0f;
    updateItemCountdown(&assets, registry, 0.1f, random);
    EXPECT_EQ(count<Item>(), 0u); // exactly 0 is not below 0
    EXPECT_FLOAT_EQ(state().itemTimer, -0.1f);

    updateItemCountdown(&assets, registry, 0.1f, random);
    EXPECT_EQ(count<Item>(), 1u);
    EXPECT_FLOAT_EQ(state().itemTimer, 1000.0f - 0.1f);

    // Both points taken: the chance is lost, the countdown goes on.
    state().itemTimer = -1.0f;
    updateItemCountdown(&assets, registry, 0.1f, random);
    state().itemTimer = -1.0f;
    updateItemCountdown(&assets, registry, 0.1f, random);
    EXPECT_EQ(count<Item>(), 2u);
    EXPECT_FLOAT_EQ(state().itemTimer, 1000.0f - 0.1f);
}

TEST_F(ItemTimersTest, CountdownAlsoRunsThePlayersTimedEffects) {
    Player& stats = registry.get<Player>(player);
    stats.maskTime = 10.0f;
    stats.shieldTime = 0.05f;
    const ecs::entity shield = registry.create();
    registry.emplace<Shield>(shield);

    updateItemCountdown(&assets, registry, 0.1f, random);
    EXPECT_FLOAT_EQ(stats.maskTime, 9.9f);
    EXPECT_FLOAT_EQ(stats.shieldTime, -0.05f);
    EXPECT_TRUE(registry.valid(shield)); // not yet found below 0

    updateItemCountdown(&assets, registry, 0.1f, random);
    EXPECT_FALSE(registry.valid(shield)); // gone in the frame it is found below 0
    EXPECT_FLOAT_EQ(stats.shieldTime, -0.15f);
}

TEST(ItemSpinTest, ItemsTurnTwoRadiansPerSecondAboutUp) {
    Transform transform{{0, 1, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1)};
    spinItem(0.25f, transform);
    EXPECT_NEAR(transform.rotation.x, 0.0f, 1e-6f);
    EXPECT_NEAR(transform.rotation.y, std::sin(0.25f), 1e-6f);
    EXPECT_NEAR(transform.rotation.z, 0.0f, 1e-6f);
    EXPECT_NEAR(transform.rotation.w, std::cos(0.25f), 1e-6f);

    spinItem(0.25f, transform); // turns add up: 1 radian after 0.5 s
    EXPECT_NEAR(glm::angle(transform.rotation), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::axis(transform.rotation).y, 1.0f, 1e-5f);
}

} // namespace
