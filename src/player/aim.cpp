// The aim ray sees what a syringe can meet: the projectile collision filter leaves out the
// player, and a look-up of each body's entity leaves out the other projectiles in flight and
// bodies whose entity is already gone (queued for removal).
#include "player/aim.hpp"

#include "components/player_components.hpp"
#include "components/weapon_components.hpp"
#include "physics/body_entity.hpp"
#include "world/factories.hpp"

#include <btBulletDynamicsCommon.h>

namespace {

class AimRay final : public btCollisionWorld::ClosestRayResultCallback {
  public:
    AimRay(const ecs::registry& entities, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), registry_(entities) {
        m_collisionFilterGroup = projectileGroup;
        m_collisionFilterMask = projectileMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) {
            return false;
        }
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ecs::entity entity = entityOfBody(*object);
        return registry_.valid(entity) && !registry_.any_of<Player, Bullet, Grenade>(entity);
    }

  private:
    const ecs::registry& registry_;
};

} // namespace

glm::vec3 aimPoint(const ecs::registry& registry, const btDiscreteDynamicsWorld* world,
                   const glm::vec3& eye, const glm::vec3& front) {
    const glm::vec3 farPoint = eye + aimReach * front;
    if (world == nullptr) {
        return farPoint;
    }
    const btVector3 from(eye.x, eye.y, eye.z);
    const btVector3 to(farPoint.x, farPoint.y, farPoint.z);
    AimRay ray(registry, from, to);
    world->rayTest(from, to, ray);
    if (!ray.hasHit()) {
        return farPoint;
    }
    const btVector3& hit = ray.m_hitPointWorld;
    return {hit.x(), hit.y(), hit.z()};
}
