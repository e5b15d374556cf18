// The record of hits, hurts, waves and pick-ups: how each event is noted, from which side a hurt
// comes, how the glow and the marks fade in game time, and when the heart beats. Also how the
// rules note them: a syringe's hit and kill, an enemy's touch, a wave's start, a pick-up.
#include "gameplay/player_feedback.hpp"

#include "gameplay/enemy_ai_system.hpp"
#include "gameplay_scene.hpp"
#include "world/factories.hpp"
#include "world/level.hpp"

#include <gtest/gtest.h>

#include <array>

namespace {

using gameplay_scene::Scene;

// Places in the four-part arrays of glow, glowWish and edgeShares().
constexpr std::size_t left = 0;
constexpr std::size_t right = 1;
constexpr std::size_t top = 2;
constexpr std::size_t bottom = 3;

// The answer has x to the right and y ahead, with length 1 however far the attacker is. At yaw 90
// the view runs along +z and its right is -x, so an attacker at (5, 0, 0) is seen at (-1, 0), on
// the left.
TEST(HurtDirectionTest, SidesAsTheViewSeesThem) {
    struct Case {
        float yaw;          // degrees; 0 looks along +x
        glm::vec3 attacker; // the eye stands at the origin
        glm::vec2 seen;
    };
    for (const Case& c :
         {Case{0.0f, {5, 0, 0}, {0, 1}},   // ahead
          Case{0.0f, {-5, 3, 0}, {0, -1}}, // behind, whatever the height
          Case{0.0f, {0, 0, 5}, {1, 0}},   // +z is to the right of +x
          Case{0.0f, {0, 0, -5}, {-1, 0}}, Case{90.0f, {0, 0, 5}, {0, 1}}, // turned towards +z
          Case{90.0f, {5, 0, 0}, {-1, 0}},
          Case{0.0f, {0, 4, 0}, {0, 0}}}) { // straight above: no side
        const glm::vec2 seen = hurtDirection({0, 0, 0}, c.yaw, c.attacker);
        EXPECT_NEAR(seen.x, c.seen.x, 1e-5f) << c.yaw << " " << c.attacker.x << " " << c.attacker.z;
        EXPECT_NEAR(seen.y, c.seen.y, 1e-5f) << c.yaw << " " << c.attacker.x << " " << c.attacker.z;
    }
}

// The sign of each coordinate picks the edge and its size is the share. With no side at all, as
// for an attacker straight above, all four edges get a full share.
TEST(EdgeSharesTest, TheSideItCameFromGlows) {
    EXPECT_EQ(edgeShares({1, 0}), (std::array<float, 4>{0, 1, 0, 0}));
    EXPECT_EQ(edgeShares({-1, 0}), (std::array<float, 4>{1, 0, 0, 0}));
    EXPECT_EQ(edgeShares({0, 1}), (std::array<float, 4>{0, 0, 1, 0}));
    EXPECT_EQ(edgeShares({0, -1}), (std::array<float, 4>{0, 0, 0, 1}));
    EXPECT_EQ(edgeShares({0, 0}), (std::array<float, 4>{1, 1, 1, 1}));
    // x = 0.6 goes to the right and y = -0.8 to the bottom. The shares are not scaled to add up to
    // 1; here they make 1.4.
    const std::array<float, 4> diagonal = edgeShares({0.6f, -0.8f});
    EXPECT_FLOAT_EQ(diagonal[right], 0.6f);
    EXPECT_FLOAT_EQ(diagonal[bottom], 0.8f);
    EXPECT_EQ(diagonal[left], 0.0f);
}

TEST(FeedbackTest, AHurtGlowsInQuicklyAndIsGoneWithinHalfASecond) {
    Feedback feedback;
    EXPECT_TRUE(noteHurt(feedback, {1, 0}));
    float brightest = 0.0f;
    float time = 0.0f;
    // Ends when the glow has gone out. The glow must already show after the first step, or the
    // loop would stop there and the check of the brightest value would fail; one that never fades
    // runs to 2 s and fails the check of the time.
    for (; time < 2.0f; time += 1.0f / 60.0f) {
        advanceFeedback(feedback, 100.0f, 1.0f / 60.0f);
        brightest = std::max(brightest, feedback.glow[right]);
        EXPECT_EQ(feedback.glow[left], 0.0f);
        if (feedback.glow[right] <= 0.0f) {
            break;
        }
    }
    EXPECT_GT(brightest, 0.5f);
    EXPECT_LE(time, 0.6f) << "faded out within about half a second";
}

TEST(FeedbackTest, HurtsAreHeardAtMostAboutThreeTimesASecond) {
    Feedback feedback;
    int heard = 0;
    for (int frame = 0; frame < 120; ++frame) { // two seconds of touching, two reports a frame
        // noteHurt() returns whether this hurt is to be heard. Six in 120 frames is one in about
        // 20, so most reports return false, yet they still keep the glow up.
        heard += noteHurt(feedback, {0, 1}) ? 1 : 0;
        heard += noteHurt(feedback, {0, 1}) ? 1 : 0;
        advanceFeedback(feedback, 100.0f, 1.0f / 60.0f);
    }
    EXPECT_EQ(heard, 6);
    EXPECT_GT(feedback.glow[top], 0.9f) << "a lasting touch keeps its edge lit";
}

TEST(FeedbackTest, MarksAndBannersLastTheirTime) {
    Feedback feedback;
    noteSyringeHit(feedback, false);
    noteWaveStart(feedback, 3);
    notePickup(feedback, ItemType::food);
    EXPECT_FALSE(feedback.killMarker);
    EXPECT_EQ(feedback.bannerWave, 3);
    EXPECT_EQ(feedback.pickupType, ItemType::food);
    // The steps add up: at 0.19 s the hit mark still shows, at 0.21 s it is gone while the banner
    // stays, and at 2.01 s the banner and the pick-up's name are gone too.
    advanceFeedback(feedback, 100.0f, 0.19f);
    EXPECT_GT(feedback.hitMarkerTime, 0.0f);
    advanceFeedback(feedback, 100.0f, 0.02f);
    EXPECT_LE(feedback.hitMarkerTime, 0.0f);
    EXPECT_GT(feedback.bannerTime, 0.0f);
    advanceFeedback(feedback, 100.0f, 1.8f);
    EXPECT_LE(feedback.bannerTime, 0.0f);
    EXPECT_LE(feedback.pickupTime, 0.0f);
}

TEST(FeedbackTest, BelowAQuarterOfTheHitPointsTheHeartBeatsAndTheEdgesPulse) {
    Feedback feedback;
    int beats = 0;
    float brightest = 0.0f;
    for (int frame = 0; frame < 360; ++frame) { // six seconds
        // 30 of 100 hit points is still above the quarter, so six seconds bring neither a beat nor
        // a pulse.
        beats += advanceFeedback(feedback, 30.0f, 1.0f / 60.0f) ? 1 : 0;
    }
    EXPECT_EQ(beats, 0);
    EXPECT_EQ(feedback.pulse, 0.0f);
    for (int frame = 0; frame < 360; ++frame) {
        beats += advanceFeedback(feedback, 24.0f, 1.0f / 60.0f) ? 1 : 0;
        brightest = std::max(brightest, feedback.pulse);
    }
    // With the first beat at once, the fifth comes after four periods and a sixth would need five.
    // Five beats in 6 s therefore hold for a period of roughly 1.2 to 1.5 s.
    EXPECT_EQ(beats, 5) << "one beat every " << heartbeatPeriod << " s, the first at once";
    EXPECT_GT(brightest, 0.5f);
    // A single step at full hit points has to clear the pulse; it does not fade out.
    advanceFeedback(feedback, 100.0f, 1.0f / 60.0f);
    EXPECT_EQ(feedback.pulse, 0.0f) << "food brings the hit points back";
}

class FeedbackRulesTest : public ::testing::Test, protected Scene {
  protected:
    // A reference to the record in the registry, so each call sees what the rules have just noted.
    Feedback& feedback() { return *gameFeedback(registry); }
};

TEST_F(FeedbackRulesTest, ASyringeMarksItsHitAndTheStrongerMarkWhenItFinishes) {
    const ecs::entity enemy = createEnemy(&assets, registry, {0, 1, 0});
    // Two syringes of 50 against 100 hit points: the first leaves 50 and sets the plain mark, the
    // second leaves 0 and sets the mark of a kill.
    for (const bool finishes : {false, true}) {
        const ecs::entity syringe = createBullet(&assets, registry, {0, 1, 0}, {1, 0, 0}, 50.0f);
        enemyAi.onCollision(registry, enemy, syringe);
        // No time passes between the hit and the check, so the full duration is still there and
        // can be compared exactly.
        EXPECT_EQ(feedback().hitMarkerTime, hitMarkerDuration);
        EXPECT_EQ(feedback().killMarker, finishes) << registry.get<Enemy>(enemy).hp;
    }
}

TEST_F(FeedbackRulesTest, AnEnemysTouchLightsItsSideUnlessTheMaskStopsIt) {
    const ecs::entity player = createPlayer(&assets, registry);
    const glm::vec3 eye = registry.get<Transform>(player).position;
    registry.get<Camera>(player).yaw = 0.0f;
    const ecs::entity enemy = createEnemy(&assets, registry, eye + glm::vec3(0, 0, -1)); // left
    // The masked touch comes first, while nothing is lit yet; after an unmasked one the wish would
    // already be set and the check for zeros would mean nothing.
    registry.get<Player>(player).maskTime = 5.0f;
    enemyAi.onCollision(registry, enemy, player);
    EXPECT_EQ(feedback().glowWish, (std::array<float, 4>{}));

    registry.get<Player>(player).maskTime = 0.0f;
    enemyAi.onCollision(registry, enemy, player);
    // The touch sets glowWish at once. advanceFeedback() does not run in this test, so the glow
    // itself is not looked at.
    EXPECT_FLOAT_EQ(feedback().glowWish[left], 1.0f);
    EXPECT_EQ(feedback().glowWish[right], 0.0f);
}

TEST_F(FeedbackRulesTest, AWaveStartAndAPickUpAreAnnounced) {
    // The first update starts wave 1 by itself, here with neither a player nor a spawn point made
    // by the test.
    enemyAi.update(registry, 1.0f / 60.0f, &assets, random);
    EXPECT_EQ(feedback().bannerWave, 1);
    EXPECT_EQ(feedback().bannerTime, bannerDuration);

    const ecs::entity player = createPlayer(&assets, registry);
    const ecs::entity point = spawnPoint<ItemSpawn>({0, 1, 0});
    const ecs::entity item = createItem(&assets, registry, {0, 1, 0}, ItemType::mask, point);
    itemSystem.onCollision(registry, player, item);
    EXPECT_EQ(feedback().pickupType, ItemType::mask);
    EXPECT_EQ(feedback().pickupTime, pickupNameDuration);
}

} // namespace
