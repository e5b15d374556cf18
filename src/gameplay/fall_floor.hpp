// Nothing falls for ever: enemies, books and items that have left the level below the floor
// leave the game. An enemy down there was thrown off the edge (a book's burst, or the crowd
// chasing a flying player); it counts as a kill, so the wave it belongs to can still end.
#pragma once

#include "ecs/ecs.hpp"
#include "player/syringe_expiry.hpp"

inline constexpr float fallFloor = syringeFloor; // the floor the syringes already have

// Once per playing frame: destroys every enemy, book and item whose position is below fallFloor.
// A fallen item frees its spawn point for the next one.
void removeFallenThings(ecs::registry& registry);
