// Emplacing helpers shared by the factories and the level set-up.
#include "world/emplace.hpp"

// Attaches components with their values listed in member order and returns the stored component,
// so that a caller can still change it, as createPlayer does for the crossbow.
Drawable& emplaceDrawable(ecs::registry& registry, ecs::entity entity, Model* model,
                          const Shader* shader) {
    return registry.emplace<Drawable>(entity, model, shader, false, true, 0.0f);
}

Transform& emplaceTransform(ecs::registry& registry, ecs::entity entity, const glm::vec3& position,
                            const glm::quat& rotation, const glm::vec3& scale) {
    // The last value is the parent: null until the caller sets one.
    return registry.emplace<Transform>(entity, position, rotation, scale, ecs::entity{ecs::null});
}

BoxCollider& emplaceBoxCollider(ecs::registry& registry, ecs::entity entity,
                                const glm::vec3& size) {
    return registry.emplace<BoxCollider>(entity, size);
}
