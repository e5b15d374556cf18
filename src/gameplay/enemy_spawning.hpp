// New enemies at the level's enemy spawn points.
#pragma once

#include "ecs/entt.hpp"

struct Assets;

inline constexpr float spawnJitter = 3.0f; // largest offset added to a point's x and z

// count enemies at random enemy spawn points, each drawing four rand() values: the point, the z
// jitter, the x jitter and (in createEnemy) the model. Nothing without spawn points.
void spawnEnemies(entt::registry& registry, const Assets* assets, int count);
