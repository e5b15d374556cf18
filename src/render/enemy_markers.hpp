// Where the wave's last enemies are: once only a few are left, a marker at the HUD's edge shows
// which way to turn to each of them, so a wave never ends in a search.
#pragma once

#include "ecs/ecs.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

inline constexpr int markedEnemiesLeft = 3; // markers from this many enemies left down

// Which way point lies on the screen seen through view: x right, y up, unit length. A point
// straight ahead lies up, one straight behind down (turn round).
glm::vec2 screenDirection(const glm::mat4& view, const glm::vec3& point);

// The screen direction of every living enemy once the wave needs at most markedEnemiesLeft more
// kills and brings no more enemies; nothing before that, or without a player's camera.
std::vector<glm::vec2> enemyDirections(ecs::registry& registry);
