// Frustum planes straight from the clip matrix: a point p is inside when -w <= x, y, z <= w for
// (x, y, z, w) = M p, which gives each plane as the sum or difference of two rows of M.
#include "render/view_frustum.hpp"

#include <glm/geometric.hpp>

#include <algorithm>

ViewFrustum::ViewFrustum(const glm::mat4& projectionView) {
    const glm::mat4& m = projectionView;
    const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& plane : planes_) {
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) {
            plane /= length;
        }
    }
}

bool ViewFrustum::mayShow(const BoundingSphere& sphere) const {
    return std::ranges::none_of(planes_, [&](const glm::vec4& plane) {
        // Written so that a NaN distance keeps the sphere: better drawn than wrongly missing.
        return glm::dot(glm::vec3(plane), sphere.centre) + plane.w < -sphere.radius;
    });
}
