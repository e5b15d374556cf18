// Turning a sticky mode off releases whatever it has latched (GLFW's rule); the player input and
// the crossbow turn both modes on again in the game's first frame.
#include "player/stale_input.hpp"

void dropStaleInput(Input& input) {
    input.setStickyKeys(false);
    input.setStickyMouseButtons(false);
    input.setCursorPos(0.0, 0.0);
}
