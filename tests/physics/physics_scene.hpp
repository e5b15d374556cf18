// Small scenes for physics tests: static and dynamic boxes and capsules made the way the
// factories make them, a collision handler that logs every call it receives, and a fixture with
// a ground slab and a physics system started once the test has placed its bodies.
#pragma once

#include "components/physics_components.hpp"
#include "components/transform.hpp"
#include "ecs/ecs.hpp"
#include "physics/collision_handler.hpp"
#include "physics/collision_record.hpp"
#include "physics/physics_system.hpp"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace physics_scene {

inline constexpr int levelGroup = 1;
inline constexpr int allBits = -1;
inline constexpr float substep = 1.0f / 60.0f;

inline ecs::entity makeBody(ecs::registry& registry, glm::vec3 position, float mass,
                            glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    const ecs::entity entity = registry.create();
    registry.emplace<Transform>(entity, Transform{position, rotation, glm::vec3(1.0f)});
    RigidBody rigidBody;
    rigidBody.mass = mass;
    rigidBody.group = levelGroup;
    rigidBody.mask = allBits;
    registry.emplace<RigidBody>(entity, rigidBody);
    return entity;
}

inline ecs::entity makeBox(ecs::registry& registry, glm::vec3 position, glm::vec3 size,
                           float mass) {
    const ecs::entity entity = makeBody(registry, position, mass);
    registry.emplace<BoxCollider>(entity, BoxCollider{size});
    return entity;
}

inline ecs::entity makeCapsule(ecs::registry& registry, glm::vec3 position, float radius,
                               float height, float mass) {
    const ecs::entity entity = makeBody(registry, position, mass);
    registry.emplace<CapsuleCollider>(entity, CapsuleCollider{radius, height});
    return entity;
}

// A wide static slab whose top surface is at y = 0.
inline ecs::entity makeGround(ecs::registry& registry) {
    return makeBox(registry, {0.0f, -1.0f, 0.0f}, {100.0f, 2.0f, 100.0f}, 0.0f);
}

struct HandlerCall {
    const CollisionHandler* handler;
    ecs::entity first;
    ecs::entity second;
    bool operator==(const HandlerCall&) const = default;
};

class LoggingHandler final : public CollisionHandler {
  public:
    explicit LoggingHandler(std::vector<HandlerCall>& calls) : log(calls) {}

    void onCollision(ecs::registry& registry, ecs::entity first, ecs::entity second) override {
        log.push_back({this, first, second});
        if (reaction) {
            reaction(registry, first, second);
        }
    }

    std::function<void(ecs::registry&, ecs::entity, ecs::entity)> reaction;

  private:
    std::vector<HandlerCall>& log;
};

// Two logging handlers in the game's order share one call log; the ground is the first body.
class PhysicsSceneTest : public ::testing::Test {
  protected:
    // Declared before the system, so it outlives it as the game's registry does.
    ecs::registry registry;
    std::vector<HandlerCall> calls;
    LoggingHandler enemies{calls};
    LoggingHandler items{calls};
    CollisionRecord record{&registry, {&enemies, &items}};
    ecs::entity ground = makeGround(registry);
    std::optional<PhysicsSystem> physics;

    void start() { physics.emplace(registry, record); }
    void update(float timeStep) { physics->update(registry, timeStep); }
    btDiscreteDynamicsWorld& world() { return *registry.get<RigidBody>(ground).world; }
};

} // namespace physics_scene
