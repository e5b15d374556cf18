// What a recorded frame takes from outside the player's inputs, packed into its events byte:
// whether the game restarted at its start (Enter, or the menu's Play and Restart), whether a game
// was on and paused when the world moved (P, Escape, a lost focus), and the difficulty a restart
// took. Playing a recording sets these instead of the window and the menus.
#pragma once

#include "settings/difficulty.hpp"

#include <cstdint>
#include <optional>

struct FrameEvents {
    bool restarted = false;
    bool playing = false;
    bool paused = false;
    Difficulty difficulty = Difficulty::normal;

    bool operator==(const FrameEvents&) const = default;
};

std::uint8_t packFrameEvents(const FrameEvents& events);
// Nothing for a byte no game writes (an unknown bit or difficulty).
std::optional<FrameEvents> unpackFrameEvents(std::uint8_t bits);
