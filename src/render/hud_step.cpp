// The HUD pass of a frame: hands the registry to the text renderer's HUD.
#include "render/hud_step.hpp"

#include "render/renderer.hpp"
#include "render/text_renderer.hpp"

void drawHudStep(Renderer& renderer, ecs::registry& registry, const GameFlow& flow,
                 const DisplaySwitches& display) {
    if (!display.showHud || renderer.textRenderer == nullptr) {
        return;
    }
    renderer.textRenderer->drawHud(registry, flow, display.showFps, renderer.fpsCounter.fps);
}
