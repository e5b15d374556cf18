// The whole game update of a frame on a small level with real physics: the first frame of play,
// a player who stands still until the enemies have drained every hit point, contact damage at
// several frame rates, and a new game after a restart from spectator mode or the death screen.
#include "gameplay/game_update.hpp"

#include "gameplay_scene.hpp"
#include "input/key_codes.hpp"
#include "player/stale_input.hpp"
#include "world/factories.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

using gameplay_scene::PlayingScene;

class GameUpdateTest : public ::testing::Test, protected PlayingScene {
  protected:
    GameUpdateTest() {
        // The game's spawn points.
        for (const glm::vec3 point : {glm::vec3(-40, 1, -21), glm::vec3(74, 1, 21),
                                      glm::vec3(102, 1, -178), glm::vec3(49, 1, -210)}) {
            spawnPoint<EnemySpawn>(point);
        }
        for (const glm::vec3 point : {glm::vec3(24, 1, -115), glm::vec3(53, 1, -106),
                                      glm::vec3(68, 1, -27), glm::vec3(5, 1, -20)}) {
            spawnPoint<ItemSpawn>(point);
        }
    }

    // The game's restart step; dropStale false shows what the input would do without it.
    void restart(bool dropStale = true) {
        if (dropStale) {
            dropStaleInput(input);
        }
        resetGame(&assets, registry);
        physics->update(registry, 0.0f);
        player = registry.view<Player>().front();
    }

    btRigidBody& body() { return *registry.get<RigidBody>(player).body; }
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

struct ContactRateCase {
    const char* name;
    float dt;
    bool shield;
    float hpPerSecond;
};

// Names the case in test output (and keeps gtest from dumping padding bytes).
void PrintTo(const ContactRateCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactRateTest : public GameUpdateTest,
                        public ::testing::WithParamInterface<ContactRateCase> {};

// Contacts are reported once per 1/60 s physics sub-step, whatever the frame length; each report
// used to cost the whole frame time, so a second of contact cost 21 hp at 144 fps and 150 at 20.
TEST_P(ContactRateTest, ASecondOfContactCostsTheSameAtAnyFrameRate) {
    const ContactRateCase& c = GetParam();
    Player& stats = registry.get<Player>(player);
    stats.shieldTime = c.shield ? 30.0f : 0.0f;
    // An enemy right beside the player, chasing it: in contact from the first steps on.
    createEnemy(&assets, registry, {0.8f, 0.45f, 3.0f});
    makeBodies();
    for (int i = 0; i < 600 && stats.hp == 100.0f; ++i) {
        frame(c.dt);
    }
    ASSERT_LT(stats.hp, 100.0f) << "never in contact";

    const float before = stats.hp;
    const int framesPerSecond = static_cast<int>(std::lround(1.0f / c.dt));
    for (int i = 0; i < framesPerSecond; ++i) {
        frame(c.dt);
    }
    // A second holds 60 sub-steps, give or take one at its edges.
    const float perSubStep = c.hpPerSecond / 60.0f;
    EXPECT_NEAR(before - stats.hp, c.hpPerSecond, perSubStep * 1.01f);
}

INSTANTIATE_TEST_SUITE_P(
    FrameRates, ContactRateTest,
    ::testing::Values(ContactRateCase{"At144Fps", 1.0f / 144.0f, false, 50},
                      ContactRateCase{"At60Fps", 1.0f / 60.0f, false, 50},
                      ContactRateCase{"At20Fps", 1.0f / 20.0f, false, 50},
                      ContactRateCase{"ShieldAt144Fps", 1.0f / 144.0f, true, 10},
                      ContactRateCase{"ShieldAt60Fps", 1.0f / 60.0f, true, 10},
                      ContactRateCase{"ShieldAt20Fps", 1.0f / 20.0f, true, 10}),
    [](const auto& test) { return std::string(test.param.name); });

// A new body that hovered still for 2 s used to fall asleep, and then ignored W and Space.
TEST_F(GameUpdateTest, AfterARestartInSpectatorModeAndThreeSecondsIdleWMovesThePlayer) {
    spectatorMode = true;
    frame(1.0f / 60.0f);
    restart();
    for (int i = 0; i < 180; ++i) {
        frame(1.0f / 60.0f);
    }
    const float startX = body().getCenterOfMassPosition().x();
    input.press(keys::w);
    for (int i = 0; i < 30; ++i) {
        frame(1.0f / 60.0f);
    }
    EXPECT_NEAR(body().getCenterOfMassPosition().x() - startX, 5.5f * 0.5f, 0.2f);
}

// On the death screen the sticky modes of the last game still latch clicks and key presses,
// and the cursor gathers motion; none of it may act in the new game's first frame.
TEST_F(GameUpdateTest, ClicksKeysAndMotionOnTheDeathScreenChangeNothingInTheNewGame) {
    for (int i = 0; i < 5; ++i) {
        frame(1.0f / 60.0f);
    }
    const auto deathScreen = [this] {
        input.click(mouseButtons::middle);
        input.press(keys::f5);
        input.release(keys::f5);
        for (int i = 0; i < 30; ++i) {
            input.moveMouse(20.0, 5.0);
            idleFrame(1.0f / 60.0f);
        }
    };

    // Without dropping it, that input throws the new player's only book, switches to
    // spectator mode and turns the view.
    deathScreen();
    restart(false);
    frame(1.0f / 60.0f);
    ASSERT_EQ(count<Grenade>(), 1u);
    ASSERT_TRUE(spectatorMode);
    ASSERT_NE(camera().yaw, 0.0f);

    spectatorMode = false;
    deathScreen();
    restart();
    frame(1.0f / 60.0f);
    EXPECT_EQ(count<Grenade>(), 1u) << "no second book";
    EXPECT_EQ(registry.get<Player>(player).grenades, 1);
    EXPECT_FALSE(spectatorMode);
    EXPECT_EQ(camera().yaw, 0.0f);
    EXPECT_EQ(camera().pitch, 0.0f);
}

} // namespace
