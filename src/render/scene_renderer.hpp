// One frame of drawing: camera, every drawable, the sky, the HUD when shown, the frame-rate
// counter, then swap and clear for the next frame.
#pragma once

#include "ecs/entt.hpp"

struct Renderer;

// The world part of a frame into the back buffer: camera, every drawable, then the sky.
// Also advances the animation clock of every drawable that animates by itself.
void drawScene(Renderer& renderer, entt::registry& registry, float dt);

// The drawing of a frame: the scene, the HUD when shown, the frame-rate counter.
void drawFrame(Renderer& renderer, entt::registry& registry, float dt);

// Shows the drawn frame and clears the buffers for the next one. With a software rasteriser
// most of the frame's cost is paid here, when the queued drawing is carried out.
void presentFrame(Renderer& renderer);

// The whole frame: drawFrame, then presentFrame.
void renderFrame(Renderer& renderer, entt::registry& registry, float dt);
