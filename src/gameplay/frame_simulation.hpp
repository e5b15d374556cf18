// The part of a frame that moves the world, chosen by the game's phase, so the game loop and the
// tests run the same steps in the same order.
#pragma once

#include "components/game_flow.hpp"
#include "ecs/ecs.hpp"
#include "gameplay/game_update.hpp"

class PhysicsSystem;

// By the phase the flow gives. Playing: the game update, the syringes' expiry, the physics step
// with dt, then the death rule, which may end the game. On the start and death screens: expiry
// and physics only. Paused: nothing moves and no timer runs; only fly mode (F5) is read, so
// spectator mode can still be switched. Returns how far the world's clock moved (dt, or 0 while
// paused), which the drawables' animation clocks follow.
float simulateFrame(GameContext& context, ecs::registry& registry, PhysicsSystem& physics,
                    bool& spectatorMode, GameFlow& flow, float dt, float t);
