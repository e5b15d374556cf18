// PhysicsSystem on a real Bullet world: lazy body creation, stepping, write-back, the player's
// body and eye, the removal queue, and that bodies are really released.
#include "physics/physics_system.hpp"

#include "components/player_components.hpp"
#include "physics/body_entity.hpp"
#include "physics_scene.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

using namespace physics_scene;

namespace {

// Adds to the shared scene what these tests need: direct access to an entity's RigidBody, a
// settled box, and an entity with a camera. restingBox starts the system itself; player does not,
// so its body appears at the next start or update.
class PhysicsSystemTest : public PhysicsSceneTest {
  protected:
    RigidBody& rigidBody(ecs::entity entity) { return registry.get<RigidBody>(entity); }

    // A unit box resting on the ground, settled for a few sub-steps so that its manifold exists.
    ecs::entity restingBox() {
        // A unit box centred at 0.5 has its underside exactly on the ground's top at y = 0.
        const ecs::entity box = makeBox(registry, {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), 1.0f);
        start();
        for (int i = 0; i < 3; ++i) {
            update(substep);
        }
        // The settling sub-steps have logged handler calls too; dropping them lets a test count
        // its own.
        calls.clear();
        return box;
    }

    ecs::entity player(glm::vec3 position, float yaw, float pitch) {
        const ecs::entity entity = makeBox(registry, position, {0.5f, 2.0f, 0.5f}, 80.0f);
        // Camera takes pitch before yaw, the reverse of this function's parameters. Its third
        // value is the eye's offset from the body, here one unit up.
        registry.emplace<Camera>(entity, Camera{pitch, yaw, {0.0f, 1.0f, 0.0f}});
        return entity;
    }
};

glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The unit vector for a yaw and a pitch in degrees: yaw 0 looks along +x, yaw 90 along +z, and a
// positive pitch looks up. Yaw 90 with pitch 30 gives about (0, 0.5, 0.87).
glm::vec3 viewDirection(float yawDegrees, float pitchDegrees) {
    const float yaw = glm::radians(yawDegrees);
    const float pitch = glm::radians(pitchDegrees);
    return {std::cos(yaw) * std::cos(pitch), std::sin(pitch), std::sin(yaw) * std::cos(pitch)};
}

TEST_F(PhysicsSystemTest, ConstructorMakesBodiesOfTheEntitiesPresent) {
    start();
    ASSERT_NE(rigidBody(ground).body, nullptr);
    EXPECT_EQ(world().getNumCollisionObjects(), 1);
    EXPECT_EQ(toGlm(world().getGravity()), glm::vec3(0.0f, -20.0f, 0.0f));
}

TEST_F(PhysicsSystemTest, BodyIsMadeLazilyWithTheVelocityCarriedAtThatMoment) {
    start();
    const ecs::entity box = makeBox(registry, {0.0f, 5.0f, 0.0f}, glm::vec3(1.0f), 2.0f);
    RigidBody& wanted = rigidBody(box);
    wanted.linearVelocity = {1.0f, 2.0f, 3.0f};
    // Overwrites the first velocity before a body exists, so the body must pick up the value
    // present when it is made.
    wanted.linearVelocity = {4.0f, 5.0f, 6.0f};
    EXPECT_EQ(wanted.body, nullptr);

    // A zero step makes the body without simulating, so gravity has not touched the velocity and
    // it can be compared exactly.
    update(0.0f);
    ASSERT_NE(wanted.body, nullptr);
    EXPECT_EQ(wanted.world, &world());
    EXPECT_EQ(wanted.body->getLinearVelocity(), btVector3(4.0f, 5.0f, 6.0f));

    wanted.linearVelocity = {7.0f, 8.0f, 9.0f}; // too late: the body exists
    update(0.0f);
    EXPECT_EQ(wanted.body->getLinearVelocity(), btVector3(4.0f, 5.0f, 6.0f));
}

TEST_F(PhysicsSystemTest, BodyTakesMassFiltersContinuousCollisionAndEntity) {
    const ecs::entity syringe = makeBox(registry, {0.0f, 5.0f, 0.0f}, glm::vec3(0.1f), 2.0f);
    RigidBody& wanted = rigidBody(syringe);
    wanted.ccd = true;
    wanted.group = 3;
    wanted.mask = 1;
    start();

    const btRigidBody& body = *wanted.body;
    // Bullet stores the inverse of the mass: 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(body.getInvMass(), 0.5f);
    EXPECT_FLOAT_EQ(body.getCcdMotionThreshold(), 0.05f);
    EXPECT_FLOAT_EQ(body.getCcdSweptSphereRadius(), 0.25f);
    EXPECT_EQ(body.getBroadphaseHandle()->m_collisionFilterGroup, 3);
    EXPECT_EQ(body.getBroadphaseHandle()->m_collisionFilterMask, 1);
    EXPECT_EQ(entityOfBody(body), syringe);
    // This is an acceleration, so the box's mass of 2 does not change it.
    EXPECT_EQ(toGlm(body.getGravity()), glm::vec3(0.0f, -20.0f, 0.0f));
    EXPECT_TRUE(rigidBody(ground).body->isStaticObject());
    // A motion threshold of zero is how Bullet marks continuous collision as switched off.
    EXPECT_EQ(rigidBody(ground).body->getCcdMotionThreshold(), 0.0f) << "ccd off";
}

TEST_F(PhysicsSystemTest, EntityWithoutUsableColliderGetsNoBody) {
    const ecs::entity bare = makeBody(registry, {0.0f, 5.0f, 0.0f}, 1.0f);
    const ecs::entity meshWithoutModel = makeBody(registry, {0.0f, 5.0f, 0.0f}, 0.0f);
    registry.emplace<MeshCollider>(meshWithoutModel);
    start();
    update(substep);
    EXPECT_EQ(rigidBody(bare).body, nullptr);
    EXPECT_EQ(rigidBody(meshWithoutModel).body, nullptr);
    // The ground alone is counted; the two others keep their RigidBody component with a null body.
    EXPECT_EQ(physics->bodyCount(), 1u);

    registry.destroy(bare); // nothing to queue
    update(0.0f);
    EXPECT_EQ(physics->bodyCount(), 1u);
}

TEST_F(PhysicsSystemTest, ZeroStepMakesWritesPlacesAndRemovesButDoesNotStep) {
    const ecs::entity box = restingBox();
    const ecs::entity doomed = makeBox(registry, {20.0f, 0.5f, 0.0f}, glm::vec3(1.0f), 1.0f);
    const ecs::entity viewer = player({5.0f, 1.0f, 0.0f}, 90.0f, 30.0f);
    // The doomed box and the viewer were placed after the system started, so this update makes
    // their bodies.
    update(substep);
    calls.clear();
    const int objectsBefore = world().getNumCollisionObjects();

    // A copy is needed: the getter returns a reference into the body, which would follow any
    // movement and make the later comparison pass regardless.
    const btVector3 restingAt = rigidBody(box).body->getCenterOfMassPosition();
    // For a dynamic body the simulation decides the place, so the update must overwrite this
    // position.
    registry.get<Transform>(box).position = {9.0f, 9.0f, 9.0f};
    registry.destroy(doomed);
    EXPECT_EQ(world().getNumCollisionObjects(), objectsBefore) << "queued, not yet removed";
    const ecs::entity newcomer = makeBox(registry, {-20.0f, 0.5f, 0.0f}, glm::vec3(1.0f), 1.0f);

    update(0.0f);

    EXPECT_TRUE(calls.empty()) << "no sub-step, so no dispatch";
    EXPECT_EQ(rigidBody(box).body->getCenterOfMassPosition(), restingAt) << "no sub-step";
    // The expected place is read from the motion state, not the body, because Bullet may show a
    // pose there that differs from the body's latest one.
    btTransform shown;
    rigidBody(box).body->getMotionState()->getWorldTransform(shown);
    EXPECT_EQ(registry.get<Transform>(box).position, toGlm(shown.getOrigin())) << "written back";
    EXPECT_NE(rigidBody(newcomer).body, nullptr);
    EXPECT_EQ(world().getNumCollisionObjects(), objectsBefore) << "one in, one out";
    // Ground, resting box, viewer and newcomer; the doomed box has left.
    EXPECT_EQ(physics->bodyCount(), 4u);

    btTransform playerBody;
    rigidBody(viewer).body->getMotionState()->getWorldTransform(playerBody);
    // For an entity with a camera the Transform holds the eye: the body's origin plus the offset,
    // turned by yaw and pitch.
    const Transform& eye = registry.get<Transform>(viewer);
    expectNear(eye.position, toGlm(playerBody.getOrigin()) + glm::vec3(0.0f, 1.0f, 0.0f));
    expectNear(eye.rotation * glm::vec3(1.0f, 0.0f, 0.0f), viewDirection(90.0f, 30.0f));
    // The body follows the yaw alone. Pitch stays out of it, so looking up or down does not tilt
    // the player's box.
    const btMatrix3x3& facing = rigidBody(viewer).body->getWorldTransform().getBasis();
    expectNear(toGlm(facing * btVector3(1.0f, 0.0f, 0.0f)), viewDirection(90.0f, 0.0f));

    const glm::vec3 eyePosition = eye.position;
    update(0.0f); // the eye offset is added to the body position, not accumulated
    expectNear(registry.get<Transform>(viewer).position, eyePosition);
}

// A frame's length in seconds and the number of fixed sub-steps it should cause.
struct SubStepCase {
    float timeStep;
    int subSteps;
};

class SubStepTest : public PhysicsSystemTest, public ::testing::WithParamInterface<SubStepCase> {};

TEST_P(SubStepTest, DispatchRunsOncePerFixedSubStepAtMostTen) {
    restingBox(); // one manifold: each sub-step gives 2 handlers x 2 orders = 4 calls
    update(GetParam().timeStep);
    EXPECT_EQ(calls.size(), 4u * static_cast<unsigned>(GetParam().subSteps));
}

// Half a sub-step is too short to run one, and 3.5 gives 3. A whole second would need 60 but is
// held to 10, as is a frame of 30 seconds. The halves keep the cases clear of rounding at a whole
// number of sub-steps.
INSTANTIATE_TEST_SUITE_P(FrameLengths, SubStepTest,
                         ::testing::Values(SubStepCase{0.0f, 0}, SubStepCase{substep / 2.0f, 0},
                                           SubStepCase{3.5f * substep, 3},
                                           SubStepCase{10.5f * substep, 10}, SubStepCase{1.0f, 10},
                                           SubStepCase{30.0f, 10}));

// The quaternion's x, y, z and w must land in Bullet's x, y, z and w, and come back the same way;
// a turn about a slanted axis by an odd angle shows any swap.
TEST_F(PhysicsSystemTest, RotationGoesIntoTheBodyAndComesBackOut) {
    const glm::quat turned = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1.0f, 2.0f, 3.0f)));
    const ecs::entity fixed =
        makeBody(registry, {30.0f, 5.0f, 0.0f}, 0.0f, turned); // never written back
    registry.emplace<BoxCollider>(fixed, BoxCollider{glm::vec3(1.0f)});
    // High above the slab and far from the other box, so that no contact disturbs its turning
    // during the test.
    const ecs::entity falling = makeBody(registry, {-30.0f, 50.0f, 0.0f}, 1.0f, turned);
    registry.emplace<BoxCollider>(falling, BoxCollider{glm::vec3(1.0f)});
    start();

    for (const ecs::entity entity : {fixed, falling}) {
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with 1. The expected parts are sin(0.35) times the unit axis for x, y and z,
        // and cos(0.35) for w.
        const btQuaternion inBody = rigidBody(entity).body->getWorldTransform().getRotation();
        EXPECT_NEAR(
            std::abs(inBody.dot(btQuaternion(0.0916433f, 0.1832866f, 0.2749299f, 0.9393727f))),
            1.0f, 1e-4f);
    }
    // Spun about y in free fall: what comes back is the body's own orientation.
    rigidBody(falling).body->setAngularVelocity(btVector3(0.0f, 3.0f, 0.0f));
    for (int i = 0; i < 3; ++i) {
        update(substep); // the motion state shows a sub-step late
    }
    btTransform shown;
    rigidBody(falling).body->getMotionState()->getWorldTransform(shown);
    const btQuaternion spun = shown.getRotation();
    const glm::quat back = registry.get<Transform>(falling).rotation;
    // glm's constructor takes w first, while Bullet's takes it last.
    EXPECT_NEAR(std::abs(glm::dot(back, glm::quat(spun.w(), spun.x(), spun.y(), spun.z()))), 1.0f,
                1e-5f);
    // Without this, a Transform left at its starting rotation could go unnoticed. Two shown
    // sub-steps at 3 radians a second turn the box by about 0.1, giving a dot product near 0.9988.
    EXPECT_LT(std::abs(glm::dot(back, turned)), 0.9999f) << "the spin did not come back";
    EXPECT_EQ(registry.get<Transform>(fixed).rotation, turned);
}

