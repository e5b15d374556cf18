// Emplacing helpers shared by the factories and the level set-up.
#include "world/emplace.hpp"

Drawable& emplaceDrawable(entt::registry& registry, entt::entity entity, Model* model,
                          const Shader* shader) {
    // Tests build entities without a loaded catalogue; a missing shader draws with program 0.
    return registry.emplace<Drawable>(entity, model, shader != nullptr ? *shader : Shader{}, false,
                                      true, 0.0f);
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
