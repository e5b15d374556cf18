// The game-update step of a playing frame in one call, so the frame reads as its list of steps.
#pragma once

#include "ecs/ecs.hpp"
#include "input/input.hpp"
#include "player/action_reader.hpp"
#include "settings/player_settings.hpp"

struct Assets;
struct SoundSlot;
class EnemyAiSystem;
class Random;

// What the game update needs besides the registry and the clock; all owned by the game loop.
struct GameContext {
    Input& input;
    SoundSlot& soundSlot;
    const Assets* assets;
    EnemyAiSystem& enemyAi;
    Random& random;             // the game's one engine: spawns, items, deaths
    ControlSettings controls{}; // the bindings, how the mouse and the pad turn the view
    ControlMemory controlMemory{};
    Difficulty difficulty = Difficulty::normal; // of the next game to start
    InputTape* tape = nullptr; // a recorded game's answers; none: the live inputs alone
};

// In this order: player input, crossbow and grenades, crossbow sway, the hit and hurt marks,
// what fell off the level, stuck enemies, enemies and waves, the item countdown with the player's
// timed effects, the item spin. dt is the previous frame's duration, t the time taken at the end of
// the previous frame.
void updateGame(GameContext& context, ecs::registry& registry, bool& spectatorMode, float dt,
                float t);
