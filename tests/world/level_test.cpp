// Level set-up and restart: which entities exist, where the player starts, and what a restart
// sweeps away.
#include "assets/assets.hpp"
#include "components/all.hpp"
#include "world/factories.hpp"
#include "world/level.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Counts by walking the view, which visits the entities that have all the listed components. The
// loop variable is needed only to drive the iteration.
template <typename... T> std::size_t count(ecs::registry& registry) {
    std::size_t n = 0;
    for ([[maybe_unused]] auto e : registry.view<T...>()) {
        ++n;
    }
    return n;
}

struct LevelTest : ::testing::Test {
    ecs::registry registry;
    Assets assets; // no models loaded: the level only stores the pointers

    // Called by each test rather than by the fixture's constructor, so that a test can first put
    // pointers into assets or create the game state on its own.
    void startUp() {
        createGameState(registry);
        buildLevel(&assets, registry);
    }
};

TEST_F(LevelTest, StartUpBuildsExactlyTheLevelEntities) {
    startUp();
    EXPECT_EQ(count<GameState>(registry), 1u);
    EXPECT_EQ(count<Player>(registry), 1u);
    EXPECT_EQ(count<Crossbow>(registry), 1u);
    EXPECT_EQ(count<MeshCollider>(registry), 1u);
    EXPECT_EQ(count<BoxCollider>(registry), 1u + 5u + 2u); // player, platform, slabs
    EXPECT_EQ(count<EnemySpawn>(registry), 4u);
    EXPECT_EQ(count<ItemSpawn>(registry), 4u);
    // Trees are the only drawables without a body besides the crossbow.
    std::size_t trees = 0;
    // Each entity adds 0 or 1. The level, the player's crossbow and other drawn things drop out
    // through their body or their Crossbow component, which leaves the trees.
    registry.view<Drawable, Transform>().each([&](ecs::entity e, Drawable&, Transform&) {
        trees += !registry.any_of<RigidBody, Crossbow>(e);
    });
    EXPECT_EQ(trees, 11u);
    std::size_t entities = 0;
    registry.view<Transform>().each([&](Transform&) { ++entities; });
    // Game state, player with crossbow, level mesh, trees, platforms, slabs, enemy spawns and item
    // spawns: 30 in all. The total also catches a stray entity that none of the counts above would
    // notice.
    EXPECT_EQ(entities, 1u + 2u + 1u + 11u + 5u + 2u + 4u + 4u);
}

// The level is drawn with the world model and collides with that model's triangles, both taken
// from the catalogue (distinct fake addresses: the level only stores the pointers).
TEST_F(LevelTest, TheLevelIsDrawnAndCollidesAsTheWorldModel) {
    // Must come before startUp(), because building the level copies these pointers into its
    // components.
    assets.world = reinterpret_cast<Model*>(std::uintptr_t{0x1000});
    assets.worldGeometry = reinterpret_cast<const ModelGeometry*>(std::uintptr_t{0x2000});
    startUp();
    const ecs::entity level = *registry.view<MeshCollider>().begin();
    EXPECT_EQ(registry.get<Drawable>(level).model, assets.world);
    EXPECT_EQ(registry.get<MeshCollider>(level).geometry, assets.worldGeometry);
}

