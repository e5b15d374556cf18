// How a game ends: the player's hit points run out. Checked in every frame of play after the
// physics step, where contact damage lands, whatever the screen shows: hiding the HUD must not
// keep a dead player playing.
#pragma once

#include "components/game_flow.hpp"
#include "ecs/ecs.hpp"

// True when a player exists and its hit points are at 0 or below.
bool playerHasDied(ecs::registry& registry);

// Ends a game in progress (flow.playing turns false) once its player has died. The wave and
// kills stand as they were at that moment: nothing of the game update runs on the death screen.
void endGameOnDeath(ecs::registry& registry, GameFlow& flow);
