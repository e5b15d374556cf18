// Collision shapes from collider components, and the triangle list of mesh colliders: the fence
// height factor, index lists with leftovers and bad indices, and the real level model.
#include "physics/collision_shapes.hpp"

#include "assets/model_geometry.hpp"
#include "assets/model_source.hpp"
#include "physics_scene.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace physics_scene;

namespace {

// The cast is unchecked, so the shape must be a box. Bullet keeps a box's half extents with the
// margin taken off; this getter adds it back, which makes the result comparable with half the
// collider's size.
btVector3 halfExtents(const btCollisionShape& shape) {
    return static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
}

TEST(CollisionShapes, BoxWinsOverCapsuleAndUsesHalfTheSize) {
    ecs::registry registry;
    // This entity carries both colliders. The sizes differ, so half extents of 0.25, 1 and 0.25
    // can come only from the box.
    const ecs::entity player = makeBox(registry, {}, {0.5f, 2.0f, 0.5f}, 80.0f);
    registry.emplace<CapsuleCollider>(player, CapsuleCollider{0.5f, 1.8f});
    const ecs::entity syringe = makeBox(registry, {}, glm::vec3(0.1f), 1.0f);

    const CollisionShape playerShape = createShape(registry, player);
    ASSERT_EQ(playerShape.shape->getShapeType(), BOX_SHAPE_PROXYTYPE);
    EXPECT_EQ(halfExtents(*playerShape.shape), btVector3(0.25f, 1.0f, 0.25f));
    // A triangle list accompanies mesh shapes; a box needs none.
    EXPECT_EQ(playerShape.triangles, nullptr);

    const CollisionShape syringeShape = createShape(registry, syringe);
    const btVector3 half = halfExtents(*syringeShape.shape);
    EXPECT_FLOAT_EQ(half.x(), 0.05f);
    EXPECT_FLOAT_EQ(half.y(), 0.05f);
    EXPECT_FLOAT_EQ(half.z(), 0.05f);
}

TEST(CollisionShapes, CapsuleStandsUpright) {
    ecs::registry registry;
    const ecs::entity enemy = makeCapsule(registry, {}, 0.5f, 1.8f, 80.0f);
    const CollisionShape shape = createShape(registry, enemy);
    ASSERT_EQ(shape.shape->getShapeType(), CAPSULE_SHAPE_PROXYTYPE);
    const auto& capsule = static_cast<const btCapsuleShape&>(*shape.shape);
    // Axis 1 is y in Bullet's numbering.
    EXPECT_EQ(capsule.getUpAxis(), 1);
    EXPECT_FLOAT_EQ(capsule.getRadius(), 0.5f);
    // Bullet's half height covers the cylinder between the caps. The collider's height of 1.8 is
    // therefore the cylinder's length, and the whole capsule stands 1.8 + 2 * 0.5 = 2.8 tall.
    EXPECT_FLOAT_EQ(capsule.getHalfHeight(), 0.9f);
}

TEST(CollisionShapes, NoUsableColliderGivesNoShape) {
    ecs::registry registry;
    const ModelGeometry emptyModel = {readModelSource("tests/physics/no-such-model.fbx").meshes};
    // Three vertices but two indices: triangles come from whole index triples, so this mesh yields
    // none, however many vertices it has.
    const ModelGeometry onlyLeftovers = {{MeshData{
        .vertices = {Vertex{}, Vertex{}, Vertex{}}, .indices = {0, 1}, .name = "ground"}}};
    const ecs::entity bare = makeBody(registry, {}, 0.0f);
    const ecs::entity meshWithoutGeometry = makeBody(registry, {}, 0.0f);
    registry.emplace<MeshCollider>(meshWithoutGeometry);
    const ecs::entity meshOfNothing = makeBody(registry, {}, 0.0f);
    // The collider is given the model's address, so the models are declared first and live until
    // the shapes have been asked for.
    registry.emplace<MeshCollider>(meshOfNothing, &emptyModel);
    const ecs::entity meshWithoutWholeTriangle = makeBody(registry, {}, 0.0f);
    registry.emplace<MeshCollider>(meshWithoutWholeTriangle, &onlyLeftovers);

    // The four entities have, in turn, no collider, a collider without geometry, geometry without
    // meshes, and a mesh without a whole triangle. Each must give null for both members, so that
    // no list is left without a shape.
    for (const ecs::entity entity :
         {bare, meshWithoutGeometry, meshOfNothing, meshWithoutWholeTriangle}) {
        const CollisionShape shape = createShape(registry, entity);
        EXPECT_EQ(shape.shape, nullptr);
        EXPECT_EQ(shape.triangles, nullptr);
    }
}

// Sets the position alone; the other vertex fields keep their defaults.
Vertex at(float x, float y, float z) {
    Vertex vertex;
    vertex.position = {x, y, z};
    return vertex;
}

// The corners stored in the triangle list, in the order they were added.
std::vector<btVector3> corners(btTriangleMesh& triangles) {
    const unsigned char* vertexBase = nullptr;
    const unsigned char* indexBase = nullptr;
    int vertexCount = 0;
    int faceCount = 0;
    int vertexStride = 0;
    int indexStride = 0;
    PHY_ScalarType vertexType{};
    PHY_ScalarType indexType{};
    // Bullet hands back raw base pointers, counts and strides through these arguments. The lock
    // taken here is paired with the unlock below, and the corners are copied out in between.
    triangles.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType, vertexStride,
                                               &indexBase, indexStride, faceCount, indexType);
    std::vector<btVector3> result;
    for (int i = 0; i < vertexCount; ++i) {
        // The stride counts bytes, hence the arithmetic on an unsigned char pointer. Stepping by
        // it also passes over the fourth component that these four-component lists store after x,
        // y and z.
        const auto* xyz = reinterpret_cast<const float*>(vertexBase + i * vertexStride);
        result.emplace_back(xyz[0], xyz[1], xyz[2]);
    }
    triangles.unLockReadOnlyVertexBase(0);
    return result;
}

