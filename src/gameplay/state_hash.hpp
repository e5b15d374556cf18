// The game's whole simulated state as one number: every entity's components and every body of
// the physics world, hashed over their exact bits. Two runs that agree here played the same
// game, so a recorded game played back proves with it that it played what was recorded, and the
// tests pin with it the game a build plays.
#pragma once

#include "ecs/ecs.hpp"

#include <cstdint>

class btCollisionWorld;

// FNV-1a over each component of the game's types, entity by entity in the storage's order, then
// over each body of the world: its transform, velocities and activation state. Pointers (models,
// bodies) are left out, as they differ from run to run.
std::uint64_t gameStateHash(ecs::registry& registry, const btCollisionWorld& world);
