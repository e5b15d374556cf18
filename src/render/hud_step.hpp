// The HUD pass of a frame, drawn after the sky when the HUD is shown (F4).
#pragma once

#include "ecs/ecs.hpp"
#include "platform/display_switches.hpp"
#include "platform/game_flow.hpp"

struct Renderer;

// Draws the in-game HUD or the start/death screen that fits the flow, unless F4 hides the HUD.
void drawHudStep(Renderer& renderer, ecs::registry& registry, const GameFlow& flow,
                 const DisplaySwitches& display);
