// Body life cycle and the per-frame synchronisation between the Bullet world and the registry.
// Unlike a world that keeps every body until the process ends, this one releases a body with
// its motion state, shape and triangle list as soon as it leaves the world, so restarts and long
// games do not accumulate dead bodies.
#include "physics/physics_system.hpp"

#include "components/physics_components.hpp"
#include "components/player_components.hpp"
#include "components/transform.hpp"
#include "physics/body_entity.hpp"
#include "physics/collision_dispatch.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr btScalar ccdMotionThreshold = 0.05f;
constexpr btScalar ccdSweptSphereRadius = 0.25f;

btVector3 toBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

glm::quat eyeRotation(const Camera& camera) {
    glm::mat4 r = glm::rotate(glm::mat4(1.0f), -camera.yaw * radiansPerDegree, {0.0f, 1.0f, 0.0f});
    r = glm::rotate(r, camera.pitch * radiansPerDegree, {0.0f, 0.0f, 1.0f});
    return glm::quat_cast(r);
}

} // namespace

PhysicsSystem::PhysicsSystem(ecs::registry& registry, CollisionRecord& collisionRecord) {
    collisionConfiguration_ =
        std::make_unique<btDefaultCollisionConfiguration>(btDefaultCollisionConstructionInfo());
    dispatcher_ = std::make_unique<btCollisionDispatcher>(collisionConfiguration_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(
        dispatcher_.get(), broadphase_.get(), solver_.get(), collisionConfiguration_.get());
    world_->setGravity({0.0f, gravityY, 0.0f});
    constexpr bool isPreTick = true;
    world_->setInternalTickCallback(dispatchCollisions, &collisionRecord, isPreTick);

    createMissingBodies(registry);

    registry.on_destroy<RigidBody>().disconnect<&PhysicsSystem::onRigidBodyDestroyed>(*this);
    registry.on_destroy<RigidBody>().connect<&PhysicsSystem::onRigidBodyDestroyed>(*this);
    connectedRegistry_ = &registry;
}

PhysicsSystem::~PhysicsSystem() {
    ecs::registry& registry = *connectedRegistry_;
    registry.on_destroy<RigidBody>().disconnect<&PhysicsSystem::onRigidBodyDestroyed>(*this);
    // Components that outlive the world must not point at freed bodies; a later physics system
    // would simply make them again.
    registry.view<RigidBody>().each([this](RigidBody& rigidBody) {
        if (bodies_.contains(rigidBody.body)) {
            rigidBody.body = nullptr;
            rigidBody.world = nullptr;
        }
    });

    // The world detaches the bodies still in it from the broadphase as it goes, so it must go
    // before the bodies, and before the objects it was built on.
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    collisionConfiguration_.reset();
    bodies_.clear();
    removalQueue_.clear();
    retiredBodies_.clear();
}

void PhysicsSystem::update(ecs::registry& registry, float timeStep) {
    createMissingBodies(registry);

    // A NaN or infinite step would poison Bullet's time accumulator for good.
    const float step = std::isfinite(timeStep) && timeStep > 0.0f ? timeStep : 0.0f;
    if (world_->stepSimulation(step, maxSubSteps, fixedSubStep) > 0) {
        retiredBodies_.clear(); // their predicted contacts went at the start of the sub-step
    }

    facePlayerBodyAlongView(registry);
    writeBackTransforms(registry);
    placeEye(registry);
    removeQueuedBodies();
}

void PhysicsSystem::onRigidBodyDestroyed(ecs::registry& registry, ecs::entity entity) {
    if (!registry.valid(entity)) {
        return;
    }
    if (const auto* rigidBody = registry.try_get<RigidBody>(entity);
        rigidBody != nullptr && rigidBody->body != nullptr) {
        removalQueue_.push_back(rigidBody->body);
    }
}

bool PhysicsSystem::keepsAlive(const btCollisionObject* body) const {
    // The body asked about may already be freed: compare addresses, never read through it.
    const auto isBody = [body](const btRigidBody* kept) {
        return static_cast<const btCollisionObject*>(kept) == body;
    };
    return std::any_of(bodies_.begin(), bodies_.end(),
                       [&isBody](const auto& entry) { return isBody(entry.first); }) ||
           std::any_of(retiredBodies_.begin(), retiredBodies_.end(),
                       [&isBody](const BodyParts& parts) { return isBody(parts.body.get()); });
}

void PhysicsSystem::createMissingBodies(ecs::registry& registry) {
    // Almost every frame every body exists already, and a glance over the RigidBody components
    // costs far less than the walk, which must keep the view's order when it does make bodies.
    auto& rigidBodies = registry.storage<RigidBody>();
    bool everyBodyMade = true;
    for (std::size_t position = 0; position < rigidBodies.size() && everyBodyMade; ++position) {
        everyBodyMade = rigidBodies.element_at(position).body != nullptr;
    }
    if (everyBodyMade) {
        return;
    }
    registry.view<Transform, RigidBody>().each(
        [this, &registry](ecs::entity entity, const Transform& transform, RigidBody& rigidBody) {
            createBody(registry, entity, transform, rigidBody);
        });
}

void PhysicsSystem::createBody(ecs::registry& registry, ecs::entity entity,
                               const Transform& transform, RigidBody& rigidBody) {
    if (rigidBody.body != nullptr) {
        return;
    }
    CollisionShape shape = createShape(registry, entity);
    if (shape.shape == nullptr) {
        return; // no usable collider: the entity stays without a body
    }

    const glm::quat& q = transform.rotation;
    const btTransform start(btQuaternion(q.x, q.y, q.z, q.w), toBullet(transform.position));
    btVector3 localInertia(0.0f, 0.0f, 0.0f);
    if (rigidBody.mass != 0.0f) {
        shape.shape->calculateLocalInertia(rigidBody.mass, localInertia);
    }
    auto motionState = std::make_unique<btDefaultMotionState>(start);
    const btRigidBody::btRigidBodyConstructionInfo info(rigidBody.mass, motionState.get(),
                                                        shape.shape.get(), localInertia);
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(entityUserPointer(entity));

    rigidBody.body = body.get();
    rigidBody.world = world_.get();
    body->setLinearVelocity(rigidBody.linearVelocity);
    if (rigidBody.ccd) {
        body->setCcdMotionThreshold(ccdMotionThreshold);
        body->setCcdSweptSphereRadius(ccdSweptSphereRadius);
    }
    world_->addRigidBody(body.get(), rigidBody.group, rigidBody.mask);

    btRigidBody* key = body.get();
    bodies_.emplace(key, BodyParts{std::move(shape), std::move(motionState), std::move(body)});
}

void PhysicsSystem::facePlayerBodyAlongView(ecs::registry& registry) {
    registry.view<RigidBody, Camera>().each([](const RigidBody& rigidBody, const Camera& camera) {
        if (rigidBody.body == nullptr) {
            return;
        }
        // Set on the body directly, without waking it: the motion state catches up next step.
        const float halfAngle = -camera.yaw * radiansPerDegree * 0.5f;
        rigidBody.body->getWorldTransform().setRotation(
            btQuaternion(0.0f, std::sin(halfAngle), 0.0f, std::cos(halfAngle)));
    });
}

void PhysicsSystem::writeBackTransforms(ecs::registry& registry) {
    registry.view<Transform, RigidBody>().each(
        [](Transform& transform, const RigidBody& rigidBody) {
            // Static bodies never move, so their transforms stay exactly as the level built them.
            if (rigidBody.body == nullptr || rigidBody.mass == 0.0f) {
                return;
            }
            btTransform current;
            rigidBody.body->getMotionState()->getWorldTransform(current);
            const btVector3& origin = current.getOrigin();
            const btQuaternion rotation = current.getRotation();
            transform.position = {origin.x(), origin.y(), origin.z()};
            transform.rotation = glm::quat(rotation.w(), rotation.x(), rotation.y(), rotation.z());
        });
}

void PhysicsSystem::placeEye(ecs::registry& registry) {
    registry.view<Transform, Camera>().each([](Transform& transform, const Camera& camera) {
        transform.rotation = eyeRotation(camera);
        transform.position += camera.eyeOffset;
    });
}

void PhysicsSystem::removeQueuedBodies() {
    for (btRigidBody* body : removalQueue_) {
        const auto parts = bodies_.find(body);
        if (parts == bodies_.end()) {
            continue; // already gone: a body leaves the world once
        }
        world_->removeRigidBody(body);
        retiredBodies_.push_back(std::move(parts->second));
        bodies_.erase(parts);
    }
    removalQueue_.clear();
}
