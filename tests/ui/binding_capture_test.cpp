// What a capture on the Controls page does to the table and what the page then says.
#include "ui/binding_capture.hpp"

#include "input/gamepad_state.hpp"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One row of the table: the action and slot being rebound, the input that arrives, and the
// expected outcome. A row whose binding changes without clearing the slot must carry an input,
// because the test then reads it out of the optional.
struct CaptureCase {
    const char* name;
    Action action;
    std::size_t slot;
    std::optional<InputBinding> caught; // nothing: Escape cancelled
    bool changed;
    const char* message;
    bool clears = false; // the slot ends empty rather than holding what was caught
};

class BindingCaptureTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(BindingCaptureTest, FinishingACaptureBindsAndSaysWhatHappened) {
    const CaptureCase& c = GetParam();
    BindingTable table = defaultBindings();
    BindingCapture capture;
    startCapture(capture, c.action, c.slot);
    EXPECT_TRUE(capturing(capture));
    EXPECT_FALSE(finishCapture(capture, table)) << "nothing came yet";
    // Setting these fields by hand stands in for the input arriving. Exactly one of them is set in
    // each row, and either must be enough to end the capturing state.
    capture.caught = c.caught;
    capture.cancelled = !c.caught;
    EXPECT_FALSE(capturing(capture));

    EXPECT_EQ(finishCapture(capture, table), c.changed);
    EXPECT_EQ(capture.message, c.message);
    EXPECT_FALSE(capture.action.has_value());
    // The whole table is compared with the defaults, so a refused or cancelled capture may not
    // disturb any other action either.
    EXPECT_EQ(table != defaultBindings(), c.changed);
    if (c.changed) {
        EXPECT_EQ(table.of(c.action).at(c.slot), c.clears ? InputBinding{} : *c.caught);
    }
}

// Two rows rely on the default bindings, with S on Back and the left trigger on Throw. The
// backspace row needs a slot that is filled by default, since clearing an empty one would leave
// the table equal to the defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindingCaptureTest,
    ::testing::Values(
        CaptureCase{"free key", Action::forward, 0, keyBinding(GLFW_KEY_I), true, "Forward: I"},
        CaptureCase{"taken key", Action::forward, 0, keyBinding(GLFW_KEY_S), true,
                    "S moved from Back to Forward"},
        CaptureCase{"mouse button", Action::jump, 1, mouseBinding(GLFW_MOUSE_BUTTON_RIGHT), true,
                    "Jump: Mouse right"},
        CaptureCase{"pad axis", Action::shoot, 0, padAxisBinding(padAxes::leftTrigger, 1), true,
                    "Left trigger moved from Throw to Shoot"},
        CaptureCase{"fixed key", Action::forward, 0, keyBinding(GLFW_KEY_F5), false,
                    "F5 is fixed and cannot be bound"},
        CaptureCase{"escape", Action::forward, 0, std::nullopt, false, "Nothing changed"},
        CaptureCase{"backspace", Action::forward, 1, keyBinding(GLFW_KEY_BACKSPACE), true,
                    "Forward: slot cleared", true}),
    [](const auto& test) {
        // GoogleTest allows only letters, digits and underscores in a parameterised test name, so
        // "free key" becomes "free_key".
        std::string name = test.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
