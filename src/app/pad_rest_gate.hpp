// The pad as its readers may see it: after a press that was already taken (the A that chose Play,
// the Start that opened a menu, the button a capture bound), the pad reads at rest until every
// input is let go, so that the same press does not also jump, close the menu or choose on a page.
#pragma once

#include "input/gamepad_state.hpp"

class PadRestGate {
  public:
    // From now until the pad rests, pass() gives a pad with nothing pressed.
    void hold() { holding_ = true; }
    GamepadState pass(const GamepadState& pad);
    bool holding() const { return holding_; }

  private:
    bool holding_ = false;
};
