// Factories: components and constants of each entity kind, and the rotation helpers at the
// edge cases the game depends on.
#include "assets/assets.hpp"
#include "components/all.hpp"
#include "world/factories.hpp"
#include "world/rotation.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Distinct fake addresses: factories only store the pointers.
template <typename T> T* fakeAddress(int n) {
    // Counting starts at 1, so no address is null: 1 gives 0x1000 and 14 gives 0xE000. Nothing may
    // dereference them.
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(0x1000 * n));
}

struct FactoryTest : ::testing::Test {
    ecs::registry registry;
    Assets assets;

    // Pointers to members let the constructor fill the catalogue in a loop. With a different
    // address in each listed slot, a factory that picks the wrong model fails the comparison.
    static constexpr Model* Assets::*slots[] = {
        &Assets::man,         &Assets::woman,       &Assets::floor,        &Assets::book,
        &Assets::crossbow,    &Assets::semmel,      &Assets::syringeWhite, &Assets::syringeOrange,
        &Assets::syringeBlue, &Assets::laptop,      &Assets::mask,         &Assets::world,
        &Assets::tree,        &Assets::bookAnimated};

    // The shader takes number 99, well clear of the models' 1 to 14, so it never shares an address
    // with one of them.
    FactoryTest() {
        assets.shader = fakeAddress<const Shader>(99);
        int n = 1;
        for (auto slot : slots) {
            assets.*slot = fakeAddress<Model>(n++);
        }
    }
};

// Group and mask are compared as plain bit sets: 3 is bits 1 and 2 together, and -1 has every bit
// set. An item's mask of 2 therefore shares a bit with a bullet's group 3 but none with an enemy's
// group 1.
void expectBody(const RigidBody& body, float mass, bool ccd, int group, int mask) {
    EXPECT_EQ(body.mass, mass);
    EXPECT_EQ(body.ccd, ccd);
    EXPECT_EQ(body.group, group);
    EXPECT_EQ(body.mask, mask);
    EXPECT_EQ(body.body, nullptr); // the physics update makes the body
}

// Compares component by component, with w last. A quaternion and its negative describe the same
// rotation but do not both pass here, so callers also fix the sign.
void expectQuat(const glm::quat& q, float x, float y, float z, float w) {
    EXPECT_NEAR(q.x, x, 1e-6f);
    EXPECT_NEAR(q.y, y, 1e-6f);
    EXPECT_NEAR(q.z, z, 1e-6f);
    EXPECT_NEAR(q.w, w, 1e-6f);
}

