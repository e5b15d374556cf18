// Pick-ups, contact damage and a syringe passing the player, through real Bullet bodies with
// the factories' collision filters and the game's collision dispatch.
#include "gameplay_scene.hpp"
#include "world/factories.hpp"

#include <gtest/gtest.h>

namespace {

using gameplay_scene::Scene;

// The members put the ground and the player into the registry before each test body runs. Their
// bodies come only with makeBodies(), so a test adds its own entities first, and step() has to
// wait until then.
class RealContactsTest : public ::testing::Test, protected Scene {
  protected:
    ecs::entity ground = createBox(&assets, registry, {0, -2, 0}, {0, 0, 0}, {50, 2, 50});
    ecs::entity player = createPlayer(&assets, registry); // stands at (0, 0, 3)

    Player& stats() { return registry.get<Player>(player); }
    // Runs physics alone, a sixtieth of a second each time: step(30) is half a second. No
    // countdown runs, so timers change only through contacts.
    void step(int subSteps) {
        for (int i = 0; i < subSteps; ++i) {
            physics->update(registry, 1.0f / 60.0f);
        }
    }
};

TEST_F(RealContactsTest, ThePlayerWalkingIntoAnItemPicksItUp) {
    const ecs::entity point = spawnPoint<ItemSpawn>({0, 0, 3});
    const ecs::entity item = createItem(&assets, registry, {0, 0, 3}, ItemType::mask, point);
    makeBodies();
    step(5);
    EXPECT_FALSE(registry.valid(item));
    // Exactly 10, since nothing counts the mask down here.
    EXPECT_EQ(stats().maskTime, 10.0f);
    EXPECT_FALSE(registry.get<ItemSpawn>(point).occupied);
}

TEST_F(RealContactsTest, AnItemNothingButThePlayerTouchesStays) {
    const ecs::entity point = spawnPoint<ItemSpawn>({20, 0, 3});
    const ecs::entity item = createItem(&assets, registry, {20, 0, 3}, ItemType::food, point);
    // The player stands 20 units away, so the enemy is the only one that can reach the item.
    createEnemy(&assets, registry, {20, 0, 3}); // lands right on it
    makeBodies();
    step(30);
    EXPECT_TRUE(registry.valid(item));
}

TEST_F(RealContactsTest, AnEnemyTouchingThePlayerDrainsHitPointsUnlessMasked) {
    createEnemy(&assets, registry, {0.6f, 0, 3});
    makeBodies();
    step(10);
    EXPECT_LT(stats().hp, 100.0f);

    // The same enemy is still beside the player, so the mask alone makes the difference.
    stats().hp = 100.0f;
    stats().maskTime = 5.0f;
    step(10);
    EXPECT_EQ(stats().hp, 100.0f);
}

TEST_F(RealContactsTest, ASyringePassesThroughThePlayer) {
    makeBodies();
    const ecs::entity syringe = createBullet(&assets, registry, {0, 0, 3}, {0, 0, 0}, 50.0f);
    // Mass 0 makes a body static in Bullet, so the syringe does not fall out of the box during the
    // ten steps. It is set before the bodies are made again.
    registry.get<RigidBody>(syringe).mass = 0.0f; // held inside the player's box
    makeBodies();
    step(10);
    EXPECT_TRUE(registry.valid(syringe)) << "the syringe touched the player";
}

} // namespace
