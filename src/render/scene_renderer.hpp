// One frame of drawing: camera, every drawable, the sky, the HUD when shown, the frame-rate
// counter, then swap and clear for the next frame.
#pragma once

#include "ecs/entt.hpp"

struct Renderer;

// The world part of a frame into the back buffer: camera, every drawable, then the sky.
// Also advances the animation clock of every drawable that animates by itself.
void drawScene(Renderer& renderer, entt::registry& registry, float dt);

// The whole frame: the scene, the HUD when shown, the frame-rate counter, swap, clear.
// Also advances the animation clock of every drawable that animates by itself.
void renderFrame(Renderer& renderer, entt::registry& registry, float dt);
