// A pad at rest: no button down and every stick and trigger inside the distance a menu ignores.
#include "app/pad_rest_gate.hpp"

#include "app/pad_menu.hpp"

GamepadState PadRestGate::pass(const GamepadState& pad) {
    if (holding_ && !padInputBegun(GamepadState{}, pad)) {
        holding_ = false;
    }
    if (!holding_) {
        return pad;
    }
    GamepadState rest;
    rest.connected = pad.connected;
    return rest;
}
