// The order of the game update is what the systems rely on: the crossbow reads the view the
// player input has just turned, the enemies see this frame's shots only after physics, and
// the item countdown follows the wave start that resets it. What fell off the level goes, and a
// stuck enemy comes back, before the wave counts its kills and steers the enemies.
#include "gameplay/game_update.hpp"

#include "audio/sound_slot.hpp"
#include "components/all.hpp"
#include "gameplay/enemy_ai_system.hpp"
#include "gameplay/enemy_progress.hpp"
#include "gameplay/fall_floor.hpp"
#include "gameplay/item_timers.hpp"
#include "gameplay/player_feedback.hpp"
#include "player/crossbow.hpp"
#include "player/player_movement.hpp"

void updateGame(GameContext& context, ecs::registry& registry, bool& spectatorMode, float dt,
                float t) {
    ActionReader actions(context.input, context.controls, context.controlMemory, context.tape);
    registry.view<GameState>().each([dt](GameState& state) { state.playSeconds += dt; });
    updatePlayerInput(spectatorMode, actions, registry, dt);

    registry.view<Player, Transform, Camera>().each(
        [&](ecs::entity entity, Player& player, Transform& transform, Camera& camera) {
            const RigidBody* body = registry.try_get<RigidBody>(entity);
            updateCrossbow(dt, actions, context.soundSlot, context.assets, registry,
                           body != nullptr ? body->world : nullptr, player, transform, camera);
        });
    registry.view<Crossbow, Transform>().each([t](const Crossbow& crossbow, Transform& transform) {
        swayCrossbow(t, crossbow, transform);
    });

    updateFeedback(registry, dt, context.soundSlot.engine);
    removeFallenThings(registry); // before the wave looks at the kills
    returnStuckEnemies(registry, dt);
    context.enemyAi.update(registry, dt, context.assets, context.random);
    updateItemCountdown(context.assets, registry, dt, context.random);
    registry.view<Item, Transform>().each(
        [dt](const Item&, Transform& transform) { spinItem(dt, transform); });
}
