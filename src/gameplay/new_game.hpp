// Starting a new game in a running world, shared by the game loop's restart step and the tests
// that replay it.
#pragma once

#include "ecs/ecs.hpp"

struct GameContext;
class PhysicsSystem;

// Sweeps away the last game's entities, makes a fresh game state and player with their bodies,
// and drops input latched before the start, so nothing pressed earlier acts in the new game.
void startNewGame(GameContext& context, ecs::registry& registry, PhysicsSystem& physics);
