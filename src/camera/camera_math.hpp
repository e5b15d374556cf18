// The camera maths of a frame: view direction from yaw and pitch, the look-at view and the
// projection for the player's field of view. Pure functions, so the figures can be checked
// without a window.
#pragma once

#include "components/player_components.hpp"
#include "settings/player_settings.hpp"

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

// The tangent of half the vertical angle for a field of view given as the horizontal degrees
// of a 16:9 window: every window shape keeps that vertical angle, so a wider one sees more at
// the sides and a narrower one less.
float tanHalfVerticalAngle(float fieldOfView);

// Perspective for a window of width x height: near 0.1, far 500, GL clip depth -1..1. The
// default field of view is 70 degrees vertical.
glm::mat4 projectionMatrix(float width, float height, float fieldOfView = defaultFieldOfView);
