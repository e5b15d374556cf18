// The crossbow's shots, reload animation and grenade throws, driven by scripted mouse buttons
// with a silent sound engine: every action must happen without a sound.
#include "player/crossbow.hpp"

#include "assets/assets.hpp"
#include "audio/sound_engine.hpp"
#include "audio/sound_slot.hpp"
#include "components/all.hpp"
#include "input/key_codes.hpp"
#include "input/scripted_input.hpp"
#include "world/level.hpp"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include <cmath>
#include <vector>

namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

class CrossbowTest : public ::testing::Test {
  protected:
    Assets assets; // no models: the factories only store the pointers
    SoundEngine silentEngine{false};
    SoundSlot soundSlot{&silentEngine};
    ScriptedInput input;
    ControlSettings controls;
    ControlMemory memory;
    ecs::registry registry;
    ecs::entity gameState = createGameState(registry);
    ecs::entity player = createPlayer(&assets, registry);

    CrossbowTest() {
        // The eye as the physics update leaves it for a body at the origin.
        registry.get<Transform>(player).position = {0.0f, 1.0f, 0.0f};
        // As every earlier frame of play has left it.
        input.setStickyMouseButtons(true);
    }

    void frame(float dt) {
        registry.view<Player, Transform, Camera>().each(
            [&](Player& p, Transform& transform, Camera& camera) {
                // No physics world here: shots aim at the far point of the view ray.
                ActionReader actions(input, controls, memory);
                updateCrossbow(dt, actions, soundSlot, &assets, registry, nullptr, p, transform,
                               camera);
            });
    }

    Player& state() { return registry.get<Player>(player); }
    std::size_t count(auto view) {
        return static_cast<std::size_t>(std::distance(view.begin(), view.end()));
    }
    std::size_t bullets() { return count(registry.view<Bullet>()); }
    std::size_t grenades() { return count(registry.view<Grenade>()); }
    float reloadAnimation() {
        const ecs::entity crossbow = registry.view<Crossbow, Drawable>().front();
        EXPECT_FALSE(registry.get<Drawable>(crossbow).animate);
        return registry.get<Drawable>(crossbow).animationTime;
    }
};

TEST_F(CrossbowTest, ShotStraightAheadLeavesTheMuzzleAtSyringeSpeedTowardsTheFarPoint) {
    state().damage = 70.0f;
    input.pressButton(mouseButtons::left);
    frame(1.0f / 60.0f);

    ASSERT_EQ(bullets(), 1u);
    const ecs::entity syringe = registry.view<Bullet>().front();
    const glm::vec3 muzzle{2.2f, 0.5f, 0.8f};
    expectNear(registry.get<Transform>(syringe).position, muzzle);
    // Nothing under the cross-hair: towards eye + 1000 F, a little left and up of parallel.
    const glm::vec3 velocity = toGlm(registry.get<RigidBody>(syringe).linearVelocity);
    expectNear(velocity, 150.0f * glm::normalize(glm::vec3(1000.0f, 1.0f, 0.0f) - muzzle), 1e-3f);
    EXPECT_NEAR(glm::length(velocity), 150.0f, 1e-3f);
    EXPECT_GT(velocity.y, 0.0f);
    EXPECT_LT(velocity.z, 0.0f);
    EXPECT_EQ(registry.get<Bullet>(syringe).damage, 70.0f);
    EXPECT_EQ(state().shootCooldown, 0.5f); // the remainder below 0 is dropped
    EXPECT_FALSE(soundSlot.lastSound);
}

TEST_F(CrossbowTest, HeldButtonShootsOnceEveryReloadTime) {
    input.pressButton(mouseButtons::left);
    std::vector<int> shotFrames;
    for (int i = 0; i < 13; ++i) {
        const std::size_t before = bullets();
        frame(0.125f); // exact in binary, so the cooldown reaches exactly 0 after 0.5 s
        if (bullets() > before) {
            shotFrames.push_back(i);
        }
    }
    EXPECT_EQ(shotFrames, (std::vector<int>{0, 4, 8, 12}));
}

TEST_F(CrossbowTest, ReloadAnimationRunsFromZeroToOneAndStays) {
    input.pressButton(mouseButtons::left);
    frame(0.125f);
    input.releaseButton(mouseButtons::left);
    // The sticky release is read before the next frame.
    input.mouseButtonPressed(mouseButtons::left);
    EXPECT_EQ(reloadAnimation(), 0.0f);

    const std::vector<float> expected{0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f};
    for (const float time : expected) {
        frame(0.125f);
        EXPECT_EQ(reloadAnimation(), time);
    }
    EXPECT_EQ(bullets(), 1u);
}

