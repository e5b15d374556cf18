// The solid ground of a physics world as plain triangles, for whatever needs the level's shape
// without Bullet: what stands still and stops a body is exactly what the world collides with.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <glm/vec3.hpp>

#include <limits>
#include <vector>

// The triangles of the world's static bodies, in world coordinates, three points each.
struct StaticTriangles {
    std::vector<glm::vec3>
        corners; // every whole three form one triangle, outward faces anticlockwise
    // The extent of the triangle-mesh bodies alone: the modelled level, which the boxes that
    // carry it (ground slabs) may reach far beyond. Empty (min above max) without such a body.
    glm::vec3 meshMin{std::numeric_limits<float>::max()};
    glm::vec3 meshMax{std::numeric_limits<float>::lowest()};
};

// Every static body that a body of this collision group and mask would collide with: triangle
// meshes as their own triangles, then boxes as their twelve, in an order of their own (the
// same bodies give the same list, however they came into the world). Other shapes are left
// out.
StaticTriangles staticTriangles(const btCollisionWorld& world, int group, int mask);
