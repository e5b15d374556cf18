// Actions read through the table from recorded pad states and scripted keys: the only way a pad
// reaches the game on machines without input devices.
#include "player/action_reader.hpp"

#include "input/key_codes.hpp"
#include "input/scripted_input.hpp"

#include <gtest/gtest.h>

namespace {

// Builds a connected pad on which only the listed axes and buttons differ from a default
// GamepadState. The indices go through at(), so one out of range throws instead of writing past
// the state.
GamepadState pad(std::initializer_list<std::pair<int, float>> axes,
                 std::initializer_list<int> buttons = {}) {
    GamepadState state;
    state.connected = true;
    for (const auto& [axis, value] : axes) {
        state.axes.at(static_cast<std::size_t>(axis)) = value;
    }
    for (const int button : buttons) {
        state.buttons.at(static_cast<std::size_t>(button)) = true;
    }
    return state;
}

class ActionReaderTest : public ::testing::Test {
  protected:
    ScriptedInput input;
    ControlSettings controls; // default bindings, dead zone 0.15
    // Each reader in these tests is short-lived, so whatever tells a new pull from one still held
    // has to outlast it, in the objects the fixture keeps for the whole test.
    ControlMemory memory;
};

TEST_F(ActionReaderTest, StickTravelPastTheDeadZoneIsTheAmount) {
    struct Case {
        float leftY;
        float forward;
        float back;
    };
    // Travel is rescaled from the edge of the dead zone: (0.575 - 0.15) / (1 - 0.15) = 0.5, and
    // exactly 0.15 still gives nothing. Negative leftY is forward.
    const Case cases[] = {
        {0.0f, 0, 0}, {-0.15f, 0, 0}, {-0.575f, 0.5f, 0}, {-1.0f, 1, 0}, {0.575f, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftY);
        input.setGamepad(pad({{padAxes::leftY, c.leftY}}));
        ActionReader actions(input, controls, memory);
        EXPECT_FLOAT_EQ(actions.amount(Action::forward), c.forward);
        EXPECT_FLOAT_EQ(actions.amount(Action::back), c.back);
    }
    // A key is all the way, whatever the stick does.
    input.press(keys::w);
    // The stick still stands at 0.575 from the last case, half way back, so the full forward
    // amount can come only from the key.
    ActionReader actions(input, controls, memory);
    EXPECT_FLOAT_EQ(actions.amount(Action::forward), 1.0f);
}

TEST_F(ActionReaderTest, APadPressCompletesWhenItBeginsAndOnlyThen) {
    const GamepadState rest = pad({});
    const GamepadState pulled = pad({{padAxes::leftTrigger, 1.0f}}, {padButtons::back});
    // The second pulled frame is a hold and the second rest a release, neither of which completes
    // anything; the last pull counts again because a rest came before it.
    const GamepadState frames[] = {rest, pulled, pulled, rest, pulled};
    std::vector<bool> throws;
    std::vector<bool> flights;
    for (const GamepadState& state : frames) {
        input.setGamepad(state);
        ActionReader actions(input, controls, memory);
        throws.push_back(actions.completed(Action::throwBook));
        flights.push_back(actions.completed(Action::flyMode));
        EXPECT_EQ(actions.held(Action::throwBook), state == pulled);
    }
    EXPECT_EQ(throws, (std::vector<bool>{false, true, false, false, true}));
    // A trigger, which is an axis, and a plain button must complete on the same frames.
    EXPECT_EQ(flights, throws);
}

TEST_F(ActionReaderTest, ARecordedPadDrivesAReboundAction) {
    bindInput(controls.bindings, Action::shoot, 0, padButtonBinding(padButtons::rightBumper));
    input.setGamepad(pad({}, {padButtons::rightBumper}));
    ActionReader actions(input, controls, memory);
    EXPECT_TRUE(actions.held(Action::shoot));
    EXPECT_FALSE(actions.held(Action::jump));
}

} // namespace
