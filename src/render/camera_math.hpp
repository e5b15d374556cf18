// The camera maths of a frame: view direction from yaw and pitch, the look-at view and the
// 70-degree projection. Pure functions, so the figures can be checked without a window.
#pragma once

#include "components/player_components.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

struct CameraBasis {
    glm::vec3 front;
    glm::vec3 right;
    glm::vec3 up;
};

// Yaw and pitch in degrees; world up is +y.
CameraBasis cameraBasis(float yawDegrees, float pitchDegrees);

// Right-handed look-at from eye towards eye + front.
glm::mat4 viewMatrix(const glm::vec3& eye, const CameraBasis& basis);

// 70 degrees vertical field of view, near 0.1, far 500, GL clip depth -1..1.
glm::mat4 projectionMatrix(float width, float height);