TEST_F(LevelTest, PlayerStandsOnTheGroundWithTheCrossbowInHand) {
    startUp();
    const ecs::entity player = *registry.view<Player>().begin();
    const auto& transform = registry.get<Transform>(player);
    EXPECT_EQ(transform.position, glm::vec3(0, 0, 3));
    // The box is centred on the position, so its underside is half its height below: with y at 0,
    // an underside at -1 means a box 2 high.
    EXPECT_EQ(transform.position.y - registry.get<BoxCollider>(player).size.y / 2, -1.0f);
    const auto& body = registry.get<RigidBody>(player);
    EXPECT_EQ(body.mass, 80.0f);
    // Group 2 is the bit that createItem puts in an item's mask.
    EXPECT_EQ(body.group, 2);
    EXPECT_TRUE(body.ccd);
    EXPECT_FALSE(registry.all_of<Drawable>(player)); // first-person view

    const ecs::entity crossbow = *registry.view<Crossbow>().begin();
    const auto& held = registry.get<Transform>(crossbow);
    EXPECT_EQ(held.parent, player);
    // With the player as parent this is an offset from the player, who stands at (0, 0, 3), and
    // not a place in the level.
    EXPECT_EQ(held.position, glm::vec3(0.7f, -0.3f, 0.4f));
    EXPECT_EQ(held.scale, glm::vec3(0.3f));
    const auto& drawable = registry.get<Drawable>(crossbow);
    EXPECT_TRUE(drawable.environmentMapping);
    EXPECT_FALSE(drawable.animate);
}

// Creates the state without a level. The transform is expected to be zeros throughout and not an
// identity, which would have a scale of 1 and a rotation w of 1.
TEST_F(LevelTest, GameStateStartsFreshWithAnAllZeroTransform) {
    const auto e = createGameState(registry);
    const auto& state = registry.get<GameState>(e);
    EXPECT_EQ(state.wave, 0);
    EXPECT_EQ(state.itemTimer, 1000.0f);
    const auto& transform = registry.get<Transform>(e);
    EXPECT_EQ(transform.scale, glm::vec3(0.0f));
    EXPECT_EQ(transform.rotation.w, 0.0f);
    EXPECT_EQ(transform.parent, ecs::entity{ecs::null});
}

TEST_F(LevelTest, RestartKeepsTheWorldAndResetsHitPointsKillsAndWave) {
    startUp();
    // Taken before the leftovers are added, so it is the number of entities a restart has to come
    // back to.
    const std::size_t worldEntities = count<Transform>(registry);
    // Things of the last game: an enemy, a syringe, an item on a spawn point.
    createEnemy(&assets, registry, {0, 1, 0});
    createBullet(&assets, registry, {0, 1, 0}, {0, 0, -1}, 50.0f);
    const ecs::entity spawn = *registry.view<ItemSpawn>().begin();
    // Creating the item also marks its spawn point as occupied, which gives the check on the flags
    // after the restart something to find.
    createItem(&assets, registry, {0, 1, 0}, ItemType::food, spawn);
    GameState& played = registry.get<GameState>(*registry.view<GameState>().begin());
    played.wave = 3;
    played.kills = 27;
    registry.get<Player>(*registry.view<Player>().begin()).hp = 12.0f;

    // Restarting three times shows that a restart of an already fresh game neither piles up
    // entities nor removes any that belong to the level.
    for (int i = 0; i < 3; ++i) {
        resetGame(&assets, registry);
    }
    EXPECT_EQ(count<Transform>(registry), worldEntities);
    EXPECT_EQ(count<Player>(registry), 1u);
    EXPECT_EQ(count<Crossbow>(registry), 1u);
    EXPECT_EQ(count<Enemy>(registry), 0u);
    EXPECT_EQ(count<Bullet>(registry), 0u);
    EXPECT_EQ(count<Item>(registry), 0u);
    // Looked up again instead of reusing the earlier reference, which need not survive the
    // entities and components that a restart removes or makes.
    const GameState& fresh = registry.get<GameState>(*registry.view<GameState>().begin());
    EXPECT_EQ(fresh.wave, 0);
    EXPECT_EQ(fresh.kills, 0);
    EXPECT_EQ(registry.get<Player>(*registry.view<Player>().begin()).hp, 100.0f);
    registry.view<ItemSpawn>().each([](ItemSpawn& s) { EXPECT_FALSE(s.occupied); });
    const ecs::entity player = *registry.view<Player>().begin();
    // The crossbow must hang on the player that exists now; a parent left from before a restart
    // would no longer match if the player had been made anew.
    EXPECT_EQ(registry.get<Transform>(*registry.view<Crossbow>().begin()).parent, player);
}

} // namespace
