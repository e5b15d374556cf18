// quarantor --timedemo: a fixed game without a person, drawn as fast as the machine can, that
// prints one line of frame statistics and the game's outcome.
#pragma once

#include <cstdint>

struct PlayerSettings;
struct TimedemoOptions;

// Plays the built-in script to its end, with the random engine started from seed, in the window
// and with the brightness of shipped (the shipped settings), and prints the "timedemo ..." line
// on standard output. Returns the process's exit code: 0, or 1 when a requested frame could not
// be saved.
int runTimedemo(const TimedemoOptions& options, std::uint32_t seed, const PlayerSettings& shipped);
