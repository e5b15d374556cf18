// The HUD pass of the text renderer: draws the screen that fits the game's state. It only reads
// that state; the game's rules decide when a game ends.
#include "ecs/ecs.hpp"
#include "render/enemy_markers.hpp"
#include "render/hud_layout.hpp"
#include "render/text_renderer.hpp"

void TextRenderer::drawHud(ecs::registry& registry, const GameFlow& flow, bool showFps, float fps,
                           bool hitMarker) {
    auto players = registry.view<Player>();
    auto states = registry.view<GameState>();
    if (players.begin() == players.end() || states.begin() == states.end()) {
        return; // the game always has both; without them there is nothing to show
    }
    // Copies: the values drawn are those of this moment.
    const Player player = registry.get<Player>(*players.begin());
    const GameState state = registry.get<GameState>(*states.begin());

    HudFrame frame{.playing = flow.playing,
                   .showFps = showFps,
                   .fps = fps,
                   .width = viewport_.width,
                   .height = viewport_.height,
                   .baseScale = baseScale,
                   .white = white,
                   .red = red,
                   .green = green,
                   .paused = gamePhase(flow) == GamePhase::inPause,
                   .glyphs = &characters_,
                   .hitMarker = hitMarker};
    frame.enemyDirections = enemyDirections(registry);
    frame.controls = controlsHelp;
    frame.pauseHelp = pauseHelp;
    if (const ecs::entity best = registry.view<BestResult>().front(); best != ecs::null) {
        frame.best = registry.get<BestResult>(best).of(state.difficulty);
    }
    if (const Feedback* feedback = registry.try_get<Feedback>(*states.begin())) {
        frame.feedback = *feedback;
    }
    for (const HudLine& line : layoutHud(player, state, frame)) {
        renderText(line.text, line.x, line.y, line.scale, line.colour);
    }
}
