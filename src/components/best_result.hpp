// The best result of all games played, shown on the death screen and kept between runs.
#pragma once

// How far one game got.
struct GameResult {
    int wave = 0;
    int kills = 0;
};

// The best result of every game played, this run and earlier ones. Once one is known, one entity
// without a Transform carries it, so restarts leave it alone; the death screen shows it.
struct BestResult {
    GameResult result;
};
