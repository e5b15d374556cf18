// The HUD pass of a frame: hands the registry to the text renderer's HUD.
#include "render/hud_step.hpp"

#include "components/feedback.hpp"
#include "components/game_state.hpp"
#include "render/edge_glow_renderer.hpp"
#include "render/renderer.hpp"
#include "render/text_renderer.hpp"

void drawHudStep(Renderer& renderer, ecs::registry& registry, const GameFlow& flow,
                 const DisplaySwitches& display) {
    if (!display.showHud || renderer.textRenderer == nullptr) {
        return;
    }
    // Under the HUD's text, which must stay readable through it; never with the effects off.
    const ecs::entity game = registry.view<GameState, Feedback>().front();
    if (flow.playing && renderer.gameplay.screenEffects && renderer.edgeGlow != nullptr &&
        game != ecs::null) {
        const Viewport& viewport = renderer.viewport;
        renderer.edgeGlow->draw(
            glowBands(registry.get<Feedback>(game), viewport.width, viewport.height),
            viewport.width, viewport.height);
    }
    renderer.textRenderer->drawHud(registry, flow, display.showFps, renderer.fpsCounter.fps,
                                   renderer.gameplay.hitMarker);
}
