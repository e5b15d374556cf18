// Pick-ups: each item type's effect, the shield model, the freed spawn point, and the order of
// the two entities, with a silent engine so every pick-up happens without a sound.
#include "gameplay/item_system.hpp"

#include "gameplay/item_timers.hpp"
#include "gameplay_scene.hpp"
#include "world/factories.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using gameplay_scene::Scene;

class ItemSystemTest : public ::testing::Test, protected Scene {
  protected:
    // Scene is constructed before these members, so the registry and assets they use already
    // exist. The point is declared with the item's position, as place() uses it for each item.
    ecs::entity player = createPlayer(&assets, registry);
    ecs::entity point = spawnPoint<ItemSpawn>({24, 1, -115});

    Player& stats() { return registry.get<Player>(player); }

    // Creating the item marks the point as occupied. Tests can place again on the same point once
    // the previous item has been picked up.
    ecs::entity place(ItemType type) {
        return createItem(&assets, registry, {24, 1, -115}, type, point);
    }

    // Both orders, as the collision dispatch delivers them.
    void touch(ecs::entity item) {
        itemSystem.onCollision(registry, item, player);
        ASSERT_TRUE(registry.valid(item)); // (item, player) is not the pick-up order
        itemSystem.onCollision(registry, player, item);
    }
};

struct EffectCase {
    const char* name;
    ItemType type;
    Player after; // starting from a player at 40 hp, everything else as new
};

// Names the case in test output (and keeps gtest from dumping padding bytes).
void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds the expected player from a default one at 40 hp, matching the hp the test sets before the
// pick-up. Fields that the change leaves alone must keep their defaults, so an effect that spills
// into another field fails the comparison.
Player changed(void (*change)(Player&)) {
    Player player;
    player.hp = 40.0f;
    change(player);
    return player;
}

class ItemEffectTest : public ItemSystemTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(ItemEffectTest, PickUpGivesTheEffectAndFreesTheSpawnPoint) {
    const EffectCase& c = GetParam();
    stats().hp = 40.0f;
    const ecs::entity item = place(c.type);
    ASSERT_TRUE(registry.get<ItemSpawn>(point).occupied);
    touch(item);

