// The pad on the menus and on the Controls page, from recorded pad states.
#include "app/pad_menu.hpp"
#include "app/pad_rest_gate.hpp"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

GamepadState with(std::initializer_list<int> buttons, float leftY = 0.0f) {
    GamepadState pad;
    pad.connected = true;
    for (const int button : buttons) {
        pad.buttons.at(static_cast<std::size_t>(button)) = true;
    }
    pad.axes[padAxes::leftY] = leftY;
    return pad;
}

using Keys = std::vector<std::pair<int, bool>>;

TEST(PadMenu, ThePadStandsForTheMenuKeys) {
    const GamepadState rest = with({});
    EXPECT_EQ(padMenuKeys(rest, rest), Keys{});
    EXPECT_EQ(padMenuKeys(rest, with({padButtons::dpadDown})), (Keys{{GLFW_KEY_DOWN, true}}));
    EXPECT_EQ(padMenuKeys(with({padButtons::dpadDown}), rest), (Keys{{GLFW_KEY_DOWN, false}}));
    EXPECT_EQ(padMenuKeys(rest, with({}, -0.9f)), (Keys{{GLFW_KEY_UP, true}}));
    EXPECT_EQ(padMenuKeys(rest, with({}, -0.3f)), Keys{}) << "a stick that drifts moves nothing";
    EXPECT_EQ(padMenuKeys(rest, with({padButtons::a})), (Keys{{GLFW_KEY_ENTER, true}}));
    EXPECT_EQ(padMenuKeys(with({padButtons::b}), rest), (Keys{{GLFW_KEY_ESCAPE, false}}));
    EXPECT_EQ(padMenuKeys(with({padButtons::a}), with({padButtons::a})), Keys{}) << "held";
}

// On the start and death screens' own menu Escape quits; the pad's B and Start only go back, so
// there they stand for nothing, while the other menu keys still work.
TEST(PadMenu, BAndStartNeverQuit) {
    const GamepadState rest = with({});
    for (const int button : {padButtons::b, padButtons::start}) {
        EXPECT_EQ(padMenuKeys(rest, with({button})), (Keys{{GLFW_KEY_ESCAPE, true}}));
        EXPECT_EQ(padMenuKeys(rest, with({button}), false), Keys{});
        EXPECT_EQ(padMenuKeys(with({button}), rest, false), Keys{});
    }
    EXPECT_EQ(padMenuKeys(rest, with({padButtons::a}), false), (Keys{{GLFW_KEY_ENTER, true}}));
}

TEST(PadMenu, ACaptureTakesTheFirstPadInputThatBegins) {
    const GamepadState rest = with({});
    EXPECT_EQ(padInputBegun(rest, rest), std::nullopt);
    EXPECT_EQ(padInputBegun(rest, with({padButtons::y})), padButtonBinding(padButtons::y));
    EXPECT_EQ(padInputBegun(with({padButtons::y}), with({padButtons::y})), std::nullopt);
    EXPECT_EQ(padInputBegun(rest, with({}, 0.8f)), padAxisBinding(padAxes::leftY, 1));
    GamepadState trigger = rest;
    trigger.axes[padAxes::rightTrigger] = 0.6f;
    EXPECT_EQ(padInputBegun(rest, trigger), padAxisBinding(padAxes::rightTrigger, 1));
}

// The A that chose Play is still down as the game begins: play must not see it until let go.
TEST(PadMenu, AHeldPadReadsAtRestUntilEveryInputIsLetGo) {
    PadRestGate gate;
    const GamepadState a = with({padButtons::a});
    EXPECT_EQ(gate.pass(a), a) << "nothing held yet";
    gate.hold();
    const GamepadState seen = gate.pass(a);
    EXPECT_TRUE(seen.connected);
    EXPECT_EQ(padInputBegun(GamepadState{}, seen), std::nullopt);
    EXPECT_EQ(gate.pass(with({padButtons::a}, 0.9f)), with({})) << "still down, the stick too";
    EXPECT_EQ(gate.pass(with({}, 0.3f)), with({}, 0.3f)) << "a drifting stick counts as rest";
    EXPECT_FALSE(gate.holding());
    EXPECT_EQ(gate.pass(a), a) << "the next press is the player's";
}

} // namespace