TEST_F(PhysicsSystemTest, OnlyDynamicBodiesAreWrittenBack) {
    const ecs::entity fixed = makeBox(registry, {30.0f, 5.0f, 0.0f}, glm::vec3(1.0f), 0.0f);
    const ecs::entity falling = makeBox(registry, {-30.0f, 5.0f, 0.0f}, glm::vec3(1.0f), 1.0f);
    start();
    // Both transforms are changed after the bodies exist. The static entity must keep this value,
    // while the falling one gets its body's place back.
    registry.get<Transform>(fixed).position = {3.0f, 3.0f, 3.0f};
    registry.get<Transform>(falling).position = {3.0f, 3.0f, 3.0f};
    for (int i = 0; i < 5; ++i) {
        update(substep);
    }
    EXPECT_EQ(registry.get<Transform>(fixed).position, glm::vec3(3.0f, 3.0f, 3.0f));
    // Nothing pushes the box sideways, so x returns exactly to where the body was made.
    EXPECT_EQ(registry.get<Transform>(falling).position.x, -30.0f);
    EXPECT_LT(registry.get<Transform>(falling).position.y, 5.0f);
}

TEST_F(PhysicsSystemTest, RemovingTheComponentTakesTheBodyOutAtTheNextUpdate) {
    const ecs::entity box = restingBox();
    // The entity lives on; losing the component is enough to queue its body, which stays in the
    // world until the next update.
    registry.remove<RigidBody>(box);
    EXPECT_EQ(world().getNumCollisionObjects(), 2);
    update(substep);
    EXPECT_EQ(world().getNumCollisionObjects(), 1);
    EXPECT_EQ(physics->bodyCount(), 1u);
}

