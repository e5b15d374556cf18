// A sphere that holds every point of something drawn; what the view-frustum test works with.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <vector>

struct BoundingSphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

// A sphere around all the points (centred on their bounding box; not the smallest one). No
// points give a sphere of radius 0 at the origin.
BoundingSphere enclosingSphere(const std::vector<glm::vec3>& points);

// The sphere a model-space sphere becomes under a model matrix: the centre is moved, the radius
// grows with the largest scale of the matrix.
BoundingSphere transformSphere(const BoundingSphere& sphere, const glm::mat4& model);