TEST_F(FactoryTest, BulletFliesNeedleFirstWithContinuousCollision) {
    const auto e = createBullet(&assets, registry, {1, 2, 3}, {150, 0, 0}, 60.0f);
    const auto& drawable = registry.get<Drawable>(e);
    EXPECT_EQ(drawable.model, assets.syringeWhite);
    EXPECT_EQ(drawable.shader, assets.shader);
    EXPECT_TRUE(drawable.animate);
    EXPECT_FALSE(drawable.environmentMapping);
    const auto& transform = registry.get<Transform>(e);
    EXPECT_EQ(transform.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(transform.scale, glm::vec3(0.1f));
    EXPECT_EQ(transform.parent, ecs::entity{ecs::null});
    // The model's -z turned onto +x.
    const glm::vec3 needle = transform.rotation * glm::vec3(0, 0, -1);
    // Rotation keeps the length at 1, so an x close to 1 leaves next to nothing for y and z;
    // checking one component is enough.
    EXPECT_NEAR(needle.x, 1.0f, 1e-5f);
    const auto& body = registry.get<RigidBody>(e);
    expectBody(body, 4.0f, true, 3, 1);
    EXPECT_EQ(body.linearVelocity, btVector3(150, 0, 0));
    EXPECT_EQ(registry.get<BoxCollider>(e).size, glm::vec3(0.1f));
    EXPECT_EQ(registry.get<Bullet>(e).damage, 60.0f);
}

TEST_F(FactoryTest, GrenadeIsAnAnimatedBookTurnedToTheHeading) {
    const auto e = createGrenade(&assets, registry, {0, 1, 0}, -90.0f, {0, 0, 20}, 150.0f, 2.0f);
    EXPECT_EQ(registry.get<Drawable>(e).model, assets.bookAnimated);
    const auto& transform = registry.get<Transform>(e);
    EXPECT_EQ(transform.scale, glm::vec3(1.0f));
    // A turn about y by the heading, written out with half angles: -90 degrees gives y of about
    // -0.707 and w of about 0.707.
    expectQuat(transform.rotation, 0, std::sin(toRadians(-90.0f) / 2), 0,
               std::cos(toRadians(-90.0f) / 2));
    expectBody(registry.get<RigidBody>(e), 30.0f, true, 3, 1);
    EXPECT_EQ(registry.get<BoxCollider>(e).size, glm::vec3(0.1f, 0.8f, 0.5f));
    const auto& grenade = registry.get<Grenade>(e);
    EXPECT_EQ(grenade.damage, 150.0f);
    EXPECT_EQ(grenade.fuse, 2.0f);
    // Damage and fuse come back as they were passed in, whereas the radius is not an argument and
    // so is the factory's own constant.
    EXPECT_EQ(grenade.radius, 15.0f);
}

TEST_F(FactoryTest, EnemyTakesTheModelOfItsLook) {
    for (const EnemyLook look : {EnemyLook::man, EnemyLook::woman}) {
        const auto e = createEnemy(&assets, registry, {5, 1, 5}, look);
        EXPECT_EQ(registry.get<Drawable>(e).model,
                  look == EnemyLook::woman ? assets.woman : assets.man);
    }
    // Leaves the look out to exercise the default argument. The model is not checked for this one,
    // only the values below.
    const auto e = createEnemy(&assets, registry, {5, 1, 5});
    EXPECT_EQ(registry.get<Transform>(e).scale, glm::vec3(1.2f));
    expectQuat(registry.get<Transform>(e).rotation, 0, 0, 0, 1);
    expectBody(registry.get<RigidBody>(e), 80.0f, false, 1, -1);
    EXPECT_EQ(registry.get<CapsuleCollider>(e).radius, 0.5f);
    EXPECT_EQ(registry.get<CapsuleCollider>(e).height, 1.8f);
    const auto& enemy = registry.get<Enemy>(e);
    EXPECT_EQ(enemy.maxSpeed, 5.0f);
    EXPECT_EQ(enemy.chaseForce, 5000.0f);
    EXPECT_EQ(enemy.hp, 100.0f);
    EXPECT_EQ(enemy.yaw, 0.0f);
}

TEST_F(FactoryTest, ItemsTakeTheirModelAndScaleFromTheType) {
    const struct {
        ItemType type;
        // A pointer to member, so that each row can name its catalogue entry before the fixture's
        // addresses are known; it is resolved against assets in the loop.
        Model* Assets::*model;
        float scale;
    } cases[] = {{ItemType::shield, &Assets::laptop, 0.5f},
                 {ItemType::grenade, &Assets::book, 1.0f},
                 {ItemType::food, &Assets::semmel, 0.1f},
                 {ItemType::mask, &Assets::mask, 1.0f},
                 {ItemType::fireRate, &Assets::syringeOrange, 0.1f},
                 {ItemType::damage, &Assets::syringeBlue, 0.1f}};
    for (const auto& c : cases) {
        // Each type gets its own spawn point, so the occupied flag checked below cannot be left
        // over from the row before.
        const auto spawn = registry.create();
        registry.emplace<ItemSpawn>(spawn);
        const auto e = createItem(&assets, registry, {24, 1, -115}, c.type, spawn);
        EXPECT_TRUE(registry.get<ItemSpawn>(spawn).occupied);
        EXPECT_EQ(registry.get<Drawable>(e).model, assets.*c.model) << itemName(c.type);
        EXPECT_EQ(registry.get<Transform>(e).scale, glm::vec3(c.scale)) << itemName(c.type);
        EXPECT_EQ(registry.get<Transform>(e).position, glm::vec3(24, 1, -115));
        EXPECT_EQ(registry.get<Item>(e).type, c.type);
        EXPECT_EQ(registry.get<Item>(e).spawn, spawn);
        // Mass 0 is how Bullet marks a body that does not move under forces, so items stay where
        // they are placed.
        expectBody(registry.get<RigidBody>(e), 0.0f, false, 1, 2);
        EXPECT_EQ(registry.get<BoxCollider>(e).size, glm::vec3(2.0f));
    }
}

TEST(Rotation, ShortestArcAtTheEdgeCases) {
    // Straight ahead: identity. Straight back: the fallback axis gives a half turn about y.
    expectQuat(shortestArc({0, 0, -1}, {0, 0, -1}), 0, 0, 0, 1);
    // Opposite directions have a zero cross product, which yields no rotation axis; this is the
    // case that needs the fallback.
    const glm::quat back = shortestArc({0, 0, -1}, {0, 0, 1});
    // The sign of y is left open because a half turn either way about the axis ends in the same
    // place. Turning the vector below confirms the result.
    EXPECT_NEAR(std::abs(back.y), 1.0f, 1e-6f);
    EXPECT_NEAR(back.w, 0.0f, 1e-6f);
    const glm::vec3 turned = back * glm::vec3(0, 0, -1);
    EXPECT_NEAR(turned.z, 1.0f, 1e-6f);
}

// The expected terms are those of turning about x first, then y, then z. Three different non-zero
// angles make a swapped order or a wrong sign show up, which a single-axis angle would not.
TEST(Rotation, EulerQuaternionMatchesTheClosedForm) {
    const glm::vec3 a{0.3f, -1.1f, 0.7f};
    const float cx = std::cos(a.x / 2), sx = std::sin(a.x / 2), cy = std::cos(a.y / 2),
                sy = std::sin(a.y / 2), cz = std::cos(a.z / 2), sz = std::sin(a.z / 2);
    expectQuat(quatFromEuler(a), sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz,
               cx * cy * sz - sx * sy * cz, cx * cy * cz + sx * sy * sz);
    EXPECT_FLOAT_EQ(toRadians(180.0f), 3.1415926f);
}

} // namespace
