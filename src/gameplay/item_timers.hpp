// The per-frame item steps of play: the item countdown, the player's timed effects (shield and
// mask) and the spin of lying items.
#pragma once

#include "ecs/ecs.hpp"

struct Assets;
class Random;
struct Transform;

inline constexpr float itemTimerIdle = 1000.0f; // far enough away that the next wave comes first
inline constexpr float itemSpinRate = 2.0f;     // radians per second about +y

// For the GameState: spawns an item once its timer is below 0 (then waits itemTimerIdle), counts
// the timer down, and runs the player's timed effects.
void updateItemCountdown(const Assets* assets, ecs::registry& registry, float dt, Random& random);

// Shield models go in the first frame that finds shieldTime below 0; both timers count down
// without a lower bound.
void updateTimedEffects(ecs::registry& registry, float dt);

// One lying item's turn for this frame.
void spinItem(float dt, Transform& transform);
