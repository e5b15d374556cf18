// The whole game update of a frame on a small level with real physics: the first frame of play,
// and a player who stands still until the enemies have drained every hit point.
#include "gameplay/game_update.hpp"

#include "app/platform/sound_slot.hpp"
#include "gameplay_scene.hpp"
#include "player/scripted_input.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gameplay_scene::Scene;

class GameUpdateTest : public ::testing::Test, protected Scene {
  protected:
    ScriptedInput input;
    SoundSlot soundSlot{&silentEngine};
    GameContext context{input, soundSlot, &assets, enemyAi};
    bool spectatorMode = false;
    entt::entity player;
    float t = 0.0f;

    GameUpdateTest() {
        // The game's ground slab, spawn points and player.
        createBox(&assets, registry, {0, -2, 0}, {0, 0, 0}, {500, 2, 500});
        for (const glm::vec3 point : {glm::vec3(-40, 1, -21), glm::vec3(74, 1, 21),
                                      glm::vec3(102, 1, -178), glm::vec3(49, 1, -210)}) {
            spawnPoint<EnemySpawn>(point);
        }
        for (const glm::vec3 point : {glm::vec3(24, 1, -115), glm::vec3(53, 1, -106),
                                      glm::vec3(68, 1, -27), glm::vec3(5, 1, -20)}) {
            spawnPoint<ItemSpawn>(point);
        }
        player = createPlayer(&assets, registry);
        makeBodies();
    }

    ~GameUpdateTest() override { releaseLastSound(soundSlot); }

    void frame(float dt) {
        updateGame(context, registry, spectatorMode, dt, t);
        physics->update(registry, dt);
        t += dt;
    }
};

TEST_F(GameUpdateTest, FirstFrameOfPlayStartsWaveOneAndTheItemClock) {
    const float dt = 1.0f / 60.0f;
    t = 0.5f;
    updateGame(context, registry, spectatorMode, dt, t);

    EXPECT_EQ(state().wave, 1);
    EXPECT_EQ(state().enemiesToSpawn, 10);
    EXPECT_EQ(state().nextWaveKills, 10);
    EXPECT_FLOAT_EQ(state().spawnTimer, 1.0f - dt);
    EXPECT_FLOAT_EQ(state().itemTimer, 10.0f - dt);
    EXPECT_EQ(count<Enemy>(), 0u);
    ASSERT_EQ(count<Item>(), 1u);
    // The new item already turns in its first frame, the crossbow sways at t.
    const Transform& item = registry.get<Transform>(registry.view<Item>().front());
    EXPECT_NEAR(item.rotation.y, std::sin(dt), 1e-6f);
    const Transform& crossbow = registry.get<Transform>(registry.view<Crossbow>().front());
    EXPECT_NEAR(crossbow.position.z, 0.4f + 0.01f * std::sin(3.0f * t), 1e-6f);
}

TEST_F(GameUpdateTest, FirstBatchComesAfterAboutASecond) {
    std::size_t frames = 0;
    while (count<Enemy>() == 0 && frames < 200) {
        frame(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(count<Enemy>(), 2u);
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 1.0f, 3.0f / 60.0f);
}

TEST_F(GameUpdateTest, StandingStillTheEnemiesArriveAndDrainEveryHitPoint) {
    const Player& stats = registry.get<Player>(player);
    float seconds = 0.0f;
    while (stats.hp > 0.0f && seconds < 60.0f) {
        frame(1.0f / 60.0f);
        seconds += 1.0f / 60.0f;
    }
    EXPECT_EQ(stats.hp, 0.0f);
    EXPECT_GT(seconds, 5.0f); // the nearest spawn point is about 45 units away
    EXPECT_EQ(state().kills, 0);
}

} // namespace
