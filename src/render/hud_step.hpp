// The HUD pass of a frame, drawn after the sky when the HUD is shown (F4).
#pragma once

#include "ecs/entt.hpp"

struct Renderer;

// Draws the in-game HUD or the start/death screen.
void drawHudStep(Renderer& renderer, entt::registry& registry);
