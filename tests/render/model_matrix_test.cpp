// Model matrices through the parent chain, with dead and missing parents.
#include "render/model_matrix.hpp"

#include "components/transform.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

// The braces fill Transform in member order: position, rotation, scale, parent. Yaw comes in
// degrees and is converted, since angleAxis takes radians. Without a fourth argument the parent is
// ecs::null, which makes a root.
Transform place(glm::vec3 position, float yawDegrees, glm::vec3 scale,
                ecs::entity parent = ecs::null) {
    return {position, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)), scale, parent};
}

// The w of 1 lets the matrix's translation act on the point; with 0 only rotation and scale would
// show.
glm::vec3 apply(const glm::mat4& m, glm::vec3 point) {
    return glm::vec3(m * glm::vec4(point, 1));
}

void expectNear(glm::vec3 actual, glm::vec3 expected) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << i;
    }
}

} // namespace

TEST(ModelMatrix, ScalesThenRotatesThenTranslates) {
    ecs::registry registry;
    const glm::mat4 m = modelMatrix(place({10, 0, 0}, 90, {2, 2, 2}), registry);
    // (1, 0, 0) scaled to (2, 0, 0), turned a quarter about y to (0, 0, -2), then moved.
    expectNear(apply(m, {1, 0, 0}), {10, 0, -2});
}

TEST(ModelMatrix, FollowsLiveParentsUpTheChain) {
    ecs::registry registry;
    const ecs::entity grandparent = registry.create();
    registry.emplace<Transform>(grandparent, place({0, 5, 0}, 0, {1, 1, 1}));
    const ecs::entity parent = registry.create();
    registry.emplace<Transform>(parent, place({10, 0, 0}, 90, {1, 1, 1}, grandparent));

    // The child itself is never put in the registry; only its ancestors are looked up there. Its
    // (1, 0, 0) is turned by the parent to (0, 0, -1), moved to (10, 0, -1), then raised 5 by the
    // grandparent.
    const Transform child = place({1, 0, 0}, 0, {1, 1, 1}, parent);
    expectNear(apply(modelMatrix(child, registry), {0, 0, 0}), {10, 5, -1});
}

TEST(ModelMatrix, DestroyedOrNullParentCountsAsNone) {
    ecs::registry registry;
    const ecs::entity parent = registry.create();
    registry.emplace<Transform>(parent, place({10, 0, 0}, 0, {1, 1, 1}));
    const Transform child = place({1, 2, 3}, 0, {1, 1, 1}, parent);
    // The child still holds the old handle after this, so the lookup has to notice that it is
    // dead.
    registry.destroy(parent);
    // A new entity may reuse the index with a new version: still not the parent.
    const ecs::entity reused = registry.create();
    registry.emplace<Transform>(reused, place({50, 0, 0}, 0, {1, 1, 1}));

    // Following the old parent would give x = 11, and following the entity created afterwards x =
    // 51.
    expectNear(apply(modelMatrix(child, registry), {0, 0, 0}), {1, 2, 3});
    expectNear(apply(modelMatrix(place({1, 2, 3}, 0, {1, 1, 1}), registry), {0, 0, 0}), {1, 2, 3});
}
