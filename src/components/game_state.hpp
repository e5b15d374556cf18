// The game's counters; exactly one entity carries them.
#pragma once

#include "settings/difficulty.hpp"

struct GameState {
    int wave = 0;
    int nextWaveKills = 0;
    int kills = 0;
    float spawnTimer = 0.0f;
    int enemiesToSpawn = 0;
    bool spectator = false;
    bool flew = false; // spectator mode was on at some time in this game: it is no record
    float itemTimer = 1000.0f;
    Difficulty difficulty = Difficulty::normal; // chosen before the game began; it keeps it
    int shots = 0;                              // syringes fired
    int hits = 0;                               // syringes that struck an enemy
    float playSeconds = 0.0f;                   // the game's time in play, pauses left out
};
