// Camera basis, look-at and perspective, written out so every element is as the game expects.
#include "camera/camera_math.hpp"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

// Builds the camera's matrices from angles, an eye point and a field of view. The basis feeds the
// view matrix, and the tangent of the half angle sets the projection's scale; nothing is kept
// between calls.
constexpr float referenceAspect = 16.0f / 9.0f;
constexpr float nearPlane = 0.1f;
constexpr float farPlane = 500.0f;

} // namespace

CameraBasis cameraBasis(float yawDegrees, float pitchDegrees) {
    const float yaw = yawDegrees * radiansPerDegree;
    const float pitch = pitchDegrees * radiansPerDegree;
    CameraBasis basis;
    // Yaw 0 and pitch 0 give front (1, 0, 0), right (0, 0, 1) and up (0, 1, 0).
    basis.front = {std::cos(yaw) * std::cos(pitch), std::sin(pitch),
                   std::sin(yaw) * std::cos(pitch)};
    // Front must not point straight up or down: the cross product with world up would have no
    // length to normalise.
    basis.right = glm::normalize(glm::cross(basis.front, glm::vec3(0.0f, 1.0f, 0.0f)));
    basis.up = glm::normalize(glm::cross(basis.right, basis.front));
    return basis;
}

glm::mat4 viewMatrix(const glm::vec3& eye, const CameraBasis& basis) {
    const glm::vec3 centre = eye + basis.front;
    const glm::vec3 forward = glm::normalize(centre - eye);
    const glm::vec3 side = glm::normalize(glm::cross(forward, basis.up));
    const glm::vec3 u = glm::cross(side, forward);

    glm::mat4 view(1.0f);
    for (int column = 0; column < 3; ++column) {
        // glm indexes the column first, so side, u and -forward become the rows of the rotation.
        view[column][0] = side[column];
        view[column][1] = u[column];
        view[column][2] = -forward[column];
    }
    view[3][0] = -glm::dot(side, eye);
    view[3][1] = -glm::dot(u, eye);
    view[3][2] = glm::dot(forward, eye);
    return view;
}

float tanHalfVerticalAngle(float fieldOfView) {
    // For 90 degrees, tan 45 is 1, and dividing by 16/9 gives 0.5625.
    return std::tan(0.5f * fieldOfView * radiansPerDegree) / referenceAspect;
}

glm::mat4 projectionMatrix(float width, float height, float fieldOfView) {
    const float aspect = width / height;
    const float tanHalf = tanHalfVerticalAngle(fieldOfView);
    glm::mat4 projection(0.0f);
    projection[0][0] = 1.0f / (aspect * tanHalf);
    projection[1][1] = 1.0f / tanHalf;
    // With the two terms below, a point 0.1 ahead lands at depth -1 and one 500 ahead at 1, after
    // the divide by w.
    projection[2][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    projection[2][3] = -1.0f;
    projection[3][2] = -(2.0f * farPlane * nearPlane) / (farPlane - nearPlane);
    return projection;
}
