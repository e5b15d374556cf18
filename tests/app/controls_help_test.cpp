// The start screen's line of controls follows the bindings.
#include "app/controls_help.hpp"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

TEST(ControlsHelp, DefaultsHaveTheirShortLineAndAChangeNamesThePlayersKeys) {
    // With the untouched default bindings the line uses short forms such as WASD, LMB and Esc, so
    // this text must match exactly, double spaces included.
    EXPECT_EQ(controlsHelp(defaultBindings()),
              "WASD move  Shift run  Space jump  LMB shoot  MMB throw  F5 fly  P pause  Esc quit");
    BindingTable bindings = defaultBindings();
    bindInput(bindings, Action::forward, 0, keyBinding(GLFW_KEY_K));
    bindInput(bindings, Action::shoot, 0, mouseBinding(GLFW_MOUSE_BUTTON_RIGHT));
    // Rebinding two actions changes the naming of the whole line: move lists its four keys with
    // slashes, K/A/S/D, and even untouched bindings take longer names, such as Left Shift for run
    // and Escape for quit.
    EXPECT_EQ(controlsHelp(bindings),
              "K/A/S/D move  Left Shift run  Space jump  Mouse right shoot  "
              "Mouse middle throw  F5 fly  P pause  Escape quit");
}

TEST(ControlsHelp, ThePauseLineNamesTheKeysThatLeaveThePause) {
    EXPECT_EQ(pauseHelp(defaultBindings()), "Press P to resume, Escape for the menu");
    BindingTable bindings = defaultBindings();
    bindInput(bindings, Action::pause, 0, keyBinding(GLFW_KEY_O));
    EXPECT_EQ(pauseHelp(bindings), "Press O to resume, Escape for the menu");
}

} // namespace