struct FenceCase {
    const char* meshName;
    float heightFactor;
};

class FenceHeightTest : public ::testing::TestWithParam<FenceCase> {};

TEST_P(FenceHeightTest, OnlyTheMeshNamedExactlyFenceIsRaised) {
    const std::vector<Vertex> vertices{at(1, 2, 3), at(4, 0, 6), at(7, -1, 9)};
    btTriangleMesh triangles(true, true);
    // The indices are deliberately out of order: the corners must come out as vertices 2, 0 and 1,
    // which shows that they are looked up through the index list.
    appendMeshTriangles(triangles, GetParam().meshName, vertices, {2, 0, 1});

    const float f = GetParam().heightFactor;
    // Only y is scaled, measured from y = 0. With a factor of 4, height 2 becomes 8, -1 becomes -4
    // and 0 stays put.
    const std::vector<btVector3> expected{{7, -1 * f, 9}, {1, 2 * f, 3}, {4, 0, 6}};
    EXPECT_EQ(corners(triangles), expected);
}

// The near misses differ in case, by a trailing space, by a missing letter or by an extra one, so
// a comparison that ignores case or looks at a prefix would fail here.
INSTANTIATE_TEST_SUITE_P(MeshNames, FenceHeightTest,
                         ::testing::Values(FenceCase{"fence", 4.0f}, FenceCase{"Fence", 1.0f},
                                           FenceCase{"FENCE", 1.0f}, FenceCase{"fence ", 1.0f},
                                           FenceCase{"fenc", 1.0f}, FenceCase{"fence1", 1.0f},
                                           FenceCase{"wall", 1.0f}, FenceCase{"", 1.0f}));

TEST(MeshTriangles, OnlyWholeIndexTriplesNamingRealVerticesCount) {
    const std::vector<Vertex> vertices{at(0, 0, 0), at(1, 0, 0), at(0, 0, 1)};
    // Leftovers are dropped: five indices give 5 / 3 = 1 triangle. A reversed copy of a triangle
    // counts as a second one. In the last case the triple with index 3 is left out whole, while
    // the good triple after it still enters.
    const std::vector<std::pair<std::vector<unsigned>, int>> cases{
        {{}, 0},
        {{0}, 0},
        {{0, 1}, 0},
        {{0, 1, 2}, 1},
        {{0, 1, 2, 0}, 1},
        {{0, 1, 2, 0, 2}, 1},
        {{0, 1, 2, 2, 1, 0}, 2},
        {{0, 1, 2, 2, 1, 0, 1}, 2},
        {{0, 1, 3, 2, 1, 0}, 1}, // index 3 names no vertex
    };
    for (const auto& [indices, triangleCount] : cases) {
        // A fresh list for each case keeps the counts from adding up.
        btTriangleMesh triangles(true, true);
        appendMeshTriangles(triangles, "ground", vertices, indices);
        EXPECT_EQ(triangles.getNumTriangles(), triangleCount) << indices.size() << " indices";
    }
}

} // namespace

namespace {

// The level model as the game reads it: every mesh's triangles in one static mesh shape, the
// fence four times as tall as it is drawn.
TEST(RealModelShape, EveryMeshOfTheWorldModelEntersWithTheFenceRaised) {
    // The path is relative, so the test has to run from the directory that holds Resources.
    const ModelSource source = readModelSource("Resources/models/world/world.fbx");
    const ModelGeometry world = {source.meshes};
    // With a single mesh the test could not show that all of them enter the shape.
    ASSERT_GT(world.meshes.size(), 1u);
    ecs::registry registry;
    const ecs::entity level = makeBody(registry, {}, 0.0f);
    registry.emplace<MeshCollider>(level, &world);

    int triangles = 0;
    float fenceTop = -1e9f;
    float othersTop = -1e9f;
    for (const MeshData& mesh : world.meshes) {
        // Divided mesh by mesh, since leftover indices do not carry over: meshes of 4 and 5
        // indices would give 1 + 1 triangles, not 9 / 3.
        triangles += static_cast<int>(mesh.indices.size() / 3);
        for (const Vertex& vertex : mesh.vertices) {
            // The reference selects which of the two running maxima this vertex may raise.
            float& top = mesh.name == "fence" ? fenceTop : othersTop;
            top = std::max(top, vertex.position.y);
        }
    }
    // If no mesh has the name, fenceTop is still -1e9. A top at or below zero would not be lifted
    // by the factor either, and the height check would prove nothing.
    ASSERT_GT(fenceTop, 0.0f) << "no mesh named fence";

    const CollisionShape shape = createShape(registry, level);
    ASSERT_NE(shape.shape, nullptr);
    EXPECT_EQ(shape.shape->getShapeType(), TRIANGLE_MESH_SHAPE_PROXYTYPE);
    ASSERT_NE(shape.triangles, nullptr);
    EXPECT_EQ(shape.triangles->getNumTriangles(), triangles);
    btVector3 low;
    btVector3 high;
    shape.shape->getAabb(btTransform::getIdentity(), low, high);
    // Another mesh may still be the tallest, hence the max. With a factor of 4, a fence top at 2
    // and the others at 5, the shape reaches 8.
    EXPECT_NEAR(high.y(), std::max(fenceTop * fenceHeightFactor, othersTop), 0.1f);
}

} // namespace
