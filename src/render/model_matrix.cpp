// Model matrix through the parent chain.
#include "render/model_matrix.hpp"

#include "components/transform.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

glm::mat4 modelMatrix(const Transform& transform, const ecs::registry& registry) {
    const glm::mat4 own = glm::translate(glm::mat4(1.0f), transform.position) *
                          glm::mat4_cast(transform.rotation) *
                          glm::scale(glm::mat4(1.0f), transform.scale);
    if (transform.parent == ecs::null || !registry.valid(transform.parent)) {
        return own;
    }
    const auto* parent = registry.try_get<Transform>(transform.parent);
    if (parent == nullptr) {
        return own; // a live parent without placement never occurs; treat it as none
    }
    return modelMatrix(*parent, registry) * own;
}
