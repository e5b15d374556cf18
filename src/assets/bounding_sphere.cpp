// Bounding spheres from points and through model matrices.
#include "assets/bounding_sphere.hpp"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

// Builds a sphere in two passes, first the box around the points, whose middle becomes the centre,
// then the farthest distance from that centre. A sphere is carried through a matrix from its
// centre and radius alone, without the points.
BoundingSphere enclosingSphere(const std::vector<glm::vec3>& points) {
    if (points.empty()) {
        return {};
    }
    glm::vec3 low = points.front();
    glm::vec3 high = points.front();
    for (const glm::vec3& point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    BoundingSphere sphere{(low + high) * 0.5f, 0.0f};
    for (const glm::vec3& point : points) {
        sphere.radius = std::max(sphere.radius, glm::distance(point, sphere.centre));
    }
    return sphere;
}

BoundingSphere transformSphere(const BoundingSphere& sphere, const glm::mat4& model) {
    // Compares the squared lengths of the three axis columns, so one root is enough; scales of 1,
    // 2 and 3 turn radius 2 into 6.
    const float largestScale =
        std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                            glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                            glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
    return {glm::vec3(model * glm::vec4(sphere.centre, 1.0f)), sphere.radius * largestScale};
}
