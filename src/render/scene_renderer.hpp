// One frame of drawing: camera, every drawable, the sky, the HUD when shown, the frame-rate
// counter, then swap and clear for the next frame.
#pragma once

#include "components/display_switches.hpp"
#include "components/game_flow.hpp"
#include "ecs/ecs.hpp"

struct Renderer;

// Whether closed meshes are drawn without their back faces: not in wireframe (F1), where every
// edge stays visible, nor while F2 culls every back face already.
bool cullClosedMeshes(const DisplaySwitches& display);

// The world part of a frame into the back buffer: camera, every drawable, then the sky, as the
// switches say (normal mapping, and culling or wireframe for closed meshes). Also advances the
// animation clock of every drawable that animates by itself.
void drawScene(Renderer& renderer, ecs::registry& registry, const DisplaySwitches& display,
               float dt);

// The drawing of a frame: the scene (at the renderer's render scale, scaled up to the window),
// then at the window's resolution the HUD for the game's flow when shown and the frame-rate
// counter.
void drawFrame(Renderer& renderer, ecs::registry& registry, const GameFlow& flow,
               const DisplaySwitches& display, float dt);

// Shows the drawn frame and clears the buffers for the next one. With a software rasteriser
// most of the frame's cost is paid here, when the queued drawing is carried out.
void presentFrame(Renderer& renderer);

// Waits until every drawing command given so far has been carried out.
void finishDrawing();

// The whole frame: drawFrame, then presentFrame.
void renderFrame(Renderer& renderer, ecs::registry& registry, const GameFlow& flow,
                 const DisplaySwitches& display, float dt);
