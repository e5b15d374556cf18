// Syringes that miss leave the world. One that meets nothing would otherwise fall for ever, and
// a player holding the trigger at the sky piles up hundreds of falling bodies that slow every
// physics step down.
#pragma once

#include "ecs/ecs.hpp"

inline constexpr float syringeFloor = -50.0f; // far below anything of the level

// In every frame, playing or not, since the physics moves syringes in every frame: counts each
// syringe's time down by dt and destroys those whose time is below 0 or that have fallen below
// syringeFloor. Their bodies leave with the next physics update.
void expireSyringes(ecs::registry& registry, float dt);
