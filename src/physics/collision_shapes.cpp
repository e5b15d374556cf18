// Collision shapes from collider components; the level mesh shape is built from the model's
// triangles as they were read, on the CPU.
#include "physics/collision_shapes.hpp"

#include "assets/model_geometry.hpp"
#include "components/physics_components.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace {

btVector3 corner(const Vertex& vertex, float heightFactor) {
    return {vertex.position.x, heightFactor * vertex.position.y, vertex.position.z};
}

CollisionShape meshShape(const ModelGeometry& geometry) {
    // 32-bit indices and four-component vertices, as the BVH builder reads them fastest.
    auto triangles = std::make_unique<btTriangleMesh>(true, true);
    // All meshes of the model go into one list, so a level needs a single shape and a single body.
    for (const MeshData& mesh : geometry.meshes) {
        appendMeshTriangles(*triangles, mesh.name, mesh.vertices, mesh.indices);
    }
    if (triangles->getNumTriangles() == 0) {
        return {}; // Bullet cannot build a hierarchy over nothing
    }
    constexpr bool useQuantizedAabbCompression = true;
    constexpr bool buildBvh = true;
    auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(),
                                                          useQuantizedAabbCompression, buildBvh);
    // The shape holds a plain pointer to the triangle list. Moving the unique_ptr hands over
    // ownership without moving the list itself, so that pointer stays good.
    return {std::move(triangles), std::move(shape)};
}

} // namespace

void appendMeshTriangles(btTriangleMesh& triangles, const std::string& meshName,
                         const std::vector<Vertex>& vertices,
                         const std::vector<unsigned>& indices) {
    const float heightFactor = meshName == "fence" ? fenceHeightFactor : 1.0f;
    // Merging equal vertices would make Bullet search the stored ones for each new corner, which
    // gets slow on a large mesh.
    constexpr bool removeDuplicateVertices = false;
    // Seven indices give triangles at 0 and 3 and leave the last one out. The sum on the left also
    // copes with an empty list, where size() - 2 would wrap round.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const unsigned i0 = indices[i];
        const unsigned i1 = indices[i + 1];
        const unsigned i2 = indices[i + 2];
        if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size()) {
            continue;
        }
        triangles.addTriangle(corner(vertices[i0], heightFactor),
                              corner(vertices[i1], heightFactor),
                              corner(vertices[i2], heightFactor), removeDuplicateVertices);
    }
}

CollisionShape createShape(ecs::registry& registry, ecs::entity entity) {
    if (const auto* box = registry.try_get<BoxCollider>(entity)) {
        // Bullet measures a box from its centre, so a size of 2, 4, 6 becomes half extents of 1,
        // 2, 3.
        const btVector3 halfExtents{0.5f * box->size.x, 0.5f * box->size.y, 0.5f * box->size.z};
        return {nullptr, std::make_unique<btBoxShape>(halfExtents)};
    }
    if (const auto* capsule = registry.try_get<CapsuleCollider>(entity)) {
        // Bullet's capsule height runs between the centres of the two end spheres: radius 0.5 with
        // height 1 stands 2 tall.
        return {nullptr, std::make_unique<btCapsuleShape>(capsule->radius, capsule->height)};
    }
    if (const auto* mesh = registry.try_get<MeshCollider>(entity)) {
        if (mesh->geometry != nullptr) {
            return meshShape(*mesh->geometry);
        }
    }
    return {};
}
