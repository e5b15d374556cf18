// Placing one random item on a random free item spawn point.
#pragma once

#include "ecs/ecs.hpp"

struct Assets;
class Random;

// Draws twice (the spawn point, then the type) and creates the item, which marks its point
// occupied. With every point occupied it does nothing and draws nothing.
void spawnItem(const Assets* assets, ecs::registry& registry, Random& random);
