// Shots land under the cross-hair, and syringes that miss leave the world. Whole frames of play
// as the game runs them (game update, syringe expiry, physics): the real crossbow, factories,
// Bullet bodies with their collision filters, the collision dispatch and the enemy's hit.
#include "gameplay_scene.hpp"
#include "input/key_codes.hpp"
#include "world/factories.hpp"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

using gameplay_scene::PlayingScene;

class ShotTest : public ::testing::Test, protected PlayingScene {
  protected:
    // No spawn points: no other enemy comes, and no wave starts.
    ShotTest() {
        state().wave = 1;
        state().nextWaveKills = 1000;
    }

    glm::vec3 eye() { return registry.get<Transform>(player).position; }

    // Turns the view so that the cross-hair lies on point.
    void lookAt(const glm::vec3& point) {
        const glm::vec3 view = glm::normalize(point - eye());
        camera().pitch = glm::degrees(std::asin(view.y));
        camera().yaw = glm::degrees(std::atan2(view.z, view.x));
    }

    // One click of the left button held for one frame of play.
    void shootOnce(float dt) {
        input.pressButton(mouseButtons::left);
        frame(dt);
        input.releaseButton(mouseButtons::left);
        input.mouseButtonPressed(mouseButtons::left); // reads the sticky release: no second shot
    }

    void lookUp(float pitch) {
        camera().pitch = pitch;
        camera().yaw = 0.0f;
    }
};

class ShotAtAnEnemyTest : public ShotTest, public ::testing::WithParamInterface<float> {};

// Before, the syringe flew parallel to the view from beside the eye and passed 0.8 units to the
// right of an enemy's centre; nearer than about 1.7 units it could not hit at all.
TEST_P(ShotAtAnEnemyTest, SyringeShotAtTheCentreOfAnEnemyHitsIt) {
    const float distance = GetParam();
    const ecs::entity enemy = createEnemy(&assets, registry, {distance, 0.45f, 3.0f});
    for (int i = 0; i < 10; ++i) {
        frame(1.0f / 60.0f); // the enemy settles on the ground
    }
    const Enemy& target = registry.get<Enemy>(enemy);
    ASSERT_EQ(target.hp, 100.0f);

    lookAt(registry.get<Transform>(enemy).position);
    shootOnce(1.0f / 60.0f);
    ASSERT_EQ(count<Bullet>(), 1u);
    for (int i = 0; i < 60 && count<Bullet>() > 0; ++i) {
        frame(1.0f / 60.0f);
    }
    EXPECT_EQ(target.hp, 50.0f);
    EXPECT_EQ(count<Bullet>(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Distances, ShotAtAnEnemyTest, ::testing::Values(1.2f, 3.0f, 15.0f, 40.0f),
                         [](const auto& test) {
                             return std::to_string(static_cast<int>(test.param * 10)) + "Tenths";
                         });

struct MissCase {
    const char* name;
    float pitch;
    float minLife, maxLife; // seconds from the shot until the syringe is gone
};

// Names the case in test output (and keeps gtest from dumping padding bytes).
void PrintTo(const MissCase& c, std::ostream* os) {
    *os << c.name;
}

class MissTest : public ShotTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissTest, SyringeThatMeetsNothingLeavesTheWorld) {
    const MissCase& c = GetParam();
    lookUp(c.pitch);
    const float dt = 1.0f / 60.0f;
    shootOnce(dt);
    ASSERT_EQ(count<Bullet>(), 1u);
    const std::size_t bodiesInFlight = physics->bodyCount();

    float life = 0.0f;
    while (count<Bullet>() > 0 && life < 20.0f) {
        frame(dt);
        life += dt;
    }
    EXPECT_GT(life, c.minLife);
    EXPECT_LT(life, c.maxLife);
    EXPECT_EQ(physics->bodyCount(), bodiesInFlight - 1) << "its body left with it";
}

INSTANTIATE_TEST_SUITE_P(
    Shots, MissTest,
    ::testing::Values(
        // Straight up it would come down after 15 s; it goes when 10 s old.
        MissCase{"StraightUpGoesWhenTenSecondsOld", 89.0f, 9.9f, 10.1f},
        // Flat over the edge of the ground it falls below y = -50 after about 5.9 s.
        MissCase{"OffTheEdgeGoesBelowMinusFifty", 20.0f, 5.5f, 6.5f}),
    [](const auto& test) { return std::string(test.param.name); });

// Holding the trigger at the sky used to pile up falling bodies without end.
TEST_F(ShotTest, ThousandShotsAtTheSkyLeaveABoundedNumberOfSyringes) {
    const std::size_t levelBodies = physics->bodyCount();
    lookUp(45.0f);
    input.pressButton(mouseButtons::left);
    int shots = 0;
    std::size_t mostSyringes = 0;
    std::size_t mostBodies = 0;
    const Player& crossbow = registry.get<Player>(player);
    while (shots < 1000) {
        frame(1.0f / 20.0f);
        // Only a shot sets the cooldown to the full reload time; every other frame lowers it.
        shots += crossbow.shootCooldown == 1.0f / crossbow.fireRate ? 1 : 0;
        mostSyringes = std::max(mostSyringes, count<Bullet>());
        mostBodies = std::max(mostBodies, physics->bodyCount());
    }
    // Two shots a second, each gone within 10 s: 20 in flight, one more in the frame of a shot.
    EXPECT_LE(mostSyringes, 21u);
    EXPECT_LE(mostBodies, levelBodies + 21u);
    EXPECT_GE(mostSyringes, 15u) << "the syringes flew for their whole time";
}

} // namespace
