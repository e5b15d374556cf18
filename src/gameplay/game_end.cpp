// The death rule. The death screen follows from `playing` alone, so the HUD only draws it.
#include "gameplay/game_end.hpp"

#include "components/player_components.hpp"

bool playerHasDied(ecs::registry& registry) {
    bool died = false;
    registry.view<Player>().each(
        [&died](const Player& player) { died = died || player.hp <= 0.0f; });
    return died;
}

void endGameOnDeath(ecs::registry& registry, GameFlow& flow) {
    if (flow.playing && playerHasDied(registry)) {
        flow.playing = false;
    }
}
