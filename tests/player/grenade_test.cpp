// Grenade fuses and bursts against enemies with real Bullet bodies: the push is checked as the
// change of the body's velocity, impulse / mass.
#include "player/grenade.hpp"

#include "assets/assets.hpp"
#include "audio/sound_slot.hpp"
#include "components/all.hpp"
#include "physics/physics_system.hpp"
#include "world/factories.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <optional>

namespace {

constexpr float enemyMass = 80.0f;
const glm::vec3 burstPoint{0.0f, 1.0f, 0.0f};

class GrenadeTest : public ::testing::Test {
  protected:
    Assets assets;
    ecs::registry registry;
    CollisionRecord record{&registry, {}};
    SoundSlot soundSlot; // no engine, no sound: the grenade still bursts
    std::optional<PhysicsSystem> physics;

    ecs::entity throwGrenade(float fuse) {
        return createGrenade(&assets, registry, burstPoint, 0.0f, glm::vec3(0.0f), 150.0f, fuse);
    }

    // An enemy with its body made, not yet moved by any step.
    ecs::entity enemyAt(glm::vec3 offset) {
        const ecs::entity enemy = createEnemy(&assets, registry, burstPoint + offset);
        if (!physics) {
            physics.emplace(registry, record);
        }
        physics->update(registry, 0.0f);
        return enemy;
    }

    void grenadeFrame(float dt) {
        registry.view<Grenade, Transform>().each(
            [&](ecs::entity entity, Grenade& grenade, const Transform& transform) {
                updateGrenade(soundSlot, registry, dt, entity, grenade, transform);
            });
    }

    glm::vec3 velocity(ecs::entity enemy) {
        const btVector3& v = registry.get<RigidBody>(enemy).body->getLinearVelocity();
        return {v.x(), v.y(), v.z()};
    }
};

struct BurstCase {
    const char* name;
    glm::vec3 offset;  // enemy position minus burst point
    float hp;          // after the burst
    glm::vec3 impulse; // expected push
};

// Names the case in test output (and keeps gtest from dumping padding bytes).
void PrintTo(const BurstCase& c, std::ostream* os) {
    *os << c.name;
}

class BurstTest : public GrenadeTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstTest, HurtsAndPushesOnlyInsideTheRadius) {
    const BurstCase& c = GetParam();
    const ecs::entity enemy = enemyAt(c.offset);
    throwGrenade(0.0f);
    grenadeFrame(1.0f / 60.0f);

    EXPECT_TRUE(registry.view<Grenade>().begin() == registry.view<Grenade>().end());
    EXPECT_FLOAT_EQ(registry.get<Enemy>(enemy).hp, c.hp);
    const glm::vec3 pushed = velocity(enemy) * enemyMass;
    EXPECT_NEAR(pushed.x, c.impulse.x, 0.05f);
    EXPECT_NEAR(pushed.y, c.impulse.y, 0.05f);
    EXPECT_NEAR(pushed.z, c.impulse.z, 0.05f);
    EXPECT_FALSE(std::isnan(pushed.x) || std::isnan(pushed.z));
}

// k = 1 - d^2 / 225: at d = 10, k = 0.5556, so 400 k = 222.2 and 3000 k = 1666.7.
INSTANTIATE_TEST_SUITE_P(
    Distances, BurstTest,
    ::testing::Values(
        BurstCase{"AtTen", {10.0f, 0.0f, 0.0f}, -50.0f, {222.22f, 1666.67f, 0.0f}},
        BurstCase{"AtTenBehind", {0.0f, 0.0f, -10.0f}, -50.0f, {0.0f, 1666.67f, -222.22f}},
        // d^2 = 125, k = 4/9; the upward push ignores the height difference.
        BurstCase{"Diagonal",
                  {6.0f, 5.0f, 8.0f},
                  -50.0f,
                  {400.0f * 4 / 9 * 6 / std::sqrt(125.0f), 3000.0f * 4 / 9,
                   400.0f * 4 / 9 * 8 / std::sqrt(125.0f)}},
        BurstCase{"AtTheBurstPoint", {0.0f, 0.0f, 0.0f}, -50.0f, {0.0f, 3000.0f, 0.0f}},
        BurstCase{"OnTheEdge", {15.0f, 0.0f, 0.0f}, 100.0f, {0.0f, 0.0f, 0.0f}},
        BurstCase{"Beyond", {0.0f, 20.0f, 0.0f}, 100.0f, {0.0f, 0.0f, 0.0f}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GrenadeTest, BurstsInTheFirstFrameItsFuseIsFoundRunOut) {
    const ecs::entity enemy = enemyAt({5.0f, 0.0f, 0.0f});
    const ecs::entity book = throwGrenade(0.15f);

    grenadeFrame(0.1f);
    grenadeFrame(0.1f); // fuse now below 0, but only the next frame looks
    ASSERT_TRUE(registry.valid(book));
    EXPECT_EQ(registry.get<Enemy>(enemy).hp, 100.0f);

    grenadeFrame(0.1f);
    EXPECT_FALSE(registry.valid(book));
    EXPECT_EQ(registry.get<Enemy>(enemy).hp, -50.0f);
    // The dead enemy may tumble now.
    const btVector3 factor = registry.get<RigidBody>(enemy).body->getAngularFactor();
    EXPECT_EQ(factor, btVector3(1.0f, 1.0f, 1.0f));
}

} // namespace
