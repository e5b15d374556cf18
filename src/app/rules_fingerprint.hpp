// What makes two builds play the same recorded inputs to the same end: the game's own program
// and the level's files it reads (every model, whose shapes the physics uses, and the enemies'
// navigation mesh). A recording made by a build with another fingerprint cannot be verified here.
#pragma once

#include <cstdint>
#include <filesystem>

// FNV-1a over the version, then the program's bytes, then each level file's in turn (a missing
// file counts as empty); program is the running game's own file, the level files are read
// relative to the data directory.
std::uint64_t rulesFingerprint(const std::filesystem::path& program);

// The same for this process (/proc/self/exe).
std::uint64_t rulesFingerprint();
