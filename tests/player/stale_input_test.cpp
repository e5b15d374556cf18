// What a new game keeps of the input gathered before it started: keys and buttons still held,
// nothing of what was latched or moved while no game ran.
#include "player/stale_input.hpp"

#include "input/key_codes.hpp"
#include "input/scripted_input.hpp"

#include <gtest/gtest.h>

TEST(StaleInputTest, LatchedPressesAndCursorMotionGoHeldKeysAndButtonsStay) {
    ScriptedInput input;
    // As every frame of the last game left them.
    input.setStickyKeys(true);
    input.setStickyMouseButtons(true);

    // On the death screen: a tap of F5, a middle click, the mouse moved; W and the left button
    // are still held when the game starts.
    input.press(keys::f5);
    input.release(keys::f5);
    input.click(mouseButtons::middle);
    input.moveMouse(250.0, -80.0);
    input.press(keys::w);
    input.pressButton(mouseButtons::left);

    dropStaleInput(input);

    EXPECT_FALSE(input.keyPressed(keys::f5));
    EXPECT_FALSE(input.mouseButtonPressed(mouseButtons::middle));
    EXPECT_EQ(input.cursorPos(), glm::dvec2(0.0, 0.0));
    EXPECT_TRUE(input.keyPressed(keys::w));
    EXPECT_TRUE(input.mouseButtonPressed(mouseButtons::left));

    // Once the game turns the sticky modes on again, a short press counts as before.
    input.setStickyMouseButtons(true);
    input.click(mouseButtons::middle);
    EXPECT_TRUE(input.mouseButtonPressed(mouseButtons::middle));
}