TEST_F(CrossbowTest, ThrowStraightAheadLeavesTheHandWithALitFuse) {
    input.click(mouseButtons::middle);
    frame(0.05f);

    ASSERT_EQ(grenades(), 1u);
    const ecs::entity book = registry.view<Grenade>().front();
    expectNear(registry.get<Transform>(book).position, {1.0f, 0.7f, 0.5f});
    expectNear(toGlm(registry.get<RigidBody>(book).linearVelocity), {20.0f, 0.0f, 0.0f});
    EXPECT_EQ(registry.get<Grenade>(book).damage, 150.0f);
    // The grenades' fuses run at the end of the same update, the new one's included.
    EXPECT_FLOAT_EQ(registry.get<Grenade>(book).fuse, 2.0f - 0.05f);
    EXPECT_EQ(state().grenades, 0);
    EXPECT_FLOAT_EQ(state().grenadeCooldown, 0.1f - 0.05f);
}

struct ThrowCase {
    int grenades;
    bool spectator;
    std::size_t thrown;
    int grenadesAfter;
};

// Names the case in test output (and keeps gtest from dumping padding bytes).
void PrintTo(const ThrowCase& c, std::ostream* os) {
    *os << "grenades " << c.grenades << (c.spectator ? ", spectator" : "");
}

class ThrowRuleTest : public CrossbowTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrowRuleTest, ThrowsOnlyWithGrenadesLeftUnlessSpectating) {
    const ThrowCase& c = GetParam();
    state().grenades = c.grenades;
    registry.get<GameState>(gameState).spectator = c.spectator;
    input.click(mouseButtons::middle);
    frame(0.05f);
    EXPECT_EQ(grenades(), c.thrown);
    EXPECT_EQ(state().grenades, c.grenadesAfter);
}

INSTANTIATE_TEST_SUITE_P(Counts, ThrowRuleTest,
                         ::testing::Values(ThrowCase{1, false, 1, 0}, ThrowCase{0, false, 0, 0},
                                           ThrowCase{0, true, 1, 0}, ThrowCase{3, true, 1, 3}));

TEST_F(CrossbowTest, SecondClickWithinTheCooldownThrowsNothing) {
    state().grenades = 5;
    const float dt = 0.0625f;
    std::vector<std::size_t> counts;
    for (int i = 0; i < 3; ++i) {
        input.click(mouseButtons::middle);
        frame(dt);
        counts.push_back(grenades());
    }
    // 0.1 - 0.0625 is still above 0 at the second click; at the third the cooldown has run out.
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 1, 2}));
    EXPECT_EQ(state().grenades, 3);
}

TEST_F(CrossbowTest, HoldingTheMiddleButtonThrowsOnlyOnceItIsLetGo) {
    input.pressButton(mouseButtons::middle);
    for (int i = 0; i < 3; ++i) {
        frame(0.2f);
    }
    EXPECT_EQ(grenades(), 0u);
    input.releaseButton(mouseButtons::middle);
    frame(0.2f);
    EXPECT_EQ(grenades(), 1u);
}

// Recorded pad states: the right trigger held shoots as the left button does, the left trigger
// throws once as it is pulled.
TEST_F(CrossbowTest, TheTriggersShootAndThrow) {
    state().grenades = 5;
    GamepadState pad;
    pad.connected = true;
    pad.axes[padAxes::rightTrigger] = 1.0f;
    pad.axes[padAxes::leftTrigger] = 0.9f;
    input.setGamepad(pad);
    for (int i = 0; i < 3; ++i) {
        frame(0.25f);
    }
    EXPECT_EQ(bullets(), 2u) << "one shot every reload time while held";
    EXPECT_EQ(grenades(), 1u) << "pulled once, thrown once";
}

TEST(CrossbowSwayTest, CrossbowSwaysAroundItsRestPosition) {
    const Crossbow crossbow;
    struct Case {
        float t;
        float y;
        float z;
    };
    // A hundredth of a unit up and down at 2 rad/s and along z at 3 rad/s.
    const Case cases[] = {{0.0f, -0.29158529f, 0.4f},
                          {0.5f, -0.29090703f, 0.40997495f},
                          {1.0f, -0.29858880f, 0.40141120f}};
    for (const Case& c : cases) {
        Transform transform;
        swayCrossbow(c.t, crossbow, transform);
        expectNear(transform.position, {0.7f, c.y, c.z}, 1e-6f);
    }
    for (float t = 0.0f; t < 20.0f; t += 0.37f) {
        Transform transform;
        swayCrossbow(t, crossbow, transform);
        EXPECT_EQ(transform.position.x, 0.7f);
        EXPECT_LE(std::abs(transform.position.y + 0.3f), 0.01f + 1e-6f) << t;
        EXPECT_LE(std::abs(transform.position.z - 0.4f), 0.01f + 1e-6f) << t;
    }
}

} // namespace
