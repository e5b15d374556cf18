// What makes two builds play the same recorded inputs to the same end: the game's own program
// and the level's files it reads (models, whose shapes the physics uses, and the enemies'
// navigation mesh). A recording made by a build with another fingerprint cannot be verified here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

// The level files, relative to the data directory.
std::span<const char* const> rulesFiles();

// FNV-1a over the version, then each file's bytes in turn (a missing file counts as empty);
// program is the running game's own file.
std::uint64_t rulesFingerprint(const std::filesystem::path& program);

// The same for this process (/proc/self/exe).
std::uint64_t rulesFingerprint();
