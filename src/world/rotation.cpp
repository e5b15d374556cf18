// Rotation helpers; thin wrappers over GLM so every caller shares its edge-case behaviour.
#define GLM_ENABLE_EXPERIMENTAL
#include "world/rotation.hpp"

#include <glm/gtx/quaternion.hpp>

glm::quat quatFromEuler(const glm::vec3& radians) {
    return glm::quat(radians);
}

glm::quat shortestArc(const glm::vec3& from, const glm::vec3& to) {
    return glm::rotation(from, to);
}
