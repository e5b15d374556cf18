// Where a game starts: at once with the window's focus, paused without it.
#include "components/game_flow.hpp"

#include <gtest/gtest.h>

namespace {

TEST(GameFlowTest, ANewGameIsPausedOnlyWithoutTheWindowsFocus) {
    struct Case {
        GameFlow before;
        bool focused;
        GamePhase expected;
    };
    const Case cases[] = {
        {GameFlow{.restartRequested = true}, true, GamePhase::inPlay},
        // Enter and a lost focus in one poll: the new game waits for the player.
        {GameFlow{.restartRequested = true}, false, GamePhase::inPause},
        // A restart from a paused game runs when the window has the focus.
        {GameFlow{.playing = true, .restartRequested = true, .paused = true}, true,
         GamePhase::inPlay},
    };
    for (const Case& c : cases) {
        GameFlow flow = c.before;
        beginGame(flow, c.focused);
        EXPECT_EQ(gamePhase(flow), c.expected) << "focused " << c.focused;
        EXPECT_FALSE(flow.restartRequested);
    }
}

} // namespace
