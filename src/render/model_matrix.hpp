// World placement of an entity: its own translate-rotate-scale, under its parent's when the
// parent is still alive.
#pragma once

#include "ecs/ecs.hpp"

#include <glm/mat4x4.hpp>

struct Transform;

// A parent that has been destroyed (or never existed) counts as none.
glm::mat4 modelMatrix(const Transform& transform, const ecs::registry& registry);
