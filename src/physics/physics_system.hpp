// The game's Bullet world: makes a body for every entity that wants one, steps the world in fixed
// 1/60 s sub-steps, copies the bodies back into the transforms, keeps the player's body and eye
// in line with the camera, and takes bodies out when their RigidBody component goes.
#pragma once

#include "ecs/ecs.hpp"
#include "physics/collision_record.hpp"
#include "physics/collision_shapes.hpp"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

struct RigidBody;
struct Transform;

class PhysicsSystem {
  public:
    static constexpr float fixedSubStep = 1.0f / 60.0f;
    static constexpr int maxSubSteps = 10;
    static constexpr float gravityY = -20.0f;

    // The registry should already hold the level: bodies are made for every entity present.
    // Both the registry and the record must outlive this object.
    PhysicsSystem(ecs::registry& registry, CollisionRecord& collisionRecord);
    ~PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // timeStep in seconds, 0 or more. A step of 0 still makes new bodies, writes back, places
    // the eye and removes the queued bodies.
    void update(ecs::registry& registry, float timeStep);

    // Connected to the destruction signal of RigidBody.
    void onRigidBodyDestroyed(ecs::registry& registry, ecs::entity entity);

    // The world with every body made so far, for those that read the level's shape from it.
    const btCollisionWorld& collisionWorld() const { return *world_; }

    // Bodies this system currently owns (in the world or waiting in the removal queue).
    std::size_t bodyCount() const { return bodies_.size(); }

    // True while this system keeps the body's memory: in the world, queued, or retired and
    // waiting for the contacts Bullet predicted for it to be released.
    bool keepsAlive(const btCollisionObject* body) const;

  private:
    // Everything made for one body, released together when the body leaves the world. Declared
    // in the order of dependence so that destruction runs body, motion state, shape, triangles.
    struct BodyParts {
        CollisionShape shape;
        std::unique_ptr<btDefaultMotionState> motionState;
        std::unique_ptr<btRigidBody> body;
    };

    void createBody(ecs::registry& registry, ecs::entity entity, const Transform& transform,
                    RigidBody& rigidBody);
    void createMissingBodies(ecs::registry& registry);
    static void facePlayerBodyAlongView(ecs::registry& registry);
    static void writeBackTransforms(ecs::registry& registry);
    static void placeEye(ecs::registry& registry);
    void removeQueuedBodies();

    std::unique_ptr<btDefaultCollisionConfiguration> collisionConfiguration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unordered_map<btRigidBody*, BodyParts> bodies_;
    std::vector<btRigidBody*> removalQueue_;
    // Bodies already out of the world. Bullet keeps the contacts it predicted for fast (CCD)
    // bodies until the next sub-step, and the collision dispatch walks them at the start of that
    // sub-step, so a removed body is freed only after a sub-step has run.
    std::vector<BodyParts> retiredBodies_;
    ecs::registry* connectedRegistry_ = nullptr;
};
