// Waves, spawning, steering, deaths and contacts of EnemyAiSystem, on a real registry and, where
// bodies matter, a real Bullet world.
#include "gameplay/enemy_ai_system.hpp"

#include "gameplay/enemy_spawning.hpp"
#include "gameplay_scene.hpp"
#include "world/factories.hpp"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using gameplay_scene::PlayingScene;
using gameplay_scene::Scene;

constexpr float pi = glm::pi<float>();

// The points lie far more than 3 units apart, so an enemy set down within 3 units of one can be
// matched to that point alone.
const glm::vec3 enemyPoints[] = {{-40, 1, -21}, {74, 1, 21}, {102, 1, -178}, {49, 1, -210}};
const glm::vec3 itemPoints[] = {{24, 1, -115}, {-20, 1, 40}, {60, 1, -60}, {5, 1, -200}};

// Shared base of the wave, contact and steering tests. It adds no spawn points, player or bodies
// by itself; each test makes just those it needs, since their absence is a case of its own.
class EnemyAiTest : public ::testing::Test, protected Scene {
  protected:
    void addSpawnPoints() {
        for (const glm::vec3& point : enemyPoints) {
            spawnPoint<EnemySpawn>(point);
        }
        for (const glm::vec3& point : itemPoints) {
            spawnPoint<ItemSpawn>(point);
        }
    }
    // Runs one frame of the enemy system alone. Physics is not stepped here, so contacts and
    // movement happen only where a test steps the physics or calls onCollision itself.
    void update(float dt) { enemyAi.update(registry, dt, &assets, random); }
};

// Starts from the untouched state, wave 0. Wave 1 brings 10 enemies, and the kill target is the
// kills so far plus the wave's size: 0 + 10.
TEST_F(EnemyAiTest, FirstFrameOfPlayStartsWaveOneWithAnItemAndNoEnemyYet) {
    addSpawnPoints();
    createPlayer(&assets, registry);
    update(0.02f);

    EXPECT_EQ(state().wave, 1);
    EXPECT_EQ(state().enemiesToSpawn, 10);
    EXPECT_EQ(state().nextWaveKills, 10);
    // The batch timer is set to its 1 s interval and loses this frame's 0.02 s at once, while the
    // item timer below still holds its full 10 s.
    EXPECT_FLOAT_EQ(state().spawnTimer, 1.0f - 0.02f);
    EXPECT_EQ(state().itemTimer, 10.0f);
    EXPECT_EQ(count<Item>(), 1u);
    EXPECT_EQ(count<Enemy>(), 0u);
}

// Kills equal to the target start wave 2 on the first update: 30 enemies, target 10 + 30 = 40.
// They come in batches of 4, and a batch is never cut short, so 8 batches make 32 and the
// remaining count ends at 30 - 32 = -2.
TEST_F(EnemyAiTest, WaveTwoSpawnsWholeBatchesAndEndsAfterItsKills) {
    addSpawnPoints();
    state().wave = 1;
    state().kills = 10;
    state().nextWaveKills = 10;

    std::vector<std::size_t> batches;
    std::size_t before = 0;
    // At one batch a second, 15 s leaves room for more than 8 batches, so finding exactly 8 also
    // shows that spawning stops once nothing remains to spawn.
    for (int frame = 0; frame < 60; ++frame) { // 15 s in frames of 0.25 s
        update(0.25f);
        // No enemy dies during this loop, so the count can only grow and each rise is the size of
        // one batch.
        if (count<Enemy>() != before) {
            batches.push_back(count<Enemy>() - before);
            before = count<Enemy>();
        }
    }
    EXPECT_EQ(state().wave, 2);
    EXPECT_EQ(batches, std::vector<std::size_t>(8, 4u));
    EXPECT_EQ(state().enemiesToSpawn, -2);
    EXPECT_EQ(state().nextWaveKills, 40);

    // The entities are copied out first, so the steps below can destroy them by index without
    // walking a view whose contents are changing.
    std::vector<ecs::entity> enemies;
    for (const ecs::entity enemy : registry.view<Enemy>()) {
        enemies.push_back(enemy);
    }
    // 29 deaths bring the kills from 10 to 39, one short of the target of 40, so the next update
    // must stay in wave 2.
    for (int i = 0; i < 29; ++i) {
        registry.destroy(enemies[static_cast<std::size_t>(i)]);
    }
    update(0.25f);
    EXPECT_EQ(state().wave, 2);

    registry.remove<Enemy>(enemies[29]); // a death counts like a destruction
    update(0.25f);
    // The 40th kill starts wave 3 although two of the 32 enemies still stand: the kill count
    // decides, not an empty field. The new target is 40 + 50 = 90.
    EXPECT_EQ(state().wave, 3);
    EXPECT_EQ(state().kills, 40);
    EXPECT_EQ(state().enemiesToSpawn, 50);
    EXPECT_EQ(state().nextWaveKills, 90);
}

