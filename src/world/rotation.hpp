// Angle and rotation helpers shared by the factories, the level and the gameplay code.
#pragma once

#include "components/player_components.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

inline float toRadians(float degrees) {
    return degrees * radiansPerDegree;
}

// Quaternion of the Euler angles (x, y, z) in radians, as GLM builds it.
glm::quat quatFromEuler(const glm::vec3& radians);

// The shortest rotation turning unit vector from onto unit vector to. Opposite vectors turn
// half way round an axis perpendicular to from (GLM's choice of axis).
glm::quat shortestArc(const glm::vec3& from, const glm::vec3& to);
