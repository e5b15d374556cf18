// New enemies at the level's enemy spawn points.
#pragma once

#include "ecs/ecs.hpp"

struct Assets;
class Random;

inline constexpr float spawnJitter = 3.0f; // largest offset added to a point's x and z

// count enemies at random enemy spawn points, each drawing four times: the point, the z jitter,
// the x jitter and the look. Nothing, and no draw, without spawn points. Their top speed is
// the enemy's own times speedScale (the difficulty's).
void spawnEnemies(ecs::registry& registry, const Assets* assets, int count, Random& random,
                  float speedScale = 1.0f);
