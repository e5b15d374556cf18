// Whether the level stands between two points: only static bodies (the level mesh, the ground
// and the platform) block the line; people, books and syringes do not.
#pragma once

#include <glm/vec3.hpp>

class btCollisionWorld;

// True when a static body with a collision filter meets the line from `from` to `to`.
bool levelBlocks(const btCollisionWorld& world, const glm::vec3& from, const glm::vec3& to);