TEST_F(EnemyAiTest, SpawnEnemiesDrawsPointThenZThenXThenModel) {
    addSpawnPoints();
    // The drawn number indexes the points in the order the view yields them, which need not be the
    // order of enemyPoints, so the test reads that order from the same view.
    std::vector<glm::vec3> viewOrder;
    registry.view<Transform, EnemySpawn>().each(
        [&](const Transform& transform) { viewOrder.push_back(transform.position); });

    // The same draws from a twin engine: point, z offset, x offset, look, for each enemy.
    random = Random(1234u);
    Random twin(1234u);
    std::vector<glm::vec3> expected;
    std::vector<EnemyLook> looks;
    for (int i = 0; i < 2; ++i) {
        const glm::vec3 point = viewOrder[twin.below(4)];
        // z is drawn before x, each in its own statement. Drawn inside the vec3 call, their order
        // would be up to the compiler, because C++ leaves the order of evaluating arguments open.
        const float z = twin.fraction() * 3.0f;
        const float x = twin.fraction() * 3.0f;
        expected.push_back(point + glm::vec3(x, 0.0f, z));
        looks.push_back(twin.below(2) == 1 ? EnemyLook::woman : EnemyLook::man);
    }
    spawnEnemies(registry, &assets, 2, random);

    std::vector<glm::vec3> spawned;
    std::vector<Model*> models;
    // The view yields the newest enemy first. Inserting at the front turns both lists round, so
    // index i means the same enemy here as in expected and looks.
    for (const ecs::entity enemy : registry.view<Enemy>()) {
        spawned.insert(spawned.begin(), registry.get<Transform>(enemy).position); // oldest first
        models.insert(models.begin(), registry.get<Drawable>(enemy).model);
    }
    ASSERT_EQ(spawned.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(spawned[i], expected[i]) << i;
        EXPECT_EQ(models[i], looks[i] == EnemyLook::woman ? assets.woman : assets.man) << i;
    }
    // Both engines have made eight draws by now. One draw more or fewer in spawnEnemies would
    // leave them out of step and give different next numbers.
    EXPECT_EQ(random.next(), twin.next()) << "four draws per enemy";
}

TEST_F(EnemyAiTest, SpawnedEnemiesStandWithinThreeUnitsBeyondTheirPoint) {
    addSpawnPoints();
    random = Random(99u);
    spawnEnemies(registry, &assets, 40, random);
    for (const ecs::entity enemy : registry.view<Enemy>()) {
        const glm::vec3 position = registry.get<Transform>(enemy).position;
        const auto point =
            std::find_if(std::begin(enemyPoints), std::end(enemyPoints), [&](const glm::vec3& p) {
                // Offsets only ever go towards larger x and z, from 0 to 3, and the height must
                // match the point exactly.
                return position.x - p.x >= 0.0f && position.x - p.x <= 3.0f &&
                       position.z - p.z >= 0.0f && position.z - p.z <= 3.0f && position.y == p.y;
            });
        EXPECT_NE(point, std::end(enemyPoints)) << position.x << " " << position.z;
    }
}

