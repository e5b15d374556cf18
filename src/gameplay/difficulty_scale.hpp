// What each difficulty changes: how fast the enemies run, how much their touch hurts and how
// often a new batch of them comes. Normal is the reference game: every factor is exactly 1, so
// multiplying by it changes no bit of any value.
#pragma once

#include "settings/difficulty.hpp"

struct DifficultyScale {
    float enemySpeed = 1.0f;    // times each enemy's top speed
    float contactDamage = 1.0f; // times the hit points an enemy's touch takes
    float spawnRate = 1.0f;     // times the batches a second; the interval is divided by it
};

DifficultyScale difficultyScale(Difficulty difficulty);
