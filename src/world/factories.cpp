// Factories with the game's tuning of bodies, colliders and model scales for moving things.
#include "world/factories.hpp"

#include "assets/assets.hpp"
#include "world/emplace.hpp"
#include "world/rotation.hpp"

namespace {

// Collision filters: level and enemies (see enemyGroup) collide with everything; syringes and
// grenades (see projectileGroup) pass through the player (group 2) but hit what has bit 1; items
// touch only bit 2.
constexpr int levelGroup = 1;
// Bullet lets a pair collide only if each side's mask has a bit of the other's group. A syringe's
// group 3 shares bit 2 with this mask and hits the item; an enemy's group 1 does not (1 & 2 is 0).
constexpr int itemMask = 2;

// GLM's constructor takes w first, so this is the rotation that turns nothing.
const glm::quat identity{1.0f, 0.0f, 0.0f, 0.0f};

// Fields not set here keep RigidBody's defaults.
RigidBody makeBody(const glm::vec3& velocity, bool ccd, float mass, int group, int mask) {
    RigidBody body;
    body.linearVelocity = btVector3(velocity.x, velocity.y, velocity.z);
    body.ccd = ccd;
    body.mass = mass;
    body.group = group;
    body.mask = mask;
    return body;
}

// model is a pointer to a member: it says which field of Assets to read, so the table can be
// constexpr and createItem looks the model up later.
struct ItemLook {
    Model* Assets::*model;
    float scale;
};

// Indexed by ItemType.
constexpr ItemLook itemLooks[] = {
    {&Assets::laptop, 0.5f}, {&Assets::book, 1.0f},          {&Assets::semmel, 0.1f},
    {&Assets::mask, 1.0f},   {&Assets::syringeOrange, 0.1f}, {&Assets::syringeBlue, 0.1f},
};

} // namespace

// velocity must not be zero: normalizing divides by its length, and the rotation needs a unit
// vector.
ecs::entity createBullet(const Assets* assets, ecs::registry& registry, const glm::vec3& position,
                         const glm::vec3& velocity, float damage) {
    // Turns the syringe's needle (model -z) onto the direction of flight.
    const glm::quat rotation = shortestArc({0.0f, 0.0f, -1.0f}, glm::normalize(velocity));
    const ecs::entity entity = registry.create();
    emplaceDrawable(registry, entity, assets->syringeWhite, assets->shader);
    emplaceTransform(registry, entity, position, rotation, glm::vec3(0.1f));
    registry.emplace<RigidBody>(entity,
                                makeBody(velocity, true, 4.0f, projectileGroup, projectileMask));
    emplaceBoxCollider(registry, entity, glm::vec3(0.1f));
    registry.emplace<Bullet>(entity, damage);
    return entity;
}

ecs::entity createGrenade(const Assets* assets, ecs::registry& registry, const glm::vec3& position,
                          float heading, const glm::vec3& velocity, float damage, float fuse) {
    // The heading alone turns the grenade; unlike the syringe, it doesn't follow the velocity.
    const glm::quat rotation = quatFromEuler({0.0f, toRadians(heading), 0.0f});
    const ecs::entity entity = registry.create();
    emplaceDrawable(registry, entity, assets->bookAnimated, assets->shader);
    emplaceTransform(registry, entity, position, rotation, glm::vec3(1.0f));
    registry.emplace<RigidBody>(entity,
                                makeBody(velocity, true, 30.0f, projectileGroup, projectileMask));
    emplaceBoxCollider(registry, entity, {0.1f, 0.8f, 0.5f});
    // Damage and fuse are the caller's, while the radius is fixed here at 15.
    registry.emplace<Grenade>(entity, damage, fuse, 15.0f);
    return entity;
}

ecs::entity createEnemy(const Assets* assets, ecs::registry& registry, const glm::vec3& position,
                        EnemyLook look) {
    const glm::quat rotation = quatFromEuler({0.0f, 0.0f, 0.0f});
    const ecs::entity entity = registry.create();
    Model* model = look == EnemyLook::woman ? assets->woman : assets->man;
    emplaceDrawable(registry, entity, model, assets->shader);
    emplaceTransform(registry, entity, position, rotation, glm::vec3(1.2f));
    registry.emplace<RigidBody>(entity, makeBody({}, false, 80.0f, enemyGroup, enemyMask));
    // The end spheres add a radius each: 1.8 + 2 * 0.5 makes the capsule 2.8 high, twice
    // enemyHalfHeight.
    registry.emplace<CapsuleCollider>(entity, enemyRadius, enemyCylinderHeight);
    // lastPosition starts where the enemy is placed, not at the default.
    registry.emplace<Enemy>(entity, Enemy{.lastPosition = position});
    return entity;
}

ecs::entity createItem(const Assets* assets, ecs::registry& registry, const glm::vec3& position,
                       ItemType type, ecs::entity spawnPoint) {
    // spawnPoint must already carry an ItemSpawn. resetGame clears the mark again for all spawn
    // points.
    registry.patch<ItemSpawn>(spawnPoint, [](ItemSpawn& spawn) { spawn.occupied = true; });
    const ecs::entity entity = registry.create();
    // Mass 0 is a static body in Bullet, so the item stays where it is put.
    registry.emplace<RigidBody>(entity, makeBody({}, false, 0.0f, levelGroup, itemMask));
    // The same box for all types, whatever the scale of the model, so small items are as easy to
    // touch as large ones.
    emplaceBoxCollider(registry, entity, glm::vec3(2.0f));
    registry.emplace<Item>(entity, type, spawnPoint);
    // The enumerator's value is the index, so a new ItemType needs its entry at the same place in
    // itemLooks.
    const ItemLook& look = itemLooks[static_cast<std::size_t>(type)];
    emplaceDrawable(registry, entity, assets->*look.model, assets->shader);
    emplaceTransform(registry, entity, position, identity, glm::vec3(look.scale));
    return entity;
}
