// Where a shot goes: the point under the cross-hair, found by a ray from the eye along the view.
// The syringe leaves the crossbow beside and below the eye, so it must fly towards that point
// rather than parallel to the view to land where the player aims.
#pragma once

#include "ecs/ecs.hpp"

#include <glm/vec3.hpp>

class btDiscreteDynamicsWorld;

inline constexpr float aimReach = 1000.0f; // units along the view

// The first point the ray from eye along front (unit length) meets within aimReach, seen through
// a syringe's collision filter and passing through syringes and grenades; eye + aimReach · front
// when it meets nothing or there is no world.
glm::vec3 aimPoint(const ecs::registry& registry, const btDiscreteDynamicsWorld* world,
                   const glm::vec3& eye, const glm::vec3& front);
