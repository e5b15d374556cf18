// The timedemo's player: Enter after the start screen, then spectator mode, the rise, the
// flight to the hover spot and the attack, each steered by the view the last frame left.
#include "app/timedemo_script.hpp"
#include "input/key_codes.hpp"
#include "input/scripted_input.hpp"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int firstPlayFrame = TimedemoScript::startScreenFrames + 1;

} // namespace

TEST(TimedemoScript, EnterOnlyAfterTheStartScreen) {
    const TimedemoScript script;
    for (int frame = 1; frame <= firstPlayFrame + 600; ++frame) {
        const std::vector<int> keys = script.switchKeysReleasedBefore(frame);
        if (frame == firstPlayFrame) {
            EXPECT_EQ(keys, std::vector<int>{GLFW_KEY_ENTER});
        } else {
            EXPECT_TRUE(keys.empty()) << frame;
        }
    }
}

TEST(TimedemoScript, NothingOnTheStartScreenOrWithoutAPlayer) {
    const TimedemoScript script;
    ScriptedInput input;
    input.setStickyKeys(true);
    input.setStickyMouseButtons(true);
    const PlayerView view;
    for (int frame = 1; frame < firstPlayFrame; ++frame) {
        script.steer(frame, &view, input);
    }
    script.steer(firstPlayFrame + 1000, nullptr, input);
    EXPECT_EQ(input.cursorPos(), glm::dvec2(0.0, 0.0));
    EXPECT_FALSE(input.mouseButtonPressed(mouseButtons::middle));
    EXPECT_FALSE(input.keyPressed(keys::f5));
}

TEST(TimedemoScript, SwitchesToSpectatorModeOnceThenRisesAndFlies) {
    const TimedemoScript script;
    ScriptedInput input;
    input.setStickyKeys(true);
    PlayerView view;
    int f5Reads = 0;
    bool rose = false;
    bool flew = false;
    for (int frame = firstPlayFrame; frame < firstPlayFrame + 300; ++frame) {
        script.steer(frame, &view, input);
        // The game's F5 test: pressed, then released at once.
        if (input.keyPressed(keys::f5) && !input.keyPressed(keys::f5)) {
            ++f5Reads;
        }
        // One read of each key a frame, as the game does.
        const bool space = input.keyPressed(keys::space);
        const bool forward = input.keyPressed(keys::w);
        rose = rose || space;
        flew = flew || forward;
        EXPECT_FALSE(space && forward) << "no flying up into the sky at " << frame;
        const glm::dvec2 motion = input.cursorPos();
        view.yaw += static_cast<float>(motion.x / 6.0); // 1/6 degree per mouse unit
        view.pitch -= static_cast<float>(motion.y / 6.0);
        input.setCursorPos(0.0, 0.0);
    }
    EXPECT_EQ(f5Reads, 1);
    EXPECT_TRUE(rose);
    EXPECT_TRUE(flew);
    // From the start, the hover spot lies towards -z and +x.
    EXPECT_LT(view.yaw, -45.0f);
    EXPECT_GT(view.yaw, -90.0f);
}

TEST(TimedemoScript, TheHoverThrowsAndShootsOnASchedule) {
    const TimedemoScript script;
    ScriptedInput input;
    input.setStickyMouseButtons(true);
    const PlayerView view;
    int throws = 0;
    int shots = 0;
    const int hoverFrames = 600;
    const int start = firstPlayFrame + 1000; // well into the hover
    for (int frame = start; frame < start + hoverFrames; ++frame) {
        script.steer(frame, &view, input);
        throws += input.mouseButtonPressed(mouseButtons::middle) ? 1 : 0;
        shots += input.mouseButtonPressed(mouseButtons::left) ? 1 : 0;
    }
    EXPECT_EQ(throws, hoverFrames / 30);
    EXPECT_EQ(shots, hoverFrames / 20);
}

TEST(TimedemoScript, SteeringDependsOnlyOnFrameAndView) {
    const TimedemoScript script;
    PlayerView view;
    view.position = {10.0f, 9.0f, -20.0f};
    view.yaw = 123.0f;
    view.pitch = -12.0f;
    for (const int frame : {firstPlayFrame + 150, firstPlayFrame + 2000}) {
        ScriptedInput first;
        ScriptedInput second;
        script.steer(frame, &view, first);
        script.steer(frame, &view, second);
        EXPECT_EQ(first.cursorPos(), second.cursorPos());
        EXPECT_TRUE(std::isfinite(first.cursorPos().x));
    }
}
