// The timedemo's built-in player: 300 frames on the start screen, Enter, then spectator mode,
// a flight to a spot above the middle of the field and a hover there that turns, shoots and
// throws books on a fixed schedule. It only presses keys and moves the mouse, as a person
// would, so the game's rules decide the rest; it steers by where the last frame left the
// player, so the path stays the same whatever the mouse sensitivity.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class ScriptedInput;

// Where the player's eye is and where it looks (degrees), as the previous frame left it.
struct PlayerView {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
    float pitch = 0.0f;
};

class TimedemoScript {
  public:
    static constexpr int startScreenFrames = 300;
    static constexpr int frameLimit = 6 * 60 * 60; // six minutes of game time at 60 frames/s
    static constexpr int lastWave = 5;             // the run ends once this wave has ended
    static constexpr std::uint32_t seed = 1;       // the random engine's start, unless --seed

    // Keys the window's key callback acts on (Enter), released just before the frame runs.
    static std::vector<int> switchKeysReleasedBefore(int frame);

    // Keyboard, buttons and mouse motion for the frame (1 is the first). view: null while there
    // is no player.
    static void steer(int frame, const PlayerView* view, ScriptedInput& input);
};