TEST_F(PhysicsSystemTest, RemovedFastBodyOutlivesTheContactsPredictedForIt) {
    start();
    // A syringe-like box diving at the ground: Bullet predicts its contact for the next sub-step.
    const ecs::entity syringe = makeBox(registry, {0.0f, 1.0f, 0.0f}, glm::vec3(0.1f), 4.0f);
    auto& rigidBody = registry.get<RigidBody>(syringe);
    // At 150 units a second the box would travel 2.5 in one sub-step, past the surface one unit
    // below it, which makes Bullet predict the contact.
    rigidBody.linearVelocity = btVector3(0.0f, -150.0f, 0.0f);
    rigidBody.ccd = true;
    update(substep);
    // The address is kept for comparison only and is not dereferenced, since the body may be gone
    // by the last checks.
    const btCollisionObject* body = registry.get<RigidBody>(syringe).body;
    // Tells whether a contact manifold in the dispatcher still refers to the body, on either side.
    const auto namesBody = [&] {
        btDispatcher& dispatcher = *world().getDispatcher();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            if (manifold.getBody0() == body || manifold.getBody1() == body) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(namesBody()) << "no predicted contact: the scene does not show the fault";

    registry.destroy(syringe);
    update(0.0f); // out of the world, but the next sub-step's dispatch still walks its contact
    EXPECT_EQ(world().getNumCollisionObjects(), 1);
    EXPECT_TRUE(namesBody());
    // Leaving the world and being freed are separate steps: the system must own the body for as
    // long as a manifold can lead the dispatch to it.
    EXPECT_TRUE(physics->keepsAlive(body));
    // A real sub-step replaces the predicted contacts, after which the body can be released.
    update(substep);
    EXPECT_FALSE(namesBody());
    EXPECT_FALSE(physics->keepsAlive(body));
}

TEST_F(PhysicsSystemTest, ThousandsOfCreateDestroyCyclesLeaveNothingBehind) {
    start();
    for (int cycle = 0; cycle < 3000; ++cycle) {
        // Runs from 0 to 49, which keeps the boxes over the slab, whose edge is at x = 50.
        const float x = static_cast<float>(cycle % 50);
        const ecs::entity box = makeBox(registry, {x, 0.5f, 0.0f}, glm::vec3(1.0f), 1.0f);
        const ecs::entity enemy = makeCapsule(registry, {x, 2.0f, 2.0f}, 0.5f, 1.8f, 80.0f);
        // Bodies are made and stepped before they are destroyed, so contacts may exist when they
        // go.
        update(substep);
        registry.destroy(box);
        registry.destroy(enemy);
        const ecs::entity late = makeBox(registry, {x, 5.0f, 4.0f}, glm::vec3(1.0f), 1.0f);
        // Even cycles make the late box's body and clear the queue between the removals. Odd
        // cycles destroy the late box without a body and leave the other two queued until the next
        // cycle's update.
        if (cycle % 2 == 0) {
            update(0.0f);
        }
        registry.destroy(late); // on odd cycles before any update made its body
    }
    // The last cycle, 2999, is odd, so its box and enemy are still queued and need this update to
    // leave.
    update(0.0f);
    EXPECT_EQ(physics->bodyCount(), 1u);
    EXPECT_EQ(world().getNumCollisionObjects(), 1);
    EXPECT_EQ(registry.alive(), 1u);
}

TEST_F(PhysicsSystemTest, TearDownForgetsBodiesAndStopsListening) {
    const ecs::entity box = restingBox();
    // Destroys the system while the registry and its entities live on, so their components must
    // not keep pointers into the world that went with it.
    physics.reset();
    EXPECT_EQ(rigidBody(box).body, nullptr);
    EXPECT_EQ(rigidBody(box).world, nullptr);
    registry.destroy(box); // must not reach the destroyed system

    // The ground's pointers were cleared with the old system, and the new one gives it a body in
    // its own world.
    start();
    EXPECT_NE(rigidBody(ground).body, nullptr) << "a new system makes the bodies again";
}

} // namespace
