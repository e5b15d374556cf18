// What the view-frustum test keeps and drops, with the game's own camera and projection, and the
// spheres it is given.
#include "assets/bounding_sphere.hpp"
#include "camera/camera_math.hpp"
#include "render/view_frustum.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The game's camera at the origin looking along +x (yaw 0, pitch 0), 4:3.
ViewFrustum gameFrustum() {
    return ViewFrustum(projectionMatrix(800.0f, 600.0f) *
                       viewMatrix(glm::vec3(0.0f), cameraBasis(0.0f, 0.0f)));
}

} // namespace

TEST(ViewFrustum, KeepsWhatCanShowAndDropsWhatCannot) {
    const ViewFrustum frustum = gameFrustum();
    struct Case {
        glm::vec3 centre;
        float radius;
        bool shows;
        const char* what;
    };
    const Case cases[] = {
        {{10, 0, 0}, 0.5f, true, "straight ahead"},
        {{-10, 0, 0}, 0.5f, false, "behind"},
        {{-10, 0, 0}, 10.5f, true, "behind, but reaching past the eye"},
        {{10, 0, 30}, 1.0f, false, "far off to the right"},
        {{10, 0, 30}, 25.0f, true, "off to the right, large enough to reach into view"},
        {{10, 20, 0}, 1.0f, false, "above the 35-degree half angle"},
        {{10, 6, 0}, 1.0f, true, "just inside the top edge"},
        {{0.05f, 0, 0}, 0.01f, false, "before the near plane"},
        {{520, 0, 0}, 10.0f, false, "beyond the far plane"},
        {{505, 0, 0}, 10.0f, true, "across the far plane"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.mayShow({c.centre, c.radius}), c.shows) << c.what;
    }
}

TEST(ViewFrustum, ASphereTouchingAPlaneFromOutsideStays) {
    const ViewFrustum frustum = gameFrustum();
    // The right edge of the view runs at 35 * 4/3 degrees (horizontally) off +x; a sphere just
    // outside it, overlapping by a hair, must be kept.
    const float halfWidth = std::atan(std::tan(0.61086524f) * 4.0f / 3.0f);
    const glm::vec3 edge{std::cos(halfWidth) * 50.0f, 0.0f, std::sin(halfWidth) * 50.0f};
    const glm::vec3 outward{-std::sin(halfWidth), 0.0f, std::cos(halfWidth)};
    EXPECT_TRUE(frustum.mayShow({edge + outward * 0.99f, 1.0f}));
    EXPECT_FALSE(frustum.mayShow({edge + outward * 1.01f, 1.0f}));
}

TEST(BoundingSphere, AroundPointsAndThroughModelMatrices) {
    EXPECT_EQ(enclosingSphere({}).radius, 0.0f);
    const BoundingSphere sphere = enclosingSphere({{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, -1, 0}});
    EXPECT_EQ(sphere.centre, glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(sphere.radius, 1.0f);

    glm::mat4 model = glm::translate(glm::mat4(1.0f), {10, 0, 0});
    model = glm::rotate(model, 1.5707964f, {0, 1, 0});
    model = glm::scale(model, {1, 3, 2});
    const BoundingSphere moved = transformSphere(sphere, model);
    EXPECT_NEAR(moved.centre.x, 10.0f, 1e-5f);
    EXPECT_NEAR(moved.centre.z, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(moved.radius, 3.0f) << "grows with the largest scale";
}
