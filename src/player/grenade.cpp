// Fuse and burst of thrown grenades. The burst only changes components and pushes bodies; the
// grenade's own body leaves the world at the end of the next physics update.
#include "player/grenade.hpp"

#include "audio/sound_engine.hpp"
#include "audio/sound_slot.hpp"
#include "components/all.hpp"

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include <cmath>

void updateGrenade(SoundSlot& soundSlot, ecs::registry& registry, float dt, ecs::entity entity,
                   Grenade& grenade, const Transform& transform) {
    // Normally the throw sound; after a later shot it is the shot sound that moves.
    if (soundSlot.engine != nullptr) {
        soundSlot.engine->setPosition(soundSlot.lastSound, transform.position);
    }

    if (grenade.fuse <= 0.0f) {
        registry.view<Enemy, Transform, RigidBody>().each(
            [&](Enemy& enemy, const Transform& enemyTransform, RigidBody& rigidBody) {
                burst(transform, grenade, enemyTransform, enemy, rigidBody);
            });
        registry.destroy(entity);
        return;
    }
    grenade.fuse -= dt;
}

void burst(const Transform& grenadeTransform, const Grenade& grenade,
           const Transform& enemyTransform, Enemy& enemy, RigidBody& rigidBody) {
    const glm::vec3 offset = enemyTransform.position - grenadeTransform.position;
    const float distanceSquared = glm::dot(offset, offset);
    const float radiusSquared = grenade.radius * grenade.radius;
    // Written so that a NaN distance counts as outside.
    if (!(radiusSquared > distanceSquared)) {
        return;
    }

    enemy.hp -= grenade.damage;

    const float k = 1.0f - distanceSquared / radiusSquared;
    const float distance = std::sqrt(distanceSquared);
    btVector3 push(0.0f, burstPushVertical * k, 0.0f);
    if (distance > 0.0f) {
        push.setX(burstPushHorizontal * k * offset.x / distance);
        push.setZ(burstPushHorizontal * k * offset.z / distance);
    }

    if (btRigidBody* body = rigidBody.body; body != nullptr) {
        body->setAngularFactor(btVector3(1.0f, 1.0f, 1.0f));
        body->applyCentralImpulse(push);
    }
}
