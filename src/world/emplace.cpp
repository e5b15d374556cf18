// Emplacing helpers shared by the factories and the level set-up.
#include "world/emplace.hpp"

Drawable& emplaceDrawable(entt::registry& registry, entt::entity entity, Model* model,
                          const Shader* shader) {
    return registry.emplace<Drawable>(entity, model, shader, false, true, 0.0f);
}

Transform& emplaceTransform(entt::registry& registry, entt::entity entity,
                            const glm::vec3& position, const glm::quat& rotation,
                            const glm::vec3& scale) {
    return registry.emplace<Transform>(entity, position, rotation, scale, entt::entity{entt::null});
}

BoxCollider& emplaceBoxCollider(entt::registry& registry, entt::entity entity,
                                const glm::vec3& size) {
    return registry.emplace<BoxCollider>(entity, size);
}
