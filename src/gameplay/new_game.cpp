#include "gameplay/new_game.hpp"

#include "components/game_state.hpp"
#include "gameplay/game_update.hpp"
#include "physics/physics_system.hpp"
#include "player/stale_input.hpp"
#include "world/level.hpp"

void startNewGame(GameContext& context, ecs::registry& registry, PhysicsSystem& physics) {
    dropStaleInput(context.input);
    resetGame(context.assets, registry);
    // The difficulty is the game's own from its start: one chosen meanwhile waits for the next.
    registry.view<GameState>().each(
        [&context](GameState& state) { state.difficulty = context.difficulty; });
    physics.update(registry, 0.0f);
}
