// Moving an entity somewhere else at once, body and all, as if it had just been made there.
#pragma once

#include <glm/vec3.hpp>

struct RigidBody;
struct Transform;

// Puts the entity's position at `position`, keeping its rotation. A body it already has goes
// there too, at rest and awake; one not made yet will be made there.
void placeBody(RigidBody& rigidBody, Transform& transform, const glm::vec3& position);