    EXPECT_FALSE(registry.valid(item));
    EXPECT_FALSE(registry.get<ItemSpawn>(point).occupied);
    const Player& p = stats();
    EXPECT_EQ(p.hp, c.after.hp);
    EXPECT_EQ(p.shieldTime, c.after.shieldTime);
    EXPECT_EQ(p.maskTime, c.after.maskTime);
    EXPECT_EQ(p.grenades, c.after.grenades);
    EXPECT_EQ(p.fireRate, c.after.fireRate);
    EXPECT_EQ(p.rateBoosts, c.after.rateBoosts);
    EXPECT_EQ(p.damage, c.after.damage);
    EXPECT_EQ(p.damageBoosts, c.after.damageBoosts);
    // Only the shield brings an entity of its own; the other types change nothing but the player's
    // values.
    EXPECT_EQ(count<Shield>(), c.type == ItemType::shield ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Types, ItemEffectTest,
    ::testing::Values(
        EffectCase{"Shield", ItemType::shield, changed([](Player& p) { p.shieldTime = 30; })},
        EffectCase{"Grenade", ItemType::grenade, changed([](Player& p) { p.grenades = 2; })},
        EffectCase{"Food", ItemType::food, changed([](Player& p) { p.hp = 100; })},
        EffectCase{"Mask", ItemType::mask, changed([](Player& p) { p.maskTime = 10; })},
        EffectCase{"FireRate", ItemType::fireRate, changed([](Player& p) {
                       // One boost adds 0.5 to the starting rate of 2; two boosts give the 3.0
                       // checked in the test of added boosts.
                       p.fireRate = 2.5f;
                       p.rateBoosts = 1;
                   })},
        EffectCase{"Damage", ItemType::damage, changed([](Player& p) {
                       // One boost adds 10 to the starting damage of 50.
                       p.damage = 60;
                       p.damageBoosts = 1;
                   })}),
    [](const auto& test) { return std::string(test.param.name); });

// Hit points stay at 100, yet the item is used up and not left for later.
TEST_F(ItemSystemTest, FoodAtFullHealthIsStillConsumed) {
    const ecs::entity food = place(ItemType::food);
    touch(food);
    EXPECT_FALSE(registry.valid(food));
    EXPECT_EQ(stats().hp, 100.0f);
}

TEST_F(ItemSystemTest, BoostsAndGrenadesAddUp) {
    // Two rate boosts give 2 + 2 × 0.5 = 3, two damage boosts 50 + 2 × 10 = 70, and one grenade
    // joins the one held at the start.
    for (const ItemType type : {ItemType::fireRate, ItemType::fireRate, ItemType::damage,
                                ItemType::damage, ItemType::grenade}) {
        touch(place(type));
    }
    EXPECT_EQ(stats().fireRate, 3.0f);
    EXPECT_EQ(stats().rateBoosts, 2);
    EXPECT_EQ(stats().damage, 70.0f);
    EXPECT_EQ(stats().damageBoosts, 2);
    EXPECT_EQ(stats().grenades, 2);
}

TEST_F(ItemSystemTest, ShieldModelIsCarriedByThePlayer) {
    touch(place(ItemType::shield));
    const ecs::entity shield = registry.view<Shield>().front();
    ASSERT_NE(shield, ecs::null);
    const Transform& transform = registry.get<Transform>(shield);
    EXPECT_EQ(transform.parent, player);
    // Position is relative to the parent, so the model keeps this offset as the player moves.
    EXPECT_EQ(transform.position, glm::vec3(1.0f, -1.1f, -1.0f));
    EXPECT_EQ(transform.scale, glm::vec3(0.3f));
    EXPECT_EQ(transform.rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(registry.get<Drawable>(shield).model, assets.laptop);
    // Without a rigid body the model takes no part in collisions and moves through its parent
    // alone.
    EXPECT_FALSE(registry.all_of<RigidBody>(shield));
}

TEST_F(ItemSystemTest, SecondShieldRestartsTheTimeAndBothModelsGoTogether) {
    touch(place(ItemType::shield));
    updateTimedEffects(registry, 18.0f);
    EXPECT_EQ(stats().shieldTime, 12.0f);
    // The second pick-up sets the time back to 30; adding to the 12 s left would give 42. The
    // first model stays, which makes two.
    touch(place(ItemType::shield));
    EXPECT_EQ(stats().shieldTime, 30.0f);
    EXPECT_EQ(count<Shield>(), 2u);

    // Leaves exactly 0.5 s, a value floats hold without rounding, so the steps below can be
    // compared exactly.
    updateTimedEffects(registry, 29.5f);
    updateTimedEffects(registry, 1.0f); // 0.5 left: found at 0.5, drops to -0.5
    EXPECT_EQ(count<Shield>(), 2u);
    updateTimedEffects(registry, 1.0f); // found below 0
    EXPECT_EQ(count<Shield>(), 0u);
    // The timer also runs in the call that removes the models: -0.5 - 1 = -1.5.
    EXPECT_EQ(stats().shieldTime, -1.5f);
}

TEST_F(ItemSystemTest, OnlyAPlayerTouchingAnItemPicksItUp) {
    const ecs::entity item = place(ItemType::mask);
    const ecs::entity enemy = createEnemy(&assets, registry, {0, 1, 0});
    // An item touched by an enemy, then a player touching something that is no item: each pair has
    // just one half of a pick-up, so neither may have an effect.
    itemSystem.onCollision(registry, enemy, item);
    itemSystem.onCollision(registry, player, enemy);
    EXPECT_TRUE(registry.valid(item));
    EXPECT_EQ(stats().maskTime, 0.0f);
}

} // namespace
