// The pre-tick walk over contact manifolds: call order across handlers, the projectile filter on
// the first contact slot's impulse, and handlers that destroy entities mid-walk.
#include "physics/collision_dispatch.hpp"

#include "components/weapon_components.hpp"
#include "physics/body_entity.hpp"
#include "physics_scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace physics_scene;

namespace {

class CollisionDispatchTest : public PhysicsSceneTest {
  protected:
    // The entities of the one manifold the scene holds, as body 0 and body 1.
    std::pair<ecs::entity, ecs::entity> onlyManifold() {
        btDispatcher& dispatcher = *world().getDispatcher();
        EXPECT_EQ(dispatcher.getNumManifolds(), 1);
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(0);
        return {entityOfBody(*manifold.getBody0()), entityOfBody(*manifold.getBody1())};
    }

    // A unit box on the ground, settled so that its manifold exists and the solver has acted.
    ecs::entity settledBox() {
        const ecs::entity box = makeBox(registry, {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), 1.0f);
        start();
        for (int i = 0; i < 5; ++i) {
            update(substep);
        }
        calls.clear();
        return box;
    }
};

TEST_F(CollisionDispatchTest, EveryHandlerGetsBothOrdersInTurn) {
    settledBox();
    update(substep);
    const auto [x, y] = onlyManifold();
    const std::vector<HandlerCall> expected{
        {&enemies, y, x}, {&enemies, x, y}, {&items, y, x}, {&items, x, y}};
    EXPECT_EQ(calls, expected);
}

TEST_F(CollisionDispatchTest, HandlerDestroyingItsSecondEntityCutsEveryLaterCall) {
    settledBox();
    btDiscreteDynamicsWorld& bodies = world(); // the ground may be the one destroyed
    enemies.reaction = [](ecs::registry& entities, ecs::entity, ecs::entity second) {
        entities.destroy(second);
    };
    update(2.0f * substep);
    ASSERT_EQ(calls.size(), 1u) << "nothing after the first call, in this or the next sub-step";
    EXPECT_EQ(calls[0].handler, &enemies);
    EXPECT_FALSE(registry.valid(calls[0].second));
    EXPECT_EQ(physics->bodyCount(), 1u) << "the destroyed entity's body left at the update's end";
    EXPECT_EQ(bodies.getNumCollisionObjects(), 1);
}

struct ImpulseCase {
    const char* name;
    bool projectile;
    bool touching; // resting under gravity, or floating 0.01 above with boxes overlapping
    bool delivered;
};

class ProjectileFilterTest : public CollisionDispatchTest,
                             public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(ProjectileFilterTest, ProjectilePairsWaitForTheSolverOthersOnlyNeedOverlap) {
    const ImpulseCase& c = GetParam();
    const float lift = c.touching ? 0.0f : 0.01f;
    const ecs::entity box = makeBox(registry, {0.0f, 0.5f + lift, 0.0f}, glm::vec3(1.0f), 1.0f);
    if (c.projectile) {
        registry.emplace<Bullet>(box, Bullet{50.0f});
    }
    start();
    if (!c.touching) {
        registry.get<RigidBody>(box).body->setGravity({0.0f, 0.0f, 0.0f});
    }
    for (int i = 0; i < 5; ++i) {
        update(substep);
    }
    const auto [body0, body1] = onlyManifold();
    EXPECT_EQ(calls.empty(), !c.delivered);
    if (c.delivered) {
        EXPECT_EQ(calls.back(), (HandlerCall{&items, body0, body1}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ProjectileFilterTest,
    ::testing::Values(ImpulseCase{"projectile_pushed_by_solver", true, true, true},
                      ImpulseCase{"projectile_only_overlapping", true, false, false},
                      ImpulseCase{"plain_body_pushed_by_solver", false, true, true},
                      ImpulseCase{"plain_body_only_overlapping", false, false, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CollisionDispatchTest, PairWithAnEntityDestroyedOutsideTheStepIsNotDelivered) {
    const ecs::entity box = settledBox();
    registry.destroy(box); // queued; its body still takes part in this update's step
    update(substep);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(world().getNumCollisionObjects(), 1);
}

// A handler that acts on marked entities, and on its first call marks the other entity too.
struct Marked {
    int unused = 0;
};

class MarkingHandler final : public CollisionHandler {
  public:
    MarkingHandler() : CollisionHandler({{&componentKind<Marked>, anyEntity}}) {}

    void onCollision(ecs::registry& registry, ecs::entity first, ecs::entity second) override {
        touched.push_back(first);
        touched.push_back(second);
        if (!registry.all_of<Marked>(second)) {
            registry.emplace<Marked>(second);
        }
    }

    std::vector<ecs::entity> touched;
};

TEST(CollisionDispatch, ComponentsAHandlerAddsCountForTheRestOfTheWalk) {
    ecs::registry registry;
    MarkingHandler marking;
    CollisionRecord record{&registry, {&marking}};
    const ecs::entity ground = makeGround(registry);
    std::vector<ecs::entity> boxes;
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(
            makeBox(registry, {3.0f * static_cast<float>(i), 0.5f, 0.0f}, glm::vec3(1.0f), 1.0f));
    }
    registry.emplace<Marked>(boxes[0]);
    PhysicsSystem physics(registry, record);
    physics.update(registry, substep); // the boxes' manifolds appear in the first step
    marking.touched.clear();
    registry.remove<Marked>(ground);

    // Every manifold holds the ground; the first is box 0's, which gets the ground marked. Each
    // later pair holds the ground, now marked, so the handler must hear of every box.
    btDispatcher& dispatcher = *registry.get<RigidBody>(ground).world->getDispatcher();
    ASSERT_EQ(dispatcher.getNumManifolds(), 3);
    const btPersistentManifold& first = *dispatcher.getManifoldByIndexInternal(0);
    ASSERT_TRUE(entityOfBody(*first.getBody0()) == boxes[0] ||
                entityOfBody(*first.getBody1()) == boxes[0]);
    physics.update(registry, substep);
    for (const ecs::entity box : boxes) {
        EXPECT_TRUE(std::find(marking.touched.begin(), marking.touched.end(), box) !=
                    marking.touched.end())
            << "the handler did not hear of box " << ecs::to_entity(box);
    }
}

} // namespace
