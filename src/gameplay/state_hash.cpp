// The game's state hash: the components and bodies that make up a game, in a fixed order.
#include "gameplay/state_hash.hpp"

#include "components/drawable.hpp"
#include "components/enemy_components.hpp"
#include "components/game_state.hpp"
#include "components/item_components.hpp"
#include "components/physics_components.hpp"
#include "components/player_components.hpp"
#include "components/transform.hpp"
#include "components/weapon_components.hpp"
#include "platform/fnv1a_hash.hpp"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace {

// FNV-1a over the exact bits of every value. Vectors go field by field: a btVector3 carries a
// fourth float that Bullet leaves as it likes.
class StateHash {
  public:
    // Takes whatever has no overload below; the vector and quaternion overloads end here too, one
    // number at a time. A struct passed whole goes to hash_ as one value, so vectors inside it do
    // not reach those overloads.
    template <typename Value> void add(const Value& value) { hash_.add(value); }
    void add(const glm::vec3& v) { add(v.x), add(v.y), add(v.z); }
    void add(const glm::quat& q) { add(q.x), add(q.y), add(q.z), add(q.w); }
    void add(const btVector3& v) { add(v.x()), add(v.y()), add(v.z()); }
    void add(const btQuaternion& q) { add(q.x()), add(q.y()), add(q.z()), add(q.w()); }

    std::uint64_t value() const { return hash_.value(); }

  private:
    Fnv1aHash hash_;
};

// Each entity's id goes in before its fields, so equal values on another entity feed the hash
// differently. Entities come in the order the view yields them, which makes that order part of the
// result.
template <typename Component, typename Fields>
void addComponents(StateHash& hash, ecs::registry& registry, Fields fields) {
    for (const ecs::entity entity : registry.view<Component>()) {
        hash.add(entity);
        fields(registry.get<Component>(entity));
    }
}

// Records only which entities carry the component; none of its contents are read.
template <typename Marker> void addMarkers(StateHash& hash, ecs::registry& registry) {
    for (const ecs::entity entity : registry.view<Marker>()) {
        hash.add(entity);
    }
}

// The order of these calls is part of the hash: moving, adding or dropping one can change the
// result, so only hashes made by the same sequence can be compared.
void addEntities(StateHash& hash, ecs::registry& registry) {
    addComponents<Transform>(hash, registry, [&](const Transform& c) {
        hash.add(c.position), hash.add(c.rotation), hash.add(c.scale), hash.add(c.parent);
    });
    addComponents<RigidBody>(hash, registry, [&](const RigidBody& c) {
        // The body counts only as present or absent, because its address can differ between two
        // otherwise equal runs; the bodies' motion comes in through addBodies.
        hash.add(c.linearVelocity), hash.add(c.ccd), hash.add(c.mass), hash.add(c.group),
            hash.add(c.mask), hash.add(c.body != nullptr);
    });
    addComponents<BoxCollider>(hash, registry, [&](const BoxCollider& c) { hash.add(c.size); });
    addComponents<CapsuleCollider>(
        hash, registry, [&](const CapsuleCollider& c) { hash.add(c.radius), hash.add(c.height); });
    addComponents<Drawable>(hash, registry, [&](const Drawable& c) {
        hash.add(c.environmentMapping), hash.add(c.animate), hash.add(c.animationTime);
    });
    addComponents<Camera>(hash, registry, [&](const Camera& c) {
        hash.add(c.pitch), hash.add(c.yaw), hash.add(c.eyeOffset);
    });
    addComponents<Player>(hash, registry, [&](const Player& c) { hash.add(c); });
    addComponents<Crossbow>(hash, registry, [&](const Crossbow& c) { hash.add(c.restPosition); });
    addComponents<Bullet>(hash, registry, [&](const Bullet& c) { hash.add(c); });
    addComponents<Grenade>(hash, registry, [&](const Grenade& c) { hash.add(c); });
    addComponents<Enemy>(hash, registry, [&](const Enemy& c) { hash.add(c); });
    addComponents<EnemyPath>(hash, registry, [&](const EnemyPath& c) {
        // Goes through all of corners, not just up to c.count, so what lies in the later slots
        // affects the hash too.
        for (const glm::vec3& corner : c.corners) {
            hash.add(corner);
        }
        hash.add(c.count), hash.add(c.next), hash.add(c.endsWay), hash.add(c.endsAtPlayer),
            hash.add(c.refreshTimer);
    });
    addComponents<Ragdoll>(hash, registry, [&](const Ragdoll& c) { hash.add(c); });
    addComponents<Item>(hash, registry, [&](const Item& c) { hash.add(c); });
    addComponents<ItemSpawn>(hash, registry, [&](const ItemSpawn& c) { hash.add(c); });
    // Listed field by field, so a new field takes part only once it is added here. playSeconds and
    // difficulty are not in the list: games that differ in nothing else hash alike.
    addComponents<GameState>(hash, registry, [&](const GameState& c) {
        hash.add(c.wave), hash.add(c.nextWaveKills), hash.add(c.kills), hash.add(c.spawnTimer),
            hash.add(c.enemiesToSpawn), hash.add(c.spectator), hash.add(c.itemTimer);
    });
    addMarkers<MeshCollider>(hash, registry);
    addMarkers<EnemySpawn>(hash, registry);
    addMarkers<Shield>(hash, registry);
}

void addBodies(StateHash& hash, const btCollisionWorld& world) {
    const btCollisionObjectArray& bodies = world.getCollisionObjectArray();
    for (int i = 0; i < bodies.size(); ++i) {
        // upcast gives null for anything but a rigid body, so the world passed in must hold rigid
        // bodies only. Their order in the array counts as well.
        const btRigidBody& body = *btRigidBody::upcast(bodies[i]);
        hash.add(body.getWorldTransform().getOrigin());
        hash.add(body.getWorldTransform().getRotation());
        hash.add(body.getLinearVelocity());
        hash.add(body.getAngularVelocity());
        // Bullet does not move a sleeping body, so two bodies with equal place and speed can still
        // go on differently.
        hash.add(body.getActivationState());
    }
}

} // namespace

std::uint64_t gameStateHash(ecs::registry& registry, const btCollisionWorld& world) {
    StateHash hash;
    addEntities(hash, registry);
    addBodies(hash, world);
    return hash.value();
}