// The timer is already below zero, so a batch is due in this frame. It takes its 2 off the 10 even
// though there is nowhere to put an enemy, and kills stay below the target, so no new wave resets
// the count.
TEST_F(EnemyAiTest, WithoutSpawnPointsBatchesStillCountDown) {
    state().wave = 1;
    state().nextWaveKills = 10;
    state().enemiesToSpawn = 10;
    state().spawnTimer = -0.1f;
    random = Random(5u);
    // Taken from a separate engine with the same seed, so looking at the first number does not use
    // it up. The check at the end then shows that nothing was drawn.
    const std::uint32_t firstDraw = Random(5u).next();
    update(0.1f);
    EXPECT_EQ(count<Enemy>(), 0u);
    EXPECT_EQ(state().enemiesToSpawn, 8);
    EXPECT_EQ(random.next(), firstDraw);
}

// A 50-damage syringe flies into a 50-hp enemy through the real collision dispatch.
TEST_F(EnemyAiTest, SyringeKillsOneFrameAfterTheHitAndTheKillCountsThen) {
    state().wave = 1;
    // A target far above one kill keeps this death from starting the next wave.
    state().nextWaveKills = 100;
    const ecs::entity enemy = createEnemy(&assets, registry, {5.0f, 1.0f, 0.0f});
    registry.get<Enemy>(enemy).hp = 50.0f;
    makeBodies();
    const ecs::entity syringe =
        createBullet(&assets, registry, {0.0f, 1.0f, 0.0f}, {150.0f, 0.0f, 0.0f}, 50.0f);
    // The syringe covers the 5 units at 150 units a second in about 1/30 s, so 30 frames are
    // ample. Only physics runs in this loop, which is why the enemy has 0 hit points afterwards
    // but is not yet counted as a kill.
    for (int frame = 0; frame < 30 && registry.valid(syringe); ++frame) {
        physics->update(registry, 1.0f / 60.0f);
    }
    ASSERT_FALSE(registry.valid(syringe));
    EXPECT_EQ(registry.get<Enemy>(enemy).hp, 0.0f);
    EXPECT_EQ(state().kills, 0);

    update(1.0f / 60.0f);
    EXPECT_FALSE(registry.all_of<Enemy>(enemy));
    // The new dead body's countdown already runs in the frame of its death.
    EXPECT_FLOAT_EQ(registry.get<Ragdoll>(enemy).timeLeft, 4.0f - 1.0f / 60.0f);
    EXPECT_EQ(state().kills, 1);
}

// In each call only the second entity is treated as the syringe. That is why a syringe passed as
// the first entity survives while the one that touches it goes.
TEST_F(EnemyAiTest, SyringeTouchingAnythingButAnEnemyVanishesWithoutEffect) {
    Scene& scene = *this;
    const auto ground = [&scene] {
        return createBox(&scene.assets, scene.registry, {0, -2, 0}, {0, 0, 0}, {50, 2, 50});
    };
    const auto item = [&scene] {
        const ecs::entity point = scene.spawnPoint<ItemSpawn>({0, 1, 0});
        return createItem(&scene.assets, scene.registry, {0, 1, 0}, ItemType::food, point);
    };
    const auto syringe = [&scene] {
        return createBullet(&scene.assets, scene.registry, {0, 1, 0}, {1, 0, 0}, 50.0f);
    };
    const auto grenade = [&scene] {
        return createGrenade(&scene.assets, scene.registry, {0, 1, 0}, 0, {1, 0, 0}, 150, 2);
    };
    // The makers are kept as functions so that each thing comes into the world only when its turn
    // comes.
    for (const std::function<ecs::entity()>& make :
         std::vector<std::function<ecs::entity()>>{ground, item, syringe, grenade}) {
        const ecs::entity other = make();
        const ecs::entity flying =
            createBullet(&assets, registry, {0, 1, 0}, {150.0f, 0.0f, 0.0f}, 50.0f);
        enemyAi.onCollision(registry, other, flying);
        EXPECT_FALSE(registry.valid(flying));
        EXPECT_TRUE(registry.valid(other));
    }

    // The reverse order is the dispatch's other call; it leaves an enemy alone.
    const ecs::entity enemy = createEnemy(&assets, registry, {0, 1, 0});
    const ecs::entity flying = syringe();
    enemyAi.onCollision(registry, flying, enemy);
    EXPECT_TRUE(registry.valid(flying));
    EXPECT_EQ(registry.get<Enemy>(enemy).hp, 100.0f);
}

