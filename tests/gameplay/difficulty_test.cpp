// What each difficulty does to the numbers of the game: the table itself, and the enemies' top
// speed, the contact damage and the batch interval as the enemy system applies them. Normal is
// the game as it always was, to the bit.
#include "gameplay/difficulty_scale.hpp"
#include "gameplay/enemy_ai_system.hpp"
#include "gameplay/enemy_spawning.hpp"
#include "gameplay_scene.hpp"
#include "world/factories.hpp"
#include "world/level.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using gameplay_scene::Scene;

struct DifficultyCase {
    Difficulty difficulty;
    float enemySpeed;    // an enemy's top speed, from the usual 5
    float contactDamage; // hit points one contact report takes, from the usual 50 / 60
    float batchInterval; // seconds between batches, from the usual 1
};

void PrintTo(const DifficultyCase& c, std::ostream* os) {
    *os << difficultyLabel(c.difficulty);
}

class DifficultyTest : public ::testing::Test,
                       protected Scene,
                       public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(DifficultyTest, ScalesSpeedDamageAndSpawnRate) {
    const DifficultyCase& c = GetParam();
    state().difficulty = c.difficulty;
    spawnPoint<EnemySpawn>({0, 1, 0});

    // The first frame of play starts wave 1; its first batch comes one interval later.
    enemyAi.update(registry, 0.0f, &assets, random);
    EXPECT_EQ(state().spawnTimer, c.batchInterval);
    enemyAi.update(registry, c.batchInterval - 0.01f, &assets, random);
    enemyAi.update(registry, 0.0f, &assets, random);
    EXPECT_EQ(count<Enemy>(), 0u) << "before the interval has passed";
    enemyAi.update(registry, 0.02f, &assets, random);
    enemyAi.update(registry, 0.0f, &assets, random);
    ASSERT_EQ(count<Enemy>(), 2u);
    for (const ecs::entity enemy : registry.view<Enemy>()) {
        EXPECT_EQ(registry.get<Enemy>(enemy).maxSpeed, c.enemySpeed);
    }

    const ecs::entity player = createPlayer(&assets, registry);
    const ecs::entity enemy = registry.view<Enemy>().front();
    enemyAi.onCollision(registry, enemy, player);
    EXPECT_FLOAT_EQ(registry.get<Player>(player).hp, 100.0f - c.contactDamage);
}

// Normal's numbers are written as the rules have always had them, so any change shows.
INSTANTIATE_TEST_SUITE_P(
    Table, DifficultyTest,
    ::testing::Values(DifficultyCase{Difficulty::easy, 4.0f, 25.0f / 60.0f, 1.0f / 0.75f},
                      DifficultyCase{Difficulty::normal, 5.0f, 50.0f / 60.0f, 1.0f},
                      DifficultyCase{Difficulty::hard, 6.25f, 75.0f / 60.0f, 1.0f / 1.5f}),
    [](const auto& test) { return std::string(difficultyLabel(test.param.difficulty)); });

TEST(DifficultyScaleTest, NormalIsExactlyOneSoNoValueChanges) {
    const DifficultyScale normal = difficultyScale(Difficulty::normal);
    EXPECT_EQ(normal.enemySpeed, 1.0f);
    EXPECT_EQ(normal.contactDamage, 1.0f);
    EXPECT_EQ(normal.spawnRate, 1.0f);
    // Easy is gentler than Normal in every number and Hard harsher.
    const DifficultyScale easy = difficultyScale(Difficulty::easy);
    const DifficultyScale hard = difficultyScale(Difficulty::hard);
    EXPECT_LT(easy.enemySpeed, 1.0f);
    EXPECT_LT(easy.contactDamage, 1.0f);
    EXPECT_LT(easy.spawnRate, 1.0f);
    EXPECT_GT(hard.enemySpeed, 1.0f);
    EXPECT_GT(hard.contactDamage, 1.0f);
    EXPECT_GT(hard.spawnRate, 1.0f);
}

} // namespace
