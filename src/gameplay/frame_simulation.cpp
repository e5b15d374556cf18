// A paused game skips the physics step as well as the game update: contacts are dispatched
// inside that step, so an enemy touching the player costs nothing while the game stands still.
#include "gameplay/frame_simulation.hpp"

#include "gameplay/game_end.hpp"
#include "physics/physics_system.hpp"
#include "player/player_movement.hpp"
#include "player/syringe_expiry.hpp"

float simulateFrame(GameContext& context, ecs::registry& registry, PhysicsSystem& physics,
                    bool& spectatorMode, GameFlow& flow, float dt, float t) {
    const GamePhase phase = gamePhase(flow);
    if (phase == GamePhase::inPause) {
        ActionReader actions(context.input, context.controls, context.controlMemory, context.tape);
        followSpectatorKey(spectatorMode, actions, registry);
        return 0.0f;
    }
    if (phase == GamePhase::inPlay) {
        updateGame(context, registry, spectatorMode, dt, t);
    }
    // Syringes fly and fall in every frame, so they also leave the world in every frame.
    expireSyringes(registry, dt);
    physics.update(registry, dt);   // also on the start and death screens
    endGameOnDeath(registry, flow); // after the physics step, where contact damage lands
    return dt;
}
