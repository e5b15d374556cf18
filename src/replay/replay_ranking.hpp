// Which recorded games are the best of a difficulty, and which the folder keeps: the most recent
// ones and every one that is among the best of its difficulty.
#pragma once

#include "replay/replay_entry.hpp"
#include "settings/difficulty.hpp"

#include <cstddef>
#include <filesystem>
#include <vector>

inline constexpr std::size_t rankedGamesPerDifficulty = 10;
inline constexpr std::size_t keptRecentGames = 20;

// True when a ranks above b: the later wave, then more kills, then the higher accuracy, then the
// shorter game time, then the earlier start; two games alike in all that go by their file names,
// so every listing ranks the same way.
bool ranksAbove(const ReplayEntry& a, const ReplayEntry& b);

// The best games of the difficulty, best first, at most rankedGamesPerDifficulty; games in which
// fly mode was used are never ranked.
std::vector<ReplayEntry> topTen(const std::vector<ReplayEntry>& entries, Difficulty difficulty);

// The games of the difficulty in which fly mode was used, listed apart: most recent first.
std::vector<ReplayEntry> flownGames(const std::vector<ReplayEntry>& entries, Difficulty difficulty);

// Every file neither among the keptRecentGames most recent games (by start time) nor in any
// difficulty's topTen, in name order.
std::vector<std::filesystem::path> filesToRemove(const std::vector<ReplayEntry>& entries);
