// Physics-facing components: the wanted body and its collision shape. The body itself is
// made lazily by the physics update for entities carrying a RigidBody and one collider.
#pragma once

#include <LinearMath/btVector3.h>
#include <glm/vec3.hpp>

class btRigidBody;
class btDiscreteDynamicsWorld;
struct ModelGeometry;

struct RigidBody {
    btVector3 linearVelocity{0, 0, 0}; // given to the body once, when it is made
    bool ccd = false;
    float mass = 0.0f; // 0 makes a static body
    int group = 0;
    int mask = 0;
    btRigidBody* body = nullptr;
    btDiscreteDynamicsWorld* world = nullptr;
};

struct BoxCollider {
    glm::vec3 size{0.0f}; // full edge lengths
};

struct CapsuleCollider {
    float radius = 0.0f;
    float height = 0.0f; // cylinder part, between the end spheres' centres
};

// A static triangle mesh; without triangles it gets no body.
struct MeshCollider {
    const ModelGeometry* geometry = nullptr; // borrowed from the catalogue
};