// One state of the player's protection and the hit points it must leave. A time above 0 protects;
// 0 and below, as in ShieldRunOut, counts as no protection.
struct ContactCase {
    const char* name;
    float maskTime;
    float shieldTime;
    float hp;
    float hpAfter; // after one contact report, whatever the frame time
};

// Names the case in test output (and keeps gtest from dumping padding bytes).
void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter interface is mixed in beside the fixture. TestWithParam would bring in a second
// Test base, which gtest does not allow.
class ContactDamageTest : public EnemyAiTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactDamageTest, ContactDrainsHitPointsUnlessMasked) {
    const ContactCase& c = GetParam();
    const ecs::entity player = createPlayer(&assets, registry);
    Player& stats = registry.get<Player>(player);
    stats.maskTime = c.maskTime;
    stats.shieldTime = c.shieldTime;
    stats.hp = c.hp;
    const ecs::entity enemy = createEnemy(&assets, registry, {0, 1, 0});
    enemyAi.frameTime = 0.1f; // a long frame costs no more per report than a short one

    enemyAi.onCollision(registry, player, enemy); // the order that does nothing
    EXPECT_EQ(registry.get<Enemy>(enemy).playerContacts, 0);
    enemyAi.onCollision(registry, enemy, player);
    // Worked through: plain 100 - 0.833 = 99.167, shielded 100 - 0.167 = 99.833. With 0.5 hit
    // points left the loss would go past zero, so the result stops at 0.
    EXPECT_FLOAT_EQ(stats.hp, c.hpAfter);
    // Whatever protects the player, the enemy has reached it: that is progress.
    EXPECT_EQ(registry.get<Enemy>(enemy).playerContacts, 1);
}

