// A paused game with the real systems: enemies pressing on the player, a syringe and a book in
// the air, the timers running. Nothing of it may move while the game is paused.
#include "gameplay/frame_simulation.hpp"

#include "gameplay_scene.hpp"
#include "input/key_codes.hpp"
#include "world/factories.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

using gameplay_scene::PlayingScene;

constexpr float frameTime = 1.0f / 60.0f;

class PauseTest : public ::testing::Test, protected PlayingScene {
  protected:
    PauseTest() {
        spawnPoint<EnemySpawn>({-40, 1, -21});
        spawnPoint<ItemSpawn>({5, 1, -20});
    }

    // Every position and rotation in the world, by entity.
    std::map<ecs::entity, Transform> transforms() {
        std::map<ecs::entity, Transform> all;
        registry.view<Transform>().each(
            [&](ecs::entity entity, const Transform& transform) { all[entity] = transform; });
        return all;
    }

    static void expectSame(const std::map<ecs::entity, Transform>& before,
                           const std::map<ecs::entity, Transform>& after) {
        ASSERT_EQ(before.size(), after.size()) << "entities came or went";
        for (const auto& [entity, transform] : before) {
            SCOPED_TRACE("entity " + std::to_string(static_cast<unsigned>(entity)));
            ASSERT_EQ(after.count(entity), 1u);
            EXPECT_EQ(after.at(entity).position, transform.position);
            EXPECT_EQ(after.at(entity).rotation, transform.rotation);
        }
    }
};

TEST_F(PauseTest, FiveSecondsPausedWithEnemiesInContactChangeNothing) {
    Player& stats = registry.get<Player>(player);
    stats.shieldTime = 20.0f;
    stats.maskTime = 0.0f;
    // Two enemies right beside the player, chasing it: in contact from the first steps on.
    createEnemy(&assets, registry, {0.8f, 0.45f, 3.0f});
    createEnemy(&assets, registry, {-0.8f, 0.45f, 3.0f});
    makeBodies();
    for (int i = 0; i < 600 && stats.hp == 100.0f; ++i) {
        frame(frameTime);
    }
    ASSERT_LT(stats.hp, 100.0f) << "never in contact";
    // A syringe and a book in flight, with their timers running: shot up, away from the crowd.
    camera().pitch = 89.0f;
    input.click(mouseButtons::left);
    input.click(mouseButtons::middle);
    frame(frameTime);
    frame(frameTime);
    ASSERT_EQ(count<Bullet>(), 1u);
    ASSERT_EQ(count<Grenade>(), 1u);

    const auto placesBefore = transforms();
    const Player statsBefore = stats;
    const GameState stateBefore = state();
    const Bullet syringeBefore = registry.get<Bullet>(registry.view<Bullet>().front());
    const Grenade bookBefore = registry.get<Grenade>(registry.view<Grenade>().front());

    // Keys, clicks and mouse motion during the pause act on nothing either.
    input.press(keys::w);
    input.pressButton(mouseButtons::left);
    GameFlow paused = gameplay_scene::flowIn(GamePhase::inPause);
    for (int i = 0; i < 300; ++i) {
        input.moveMouse(7.0, 3.0);
        EXPECT_EQ(simulateFrame(context, registry, *physics, spectatorMode, paused, frameTime, t),
                  0.0f)
            << "the drawables' clocks must stand still too";
        t += frameTime;
    }

    expectSame(placesBefore, transforms());
    EXPECT_EQ(stats.hp, statsBefore.hp);
    EXPECT_EQ(stats.shieldTime, statsBefore.shieldTime);
    EXPECT_EQ(stats.shootCooldown, statsBefore.shootCooldown);
    EXPECT_EQ(stats.grenadeCooldown, statsBefore.grenadeCooldown);
    EXPECT_EQ(state().spawnTimer, stateBefore.spawnTimer);
    EXPECT_EQ(state().itemTimer, stateBefore.itemTimer);
    EXPECT_EQ(state().kills, stateBefore.kills);
    EXPECT_EQ(registry.get<Bullet>(registry.view<Bullet>().front()).timeLeft,
              syringeBefore.timeLeft);
    EXPECT_EQ(registry.get<Grenade>(registry.view<Grenade>().front()).fuse, bookBefore.fuse);
    EXPECT_EQ(count<Bullet>(), 1u) << "no shot fired while paused";

    // Once resumed, the enemies press on again.
    input.release(keys::w);
    input.releaseButton(mouseButtons::left);
    for (int i = 0; i < 60; ++i) {
        frame(frameTime);
    }
    EXPECT_LT(stats.hp, statsBefore.hp);
}

// F1-F6 keep working while paused; F5 is read by polling, so the paused frame reads it.
TEST_F(PauseTest, F5SwitchesSpectatorModeWhilePaused) {
    frame(frameTime);
    input.press(keys::f5);
    pausedFrame(frameTime);
    EXPECT_FALSE(spectatorMode) << "F5 acts when let go";
    input.release(keys::f5);
    pausedFrame(frameTime);
    EXPECT_TRUE(spectatorMode);
    EXPECT_TRUE(state().spectator) << "the HUD shows it at once";
    pausedFrame(frameTime);
    EXPECT_TRUE(spectatorMode) << "once per press";
}

} // namespace
