// Placement of an entity, relative to its parent's frame when it has one. Factories always set
// position, rotation and scale; the defaults are all zeros, as on the game-state entity.
#pragma once

#include "ecs/ecs.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

struct Transform {
    glm::vec3 position{0.0f};
    glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f}; // glm stores x, y, z, w in memory
    glm::vec3 scale{0.0f};
    ecs::entity parent{ecs::null};
};