// One report costs one 1/60 s sub-step of 50 hp/s, or of 10 hp/s with a shield.
INSTANTIATE_TEST_SUITE_P(Protection, ContactDamageTest,
                         ::testing::Values(ContactCase{"Plain", 0, 0, 100, 100 - 50.0f / 60.0f},
                                           ContactCase{"ShieldRunOut", -1, -1, 100,
                                                       100 - 50.0f / 60.0f},
                                           ContactCase{"Shield", 0, 5, 100, 100 - 10.0f / 60.0f},
                                           ContactCase{"Mask", 5, 0, 100, 100},
                                           ContactCase{"MaskAndShield", 5, 5, 100, 100},
                                           ContactCase{"NeverBelowZero", 0, 0, 0.5f, 0},
                                           ContactCase{"ShieldedNeverBelowZero", 0, 5, 0.1f, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// The boundary cases are 0.5, which is less than one report costs but still counts as a hurt, and
// 0, where nothing may be lost, shown or heard.
struct HurtCase {
    const char* name;
    float hp;
    bool hurt; // hit points lost, the edges asked to glow and the grunt heard
};

// Names the case in test output (and keeps gtest from dumping padding bytes).
void PrintTo(const HurtCase& c, std::ostream* os) {
    *os << c.name;
}

class HurtTest : public EnemyAiTest, public ::testing::WithParamInterface<HurtCase> {};

// The grunt is heard only with a hurt that starts the gap before the next one may be heard, so
// the gap tells whether it played.
TEST_P(HurtTest, OnlyAPlayerWithHitPointsLeftIsHurt) {
    const HurtCase& c = GetParam();
    const ecs::entity player = createPlayer(&assets, registry);
    registry.get<Player>(player).hp = c.hp;
    const ecs::entity enemy = createEnemy(&assets, registry, {0, 1, 0});
    enemyAi.onCollision(registry, enemy, player);

    const Feedback& feedback = registry.get<Feedback>(gameState);
    // The largest wish over all edges is taken, so the test does not depend on which side of the
    // player the enemy stands.
    const float glow = *std::max_element(feedback.glowWish.begin(), feedback.glowWish.end());
    EXPECT_EQ(registry.get<Player>(player).hp < c.hp, c.hurt);
    EXPECT_EQ(glow > 0.0f, c.hurt);
    EXPECT_EQ(feedback.hurtSoundWait > 0.0f, c.hurt);
}

INSTANTIATE_TEST_SUITE_P(HitPoints, HurtTest,
                         ::testing::Values(HurtCase{"Full", 100, true},
                                           HurtCase{"TheLastOne", 0.5f, true},
                                           HurtCase{"NoneLeft", 0, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The death screen runs the physics on, and the crowd keeps touching the body.
class DeathScreenTest : public ::testing::Test, protected PlayingScene {};

TEST_F(DeathScreenTest, EnemiesTouchingTheDeadPlayerHurtNoMore) {
    Player& stats = registry.get<Player>(player);
    stats.hp = 0.0f;
    // 0.6 units to the side is close enough to touch. The second half of the test proves the
    // contact is real, so the silence in the first half cannot come from a missed touch.
    createEnemy(&assets, registry,
                registry.get<Transform>(player).position + glm::vec3(0.6f, 0, 0));
    makeBodies();
    for (int frame = 0; frame < 10; ++frame) {
        idleFrame(1.0f / 60.0f);
    }
    const Feedback& feedback = registry.get<Feedback>(gameState);
    // The empty braces give an array of zeros: no edge may have been asked to glow.
    EXPECT_EQ(feedback.glowWish, (std::array<float, screenEdgeCount>{}));
    EXPECT_EQ(feedback.hurtSoundWait, 0.0f);
    EXPECT_EQ(stats.hp, 0.0f);

    // The enemy was there all along: a player with hit points left is hurt by it.
    stats.hp = 50.0f;
    // feedback and stats are references into the registry, so the checks after this loop read the
    // new values without fetching them again.
    for (int frame = 0; frame < 10; ++frame) {
        idleFrame(1.0f / 60.0f);
    }
    EXPECT_LT(stats.hp, 50.0f);
    EXPECT_GT(feedback.hurtSoundWait, 0.0f);
}

// Steering of one enemy standing at the origin, with its body made but never stepped.
class SteeringTest : public EnemyAiTest {
  protected:
    ecs::entity enemy = createEnemy(&assets, registry, {0.0f, 0.0f, 0.0f});
    // Stays null until playerAt is called, which lets a test steer an enemy with no player in the
    // world.
    ecs::entity player = ecs::null;

    // Wave 1 with a target of 1000 kills keeps a death in these tests from starting a wave and
    // changing the state under test.
    SteeringTest() {
        state().wave = 1;
        state().nextWaveKills = 1000;
    }

    // Made after the enemy's body, so no physics update moves it to its eye height.
    void playerAt(glm::vec3 position) {
        player = createPlayer(&assets, registry);
        registry.get<Transform>(player).position = position;
    }
    // Valid only after makeBodies, which the tests call themselves so that they can place the
    // enemy first.
    btRigidBody& body() { return *registry.get<RigidBody>(enemy).body; }
    float yaw() { return registry.get<Enemy>(enemy).yaw; }
    // Reads the force gathered on the body. Bullet clears it when the world steps, which never
    // happens here, so forces from several updates add up unless a test clears them.
    glm::vec3 force() {
        const btVector3 f = body().getTotalForce();
        return {f.x(), f.y(), f.z()};
    }
};

// Yaw is measured from +z towards +x: a target along +z is heading 0, along +x pi / 2. Height
// plays no part, so {1, 50, 1} gives pi / 4.
struct HeadingCase {
    const char* name;
    glm::vec3 target;
    float startYaw;
    float heading; // the yaw the enemy turns towards
};

// Names the case in test output (and keeps gtest from dumping padding bytes).
void PrintTo(const HeadingCase& c, std::ostream* os) {
    *os << c.name;
}

class HeadingTest : public SteeringTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(HeadingTest, TurnsTowardsThePlayerTheShortWayRound) {
    const HeadingCase& c = GetParam();
    makeBodies();
    playerAt(c.target);
    registry.get<Enemy>(enemy).yaw = c.startYaw;
    const float dt = 0.1f;
    update(dt);

    // Repeats the short way round. From -3.0 to pi the plain difference is 6.14, more than a half
    // turn, so 2 pi comes off and leaves -0.14. The enemy turns down through -pi instead of almost
    // all the way round.
    float delta = std::fmod(c.heading - c.startYaw, 2 * pi);
    delta = delta > pi ? delta - 2 * pi : (delta < -pi ? delta + 2 * pi : delta);
    // The turn covers twice the frame time's share of the difference: with dt 0.1 that is a fifth,
    // so AlongX goes from 0 to 0.2 * pi / 2, about 0.314.
    EXPECT_NEAR(yaw(), c.startYaw + delta * dt * 2.0f, 1e-5f);
    EXPECT_LE(std::abs(yaw() - c.startYaw), pi * dt * 2.0f + 1e-5f);

    // q and -q are the same orientation.
    const btQuaternion rotation = body().getWorldTransform().getRotation();
    // A turn about the y axis as a quaternion, which takes half the angle.
    const btQuaternion expected(0.0f, std::sin(yaw() / 2), 0.0f, std::cos(yaw() / 2));
    EXPECT_NEAR(std::abs(rotation.dot(expected)), 1.0f, 1e-5f);
    // With an angular factor of zero, Bullet lets no collision tip or spin a living enemy; its yaw
    // comes from steering alone.
    EXPECT_EQ(body().getAngularFactor(), btVector3(0, 0, 0));
    // Bullet would otherwise put a body at rest to sleep, and a sleeping body does not move under
    // the forces put on it.
    EXPECT_EQ(body().getActivationState(), DISABLE_DEACTIVATION);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, HeadingTest,
    ::testing::Values(HeadingCase{"AlongX", {10, 0, 0}, 0.0f, pi / 2},
                      HeadingCase{"AgainstX", {-10, 0, 0}, 0.0f, -pi / 2},
                      HeadingCase{"AlongZ", {0, 0, 10}, 1.0f, 0.0f},
                      HeadingCase{"AgainstZ", {0, 0, -10}, 0.0f, pi},
                      HeadingCase{"AcrossTheHalfTurnUp", {0, 0, -10}, 3.0f, pi},
                      HeadingCase{"AcrossTheHalfTurnDown", {0, 0, -10}, -3.0f, pi},
                      HeadingCase{"FarAboveAndAside", {1, 50, 1}, 0.0f, pi / 4}),
    [](const auto& test) { return std::string(test.param.name); });

// The push is 5000 along the direction to the player, minus 500 times the velocity. The direction
// is normalised with its height, sqrt(100 + 9) = sqrt(109), and only then loses its y part, so x
// gets about 4789 - 500 = 4289 and z gets -500 * 2 = -1000.
TEST_F(SteeringTest, ChasingForceIsDampedAndStopsAtTopSpeed) {
    makeBodies();
    playerAt({10, 3, 0});
    body().setLinearVelocity({1, 0, 2});
    update(0.1f);
    const float dx = 10 / std::sqrt(109.0f);
    EXPECT_NEAR(force().x, 5000 * dx - 500, 1e-2f);
    EXPECT_EQ(force().y, 0.0f);
    EXPECT_NEAR(force().z, -1000, 1e-2f);

    // The first update's force is still on the body because nothing has stepped it; without this
    // the zero check below would see it.
    body().clearForces();
    body().setLinearVelocity({5, 0, 0}); // at top speed
    update(0.1f);
    // At top speed both parts are left out, the damping as well as the push.
    EXPECT_EQ(force(), glm::vec3(0.0f));
}

TEST_F(SteeringTest, WithoutAPlayerEnemiesChaseTheOrigin) {
    // Moved before makeBodies so that the body is created at the new place. From x = 10 the origin
    // lies along -x, which gives the full push of -5000 and a heading of -pi / 2.
    registry.get<Transform>(enemy).position = {10, 0, 0};
    makeBodies();
    update(0.1f);
    EXPECT_NEAR(force().x, -5000.0f, 1e-2f);
    EXPECT_NEAR(yaw(), -pi / 2 * 0.1f * 2.0f, 1e-5f);
}

// With no horizontal distance there is no heading, and normalising a zero vector would give NaN.
// The yaw must therefore stay exactly 0.7 and the force exactly zero.
TEST_F(SteeringTest, PlayerOnOrStraightAboveTheEnemyKeepsItsHeadingAndPushesNothing) {
    registry.get<Enemy>(enemy).yaw = 0.7f;
    makeBodies();
    playerAt({0, 0, 0});
    for (const glm::vec3 target : {glm::vec3(0, 0, 0), glm::vec3(0, 5, 0)}) {
        registry.get<Transform>(player).position = target;
        update(0.1f);
        EXPECT_EQ(yaw(), 0.7f);
        EXPECT_EQ(force(), glm::vec3(0.0f));
    }
}

TEST_F(SteeringTest, DeadEnemyTumblesWithTheDrawnSpinAndBecomesARagdoll) {
    makeBodies();
    playerAt({10, 0, 0});
    registry.get<Enemy>(enemy).hp = 0.0f;
    // Three fractions of the engine, in x, y, z order, times (400, 100, 400).
    random = Random(77u);
    // A twin engine with the same seed foretells the three fractions, provided the update draws
    // nothing before them.
    Random twin(77u);
    const float x = twin.fraction();
    const float y = twin.fraction();
    const float z = twin.fraction();
    update(0.1f);

    EXPECT_FALSE(registry.all_of<Enemy>(enemy));
    EXPECT_FLOAT_EQ(registry.get<Ragdoll>(enemy).timeLeft, 4.0f - 0.1f);
    EXPECT_EQ(state().kills, 1);
    // The rotation locked in life is free again. Under a zero factor Bullet would cancel the
    // torque impulse and the body would not tumble.
    EXPECT_EQ(body().getAngularFactor(), btVector3(1, 1, 1));
    const btVector3 spin(x * 400.0f, y * 100.0f, z * 400.0f);
    // The drawn spin is a torque impulse. On a body that was not turning, Bullet's resulting
    // angular velocity is the world inverse inertia tensor times that impulse.
    const btVector3 expected = body().getInvInertiaTensorWorld() * spin;
    EXPECT_NEAR(body().getAngularVelocity().x(), expected.x(), 1e-4f);
    EXPECT_NEAR(body().getAngularVelocity().y(), expected.y(), 1e-4f);
    EXPECT_NEAR(body().getAngularVelocity().z(), expected.z(), 1e-4f);

    update(0.1f); // dead bodies are no longer steered or counted
    EXPECT_EQ(state().kills, 1);
}

TEST_F(EnemyAiTest, DeadBodiesGoOnceTheirTimeIsBelowZero) {
    state().nextWaveKills = 1000;
    std::vector<ecs::entity> bodies;
    // The first and last run out in the same frame with two survivors between them, so removing
    // one body must not make the walk skip another.
    for (const float timeLeft : {0.05f, 0.1f, 0.3f, 0.05f}) {
        // A bare entity with nothing but a Ragdoll is enough: the countdown needs no physics body.
        const ecs::entity body = registry.create();
        registry.emplace<Ragdoll>(body, timeLeft);
        bodies.push_back(body);
    }
    update(0.1f);
    EXPECT_FALSE(registry.valid(bodies[0]));
    EXPECT_TRUE(registry.valid(bodies[1])); // exactly 0 is not below 0
    EXPECT_TRUE(registry.valid(bodies[2]));
    EXPECT_FALSE(registry.valid(bodies[3]));
    // The second body goes from 0 to -0.1 and is removed now, while the third has about 0.1 left
    // of its 0.3.
    update(0.1f);
    EXPECT_FALSE(registry.valid(bodies[1]));
    EXPECT_TRUE(registry.valid(bodies[2]));
}

} // namespace
