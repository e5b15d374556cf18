// The aim ray on a real Bullet world with the factories' bodies and collision filters: what lies
// under the cross-hair, and what the ray passes through.
#include "player/aim.hpp"

#include "assets/assets.hpp"
#include "components/all.hpp"
#include "physics/physics_system.hpp"
#include "world/factories.hpp"
#include "world/level.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

class AimTest : public ::testing::Test {
  protected:
    Assets assets; // no models: the factories only store the pointers
    ecs::registry registry;
    CollisionRecord record{&registry, {}};
    std::optional<PhysicsSystem> physics;
    const glm::vec3 eye{0.0f, 1.0f, 3.0f};
    const glm::vec3 front{1.0f, 0.0f, 0.0f};

    AimTest() {
        // A wall across the view whose near face is at x = 20, and the player itself.
        createBox(&assets, registry, {21.0f, 1.0f, 3.0f}, {0, 0, 0}, {2.0f, 10.0f, 10.0f});
        createPlayer(&assets, registry);
    }

    const btDiscreteDynamicsWorld* world() {
        if (!physics) {
            physics.emplace(registry, record);
        }
        physics->update(registry, 0.0f); // makes the bodies without moving anything
        return registry.get<RigidBody>(registry.view<Player>().front()).world;
    }
};

TEST_F(AimTest, RayPassesThroughThePlayerSyringesAndGrenadesToTheWall) {
    createBullet(&assets, registry, eye + 4.0f * front, front, 50.0f);
    createGrenade(&assets, registry, eye + 8.0f * front, 0.0f, front, 150.0f, 2.0f);
    const glm::vec3 aim = aimPoint(registry, world(), eye, front);
    EXPECT_NEAR(aim.x, 20.0f, 0.05f);
    EXPECT_NEAR(aim.y, eye.y, 1e-4f);
    EXPECT_NEAR(aim.z, eye.z, 1e-4f);
}

TEST_F(AimTest, RayStopsAtWhatASyringeWouldMeetFirst) {
    struct Case {
        const char* name;
        std::function<void()> place;
        float hitX;
    };
    const Case cases[] = {
        {"item",
         [this] {
             const ecs::entity point = registry.create();
             registry.emplace<ItemSpawn>(point);
             createItem(&assets, registry, eye + 12.0f * front, ItemType::food, point);
         },
         11.0f},
        {"enemy", [this] { createEnemy(&assets, registry, eye + 10.0f * front); }, 9.5f},
    };
    // Each case adds its thing nearer than the last one's, so the nearest is the new one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.place();
        EXPECT_NEAR(aimPoint(registry, world(), eye, front).x, c.hitX, 0.05f);
    }
}

TEST_F(AimTest, WithNothingAheadOrNoWorldTheAimIsTheFarPoint) {
    const glm::vec3 back{-1.0f, 0.0f, 0.0f};
    const glm::vec3 far = eye + 1000.0f * back;
    const glm::vec3 aim = aimPoint(registry, world(), eye, back);
    EXPECT_NEAR(aim.x, far.x, 1e-3f);
    EXPECT_EQ(aimPoint(registry, nullptr, eye, front), eye + 1000.0f * front);
}

TEST_F(AimTest, ABodyWhoseEntityIsGoneIsNotAimedAt) {
    const ecs::entity enemy = createEnemy(&assets, registry, eye + 10.0f * front);
    const btDiscreteDynamicsWorld* bodies = world();
    // Destroyed during play: its body stays in the world until the next physics update.
    registry.destroy(enemy);
    EXPECT_NEAR(aimPoint(registry, bodies, eye, front).x, 20.0f, 0.05f);
}

} // namespace
