// The level: built from constants at start-up, never read from a file. Only the player (with
// its crossbow) and the game state are made again on a restart.
#pragma once

#include "ecs/ecs.hpp"

#include <glm/vec3.hpp>

struct Assets;

// The player's box body, full edge lengths.
inline constexpr glm::vec3 playerSize{0.5f, 2.0f, 0.5f};

// The player with its camera and box body, and the crossbow it holds as a child entity.
ecs::entity createPlayer(const Assets* assets, ecs::registry& registry);

// The level mesh, eleven trees and the platform with its four ramps.
void createWorld(const Assets* assets, ecs::registry& registry);

// The platform around (50, -170): a 15 x 15 top at y = 1 and a ramp up to it from each side.
void createPlatform(const Assets* assets, ecs::registry& registry);

// A static box drawn with the floor model stretched to size; rotation in degrees.
ecs::entity createBox(const Assets* assets, ecs::registry& registry, const glm::vec3& position,
                      const glm::vec3& rotationDegrees, const glm::vec3& size);

// The game-state entity: fresh counters and an all-zero Transform, so the restart sweep
// (which walks Transforms) reaches it.
ecs::entity createGameState(ecs::registry& registry);

// Start-up: player, world, the two ground slabs, then the four enemy and four item spawn points.
void buildLevel(const Assets* assets, ecs::registry& registry);

// Restart: removes the last game's player, crossbow, enemies, syringes, items and game state,
// frees every item spawn point, then makes a new game state and player. The world stays.
void resetGame(const Assets* assets, ecs::registry& registry);
