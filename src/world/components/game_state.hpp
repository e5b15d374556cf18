// The game's counters; exactly one entity carries them. And the best result of all games.
#pragma once

struct GameState {
    int wave = 0;
    int nextWaveKills = 0;
    int kills = 0;
    float spawnTimer = 0.0f;
    int enemiesToSpawn = 0;
    bool spectator = false;
    float itemTimer = 1000.0f;
};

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
