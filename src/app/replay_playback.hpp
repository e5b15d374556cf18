// A recorded game played again through the game's own frame: verified as fast as frames can be
// drawn, or watched at the pace it was played.
#pragma once

#include "settings/player_settings.hpp"

#include <filesystem>
#include <ostream>

// Plays the file back and prints one line: 0 when the game ends as the file claims (wave, kills,
// shots, hits, time in play, fly mode and the state hash), 1 when it does not, 2 when the file
// cannot be read or comes from another build. shipped: the shipped settings, whose window the
// playback draws in.
int verifyReplay(const std::filesystem::path& file, const PlayerSettings& shipped,
                 std::ostream& out);

// Plays the file back at the pace it was recorded, from the player's eyes: P pauses, 1, 2 and 4
// set the speed, Escape or closing the window stops. The exit code and line are verify's.
int watchReplay(const std::filesystem::path& file, const PlayerSettings& shipped,
                std::ostream& out);
