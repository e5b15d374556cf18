// The death rule with the real systems: hit points at 0 end the game in the frame they run out,
// and the wave and kills stay as they were at that moment.
#include "gameplay/game_end.hpp"

#include "gameplay_scene.hpp"
#include "world/factories.hpp"

#include <gtest/gtest.h>

namespace {

using gameplay_scene::PlayingScene;

constexpr float frameTime = 1.0f / 60.0f;

class GameEndTest : public ::testing::Test, protected PlayingScene {
  protected:
    // The game's frame on a flow of its own: the world moves by its phase, then the death rule
    // looks at the player.
    void playFrame() {
        simulateFrame(context, registry, *physics, spectatorMode, flow, frameTime, t);
        t += frameTime;
    }

    Player& stats() { return registry.get<Player>(player); }

    GameFlow flow{.playing = true};
};

TEST_F(GameEndTest, AGameEndsInTheFrameItsPlayerHasNoHitPointsLeft) {
    struct Case {
        const char* name;
        float hp;
        bool ends;
    };
    for (const Case& c : {Case{"hp 0", 0.0f, true}, Case{"hp below 0", -4.0f, true},
                          Case{"hp 0.5", 0.5f, false}, Case{"full hp", 100.0f, false}}) {
        SCOPED_TRACE(c.name);
        flow.playing = true;
        stats().hp = c.hp;
        playFrame();
        EXPECT_EQ(flow.playing, !c.ends);
    }
}

TEST_F(GameEndTest, AnEnemyDrainingTheLastHitPointEndsTheGameAndFreezesTheScore) {
    playFrame();                                         // wave 1 begins
    createEnemy(&assets, registry, {0.8f, 0.45f, 3.0f}); // beside the player, pressing on it
    makeBodies();
    int frames = 0;
    while (flow.playing && frames < 600) {
        playFrame();
        ++frames;
    }
    ASSERT_FALSE(flow.playing) << "the enemy never drained the player";
    EXPECT_EQ(stats().hp, 0.0f);
    const GameState atDeath = state();
    EXPECT_EQ(atDeath.wave, 1);

    // A played-on frame would now count a kill and start wave 2; the game is over, so neither
    // may happen however long the death screen stays.
    const ecs::entity dying = registry.view<Enemy>().front();
    registry.get<Enemy>(dying).hp = 0.0f;
    state().nextWaveKills = atDeath.kills + 1;
    for (int i = 0; i < 180; ++i) {
        playFrame();
    }
    EXPECT_FALSE(flow.playing);
    EXPECT_EQ(state().wave, atDeath.wave);
    EXPECT_EQ(state().kills, atDeath.kills);
    EXPECT_TRUE(registry.all_of<Enemy>(dying));
}

} // namespace
