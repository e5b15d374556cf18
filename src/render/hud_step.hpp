// The HUD pass of a frame, drawn after the sky when the HUD is shown (F4).
#pragma once

#include "components/display_switches.hpp"
#include "components/game_flow.hpp"
#include "ecs/ecs.hpp"

struct Renderer;

// Draws the in-game HUD or the start/death screen that fits the flow, unless F4 hides the HUD.
void drawHudStep(Renderer& renderer, ecs::registry& registry, const GameFlow& flow,
                 const DisplaySwitches& display);
