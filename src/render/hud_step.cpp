// The HUD pass of a frame: hands the registry to the text renderer's HUD.
#include "render/hud_step.hpp"

#include "platform/game_flow.hpp"
#include "render/renderer.hpp"
#include "render/text_renderer.hpp"

void drawHudStep(Renderer& renderer, entt::registry& registry) {
    // Checked here as well as by the frame, so the step can be called on its own.
    if (!showHud || renderer.textRenderer == nullptr) {
        return;
    }
    renderer.textRenderer->drawHud(registry);
}
