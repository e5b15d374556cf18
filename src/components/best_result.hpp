// The best result of all games played, shown on the death screen and kept between runs.
#pragma once

#include "settings/difficulty.hpp"

#include <array>
#include <optional>

// How far one game got.
struct GameResult {
    int wave = 0;
    int kills = 0;
};

// The best result of every game played at each difficulty, this run and earlier ones. Once one
// is known, one entity without a Transform carries them, so restarts leave it alone; the death
// screen shows the one of the game's difficulty.
struct BestResult {
    std::array<std::optional<GameResult>, allDifficulties.size()> byDifficulty{};

    std::optional<GameResult>& of(Difficulty difficulty) {
        return byDifficulty.at(difficultyIndex(difficulty));
    }
    const std::optional<GameResult>& of(Difficulty difficulty) const {
        return byDifficulty.at(difficultyIndex(difficulty));
    }
};
