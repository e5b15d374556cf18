// The static triangles of a plain Bullet world: boxes and meshes where their bodies are, faces
// outwards, only what the asked-for filter meets, in the same order however the world was filled.
#include "physics/static_triangles.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Body {
    std::unique_ptr<btCollisionObject> object;
    int group;
    int mask;
};

// A world holding a turned box, a one-triangle mesh, a box no filter of the test meets and a
// moving box, in the order given.
class SmallWorld {
  public:
    explicit SmallWorld(bool reversed) {
        triangle.addTriangle({0, 0, 0}, {0, 0, 4}, {4, 0, 0});
        meshShape = std::make_unique<btBvhTriangleMeshShape>(&triangle, true, true);
        add(boxShape, btTransform(btQuaternion(btVector3(0, 1, 0), 0.5f), {10, 1, 0}), 1, -1);
        add(*meshShape, btTransform(btQuaternion::getIdentity(), {0, -1, 0}), 1, -1);
        add(boxShape, btTransform(btQuaternion::getIdentity(), {-10, 1, 0}), 1, 2);
        moving = std::make_unique<btRigidBody>(1.0f, nullptr, &boxShape);
        bodies.push_back({std::move(moving), 1, -1});
        if (reversed) {
            std::reverse(bodies.begin(), bodies.end());
        }
        for (const Body& body : bodies) {
            world.addCollisionObject(body.object.get(), body.group, body.mask);
        }
    }
    ~SmallWorld() {
        for (const Body& body : bodies) {
            world.removeCollisionObject(body.object.get());
        }
    }
    SmallWorld(const SmallWorld&) = delete;
    SmallWorld& operator=(const SmallWorld&) = delete;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

  private:
    void add(btCollisionShape& shape, const btTransform& place, int group, int mask) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(place);
        bodies.push_back({std::move(object), group, mask});
    }

    btBoxShape boxShape{btVector3(1, 2, 3)};
    btTriangleMesh triangle;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape;
    std::unique_ptr<btRigidBody> moving;
    std::vector<Body> bodies;
};

TEST(StaticTriangles, MeshThenTheBoxTheFilterMeetsWithOutwardFaces) {
    SmallWorld small(false);
    const StaticTriangles found = staticTriangles(small.world, 1, -1);
    ASSERT_EQ(found.corners.size(), 3u + 36u); // the other box only meets group 2

    EXPECT_EQ(found.corners[0], glm::vec3(0, -1, 0));
    EXPECT_EQ(found.corners[1], glm::vec3(0, -1, 4));
    EXPECT_EQ(found.corners[2], glm::vec3(4, -1, 0));
    EXPECT_EQ(found.meshMin, glm::vec3(0, -1, 0));
    EXPECT_EQ(found.meshMax, glm::vec3(4, -1, 4));

    const glm::vec3 centre{10, 1, 0};
    for (std::size_t i = 3; i < found.corners.size(); i += 3) {
        const glm::vec3& a = found.corners[i];
        const glm::vec3& b = found.corners[i + 1];
        const glm::vec3& c = found.corners[i + 2];
        for (const glm::vec3& corner : {a, b, c}) {
            // Every corner of a 2 x 4 x 6 box lies sqrt(1 + 4 + 9) from its centre.
            EXPECT_NEAR(glm::length(corner - centre), std::sqrt(14.0f), 1e-5f);
        }
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre), 0.0f)
            << "triangle " << i / 3 << " faces inwards";
    }
}

TEST(StaticTriangles, TheSameBodiesGiveTheSameListInAnyOrder) {
    SmallWorld forward(false);
    SmallWorld backward(true);
    for (const int group : {1, 2}) {
        EXPECT_EQ(staticTriangles(forward.world, group, -1).corners,
                  staticTriangles(backward.world, group, -1).corners);
    }
    EXPECT_EQ(staticTriangles(forward.world, 2, -1).corners.size(), 3u + 2u * 36u);
}

} // namespace
