#include "gameplay/new_game.hpp"

#include "gameplay/game_update.hpp"
#include "physics/physics_system.hpp"
#include "player/stale_input.hpp"
#include "world/level.hpp"

void startNewGame(GameContext& context, ecs::registry& registry, PhysicsSystem& physics) {
    dropStaleInput(context.input);
    resetGame(context.assets, registry);
    physics.update(registry, 0.0f);
}
