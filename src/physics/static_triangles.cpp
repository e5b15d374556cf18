// Reads shapes back out of Bullet rather than out of the components, so the result is what the
// bodies really are (the level mesh with its taller fence, the boxes at their rotations),
// whoever made them.
#include "physics/static_triangles.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleMeshShape.h>
#include <glm/common.hpp>

#include <algorithm>
#include <array>
#include <vector>

namespace {

glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

bool collidesWith(const btCollisionObject& body, int group, int mask) {
    const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    return proxy != nullptr && (proxy->m_collisionFilterGroup & mask) != 0 &&
           (group & proxy->m_collisionFilterMask) != 0;
}

// Corner i of a box has the sign of bit 0, 1, 2 of i in x, y, z.
void addBox(std::vector<glm::vec3>& corners, const btTransform& place, const btVector3& half) {
    std::array<glm::vec3, 8> box;
    for (std::size_t i = 0; i < box.size(); ++i) {
        const btVector3 local((i & 1) != 0 ? half.x() : -half.x(),
                              (i & 2) != 0 ? half.y() : -half.y(),
                              (i & 4) != 0 ? half.z() : -half.z());
        box[i] = toGlm(place * local);
    }
    // Two triangles per face, anticlockwise seen from outside.
    constexpr std::array<std::array<std::size_t, 4>, 6> faces{{
        {0, 4, 6, 2}, // -x
        {1, 3, 7, 5}, // +x
        {0, 1, 5, 4}, // -y
        {2, 6, 7, 3}, // +y
        {0, 2, 3, 1}, // -z
        {4, 5, 7, 6}, // +z
    }};
    for (const auto& face : faces) {
        corners.insert(corners.end(), {box[face[0]], box[face[1]], box[face[2]]});
        corners.insert(corners.end(), {box[face[0]], box[face[2]], box[face[3]]});
    }
}

// Meshes before boxes, then by place, turn and size: two bodies with the same key are the same.
std::array<float, 16> orderKey(const btCollisionObject& body) {
    const btCollisionShape& shape = *body.getCollisionShape();
    const btTransform& place = body.getWorldTransform();
    const btMatrix3x3& turn = place.getBasis();
    btVector3 size(0.0f, 0.0f, 0.0f);
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        size = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    }
    return {shape.getShapeType() == BOX_SHAPE_PROXYTYPE ? 1.0f : 0.0f,
            place.getOrigin().x(),
            place.getOrigin().y(),
            place.getOrigin().z(),
            turn[0].x(),
            turn[0].y(),
            turn[0].z(),
            turn[1].x(),
            turn[1].y(),
            turn[1].z(),
            turn[2].x(),
            turn[2].y(),
            turn[2].z(),
            size.x(),
            size.y(),
            size.z()};
}

class MeshCollector final : public btInternalTriangleIndexCallback {
  public:
    MeshCollector(StaticTriangles& into, const btTransform& at) : result_(into), place_(at) {}

    void internalProcessTriangleIndex(btVector3* triangle, int /*part*/, int /*index*/) override {
        for (int i = 0; i < 3; ++i) {
            const glm::vec3 corner = toGlm(place_ * triangle[i]);
            result_.corners.push_back(corner);
            result_.meshMin = glm::min(result_.meshMin, corner);
            result_.meshMax = glm::max(result_.meshMax, corner);
        }
    }

  private:
    StaticTriangles& result_;
    const btTransform& place_;
};

} // namespace

StaticTriangles staticTriangles(const btCollisionWorld& world, int group, int mask) {
    std::vector<const btCollisionObject*> solid;
    const btCollisionObjectArray& bodies = world.getCollisionObjectArray();
    for (int i = 0; i < bodies.size(); ++i) {
        const btCollisionObject& body = *bodies[i];
        const int kind = body.getCollisionShape()->getShapeType();
        if ((kind == TRIANGLE_MESH_SHAPE_PROXYTYPE || kind == BOX_SHAPE_PROXYTYPE) &&
            body.isStaticObject() && collidesWith(body, group, mask)) {
            solid.push_back(&body);
        }
    }
    // The order in which the bodies entered the world follows the registry's views, which
    // change with whatever else is in the registry: the list follows the bodies' places instead.
    std::sort(solid.begin(), solid.end(),
              [](const btCollisionObject* a, const btCollisionObject* b) {
                  return orderKey(*a) < orderKey(*b);
              });

    StaticTriangles result;
    for (const btCollisionObject* body : solid) {
        const btCollisionShape& shape = *body->getCollisionShape();
        const btTransform& place = body->getWorldTransform();
        if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            addBox(result.corners, place,
                   static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
        } else {
            MeshCollector collector(result, place);
            // The interface's own walk: every triangle in its stored order, with its scaling.
            const btVector3 everywhere(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
            static_cast<const btTriangleMeshShape&>(shape)
                .getMeshInterface()
                ->InternalProcessAllTriangles(&collector, -everywhere, everywhere);
        }
    }
    return result;
}
