// The three emplacing helpers every factory builds its entities with.
#pragma once

#include "components/all.hpp"
#include "ecs/ecs.hpp"

class Model;
struct Shader;

// A Drawable with the defaults: no environment mapping, animated, time 0.
Drawable& emplaceDrawable(ecs::registry& registry, ecs::entity entity, Model* model,
                          const Shader* shader);

Transform& emplaceTransform(ecs::registry& registry, ecs::entity entity, const glm::vec3& position,
                            const glm::quat& rotation, const glm::vec3& scale);

BoxCollider& emplaceBoxCollider(ecs::registry& registry, ecs::entity entity, const glm::vec3& size);
