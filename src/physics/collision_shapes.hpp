// Builds the Bullet collision shape of one entity from its collider component: a box, an upright
// capsule, or a static triangle mesh made of a model's triangles. Each call makes a new shape that
// belongs to exactly one body.
#pragma once

#include "assets/vertex.hpp"
#include "ecs/ecs.hpp"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <memory>
#include <string>
#include <vector>

// The fence is drawn low but must stop the player, so its collision wall is this much taller.
inline constexpr float fenceHeightFactor = 4.0f;

// A shape and, for mesh shapes, the triangle list it reads. The list is declared first so that
// it is destroyed after the shape that points into it.
struct CollisionShape {
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;
};

// Adds one triangle per whole index triple; leftover indices and triangles naming a vertex that
// does not exist are skipped. Heights of the mesh named exactly "fence" are scaled up.
void appendMeshTriangles(btTriangleMesh& triangles, const std::string& meshName,
                         const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices);

// First matching rule wins: BoxCollider, then CapsuleCollider, then MeshCollider whose geometry
// has at least one triangle. Anything else gets no shape (shape is null).
CollisionShape createShape(ecs::registry& registry, ecs::entity entity);
