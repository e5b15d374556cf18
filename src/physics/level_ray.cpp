// A closest-hit ray that skips everything that moves.
#include "physics/level_ray.hpp"

#include <btBulletDynamicsCommon.h>

namespace {

class LevelRay final : public btCollisionWorld::ClosestRayResultCallback {
  public:
    using ClosestRayResultCallback::ClosestRayResultCallback;

    // The base class's group and mask test still applies, so a static body that filters out the
    // ray's group does not block. Kinematic bodies are not static to Bullet and are passed through
    // as well.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return ClosestRayResultCallback::needsCollision(proxy) && object->isStaticObject();
    }
};

btVector3 toBullet(const glm::vec3& point) {
    return {point.x, point.y, point.z};
}

} // namespace

bool levelBlocks(const btCollisionWorld& world, const glm::vec3& from, const glm::vec3& to) {
    // The callback needs the end points too, to work out the hit position.
    LevelRay ray(toBullet(from), toBullet(to));
    world.rayTest(toBullet(from), toBullet(to), ray);
    return ray.hasHit();
}
