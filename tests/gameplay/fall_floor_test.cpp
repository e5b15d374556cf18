// The floor below the level: what falls off leaves the game, and an enemy that went off the edge
// counts as a kill, so its wave still ends.
#include "gameplay/fall_floor.hpp"

#include "gameplay_scene.hpp"
#include "world/factories.hpp"

#include <gtest/gtest.h>

namespace {

using gameplay_scene::PlayingScene;
using gameplay_scene::Scene;

class FallFloorTest : public ::testing::Test, protected Scene {};

TEST_F(FallFloorTest, EnemiesBooksAndItemsBelowTheFloorGo) {
    struct Case {
        const char* name;
        float y;
        bool gone;
    };
    for (const Case& c :
         {Case{"above the floor", fallFloor + 1.0f, false}, Case{"at the floor", fallFloor, false},
          Case{"below the floor", fallFloor - 1.0f, true}}) {
        SCOPED_TRACE(c.name);
        state().kills = 0;
        const ecs::entity point = spawnPoint<ItemSpawn>({5.0f, 1.0f, -20.0f});
        const ecs::entity enemy = createEnemy(&assets, registry, {0.0f, c.y, 0.0f});
        const ecs::entity book = createGrenade(&assets, registry, {1.0f, c.y, 0.0f}, 0.0f,
                                               glm::vec3(0.0f), 150.0f, 2.0f);
        const ecs::entity item =
            createItem(&assets, registry, {2.0f, c.y, 0.0f}, ItemType::food, point);

        removeFallenThings(registry);
        EXPECT_EQ(registry.valid(enemy), !c.gone);
        EXPECT_EQ(registry.valid(book), !c.gone);
        EXPECT_EQ(registry.valid(item), !c.gone);
        EXPECT_EQ(state().kills, c.gone ? 1 : 0) << "a fallen enemy is a kill";
        EXPECT_EQ(registry.get<ItemSpawn>(point).occupied, !c.gone) << "the point takes a new item";
    }
}

class OffTheEdgeTest : public ::testing::Test, protected PlayingScene {};

// The last enemy of wave 1 goes off the ground's south edge (z = 250). No book's burst can throw
// it there: it chases the player again as soon as it slows below its top speed in the air (a
// burst 3 units behind an enemy 3 units inside the edge carried it 7 units out, and it landed 2
// units further in than it had stood). What takes an enemy over an edge is the chase itself,
// after a player flying beyond it; here it stands beyond the edge instead.
TEST_F(OffTheEdgeTest, AnEnemyFallingOffTheLevelStillEndsItsWave) {
    frame(1.0f / 60.0f); // wave 1 begins
    state().enemiesToSpawn = 0;
    state().nextWaveKills = state().kills + 1;
    const ecs::entity enemy = createEnemy(&assets, registry, {0.0f, 0.45f, 256.0f});
    makeBodies();

    for (int i = 0; i < 600 && registry.valid(enemy); ++i) {
        frame(1.0f / 60.0f);
    }
    EXPECT_FALSE(registry.valid(enemy)) << "the enemy never left the game";
    frame(1.0f / 60.0f);
    EXPECT_EQ(state().kills, 1);
    EXPECT_EQ(state().wave, 2) << "the wave ended";
}

} // namespace
