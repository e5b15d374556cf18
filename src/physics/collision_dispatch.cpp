// The pre-tick walk over the dispatcher's manifolds. Handlers may destroy entities while it runs;
// that only queues their bodies, so the manifold list stays unchanged, and the validity tests
// before every call keep destroyed entities from being handed on.
//
// Pairs that no handler acts on (an enemy on the ground, two enemies in a crowd: most of the
// manifolds) are passed over. That changes nothing a handler does: each call for such a pair
// would find the entities as the filter found them, since nothing runs in between, and so act
// on none of them. For the same reason the filter may remember what it found of an entity until
// the next handler call: only handlers change components during the walk.
#include "physics/collision_dispatch.hpp"

#include "components/weapon_components.hpp"
#include "physics/body_entity.hpp"
#include "physics/collision_pair_filter.hpp"
#include "physics/collision_record.hpp"

#include <btBulletDynamicsCommon.h>

namespace {

bool bothValid(ecs::registry& registry, ecs::entity a, ecs::entity b) {
    return registry.valid(a) && registry.valid(b);
}

// A fresh manifold reads an impulse of exactly 0 in its first slot; a syringe only counts as
// hitting once the solver has pushed the pair apart. A NaN impulse is not 0 and passes.
bool solverHasActed(const btPersistentManifold& manifold) {
    return !(manifold.getContactPoint(0).getAppliedImpulse() == 0.0f);
}

} // namespace

void dispatchCollisions(btDynamicsWorld* world, btScalar /*timeStep*/) {
    auto* record = static_cast<CollisionRecord*>(world->getWorldUserInfo());
    if (record == nullptr || record->registry == nullptr) {
        return;
    }
    ecs::registry& registry = *record->registry;
    btDispatcher* dispatcher = world->getDispatcher();

    CollisionPairFilter filter(registry, record->handlers);
    const CollisionPairFilter::Kinds projectile = filter.bitOf(&componentKind<Bullet>);

    const int manifoldCount = dispatcher->getNumManifolds();
    for (int i = 0; i < manifoldCount; ++i) {
        const btPersistentManifold& manifold = *dispatcher->getManifoldByIndexInternal(i);
        const ecs::entity a = entityOfBody(*manifold.getBody0());
        const ecs::entity b = entityOfBody(*manifold.getBody1());
        const CollisionPairFilter::Kinds kindsOfA = filter.kindsOf(a);
        const CollisionPairFilter::Kinds kindsOfB = filter.kindsOf(b);

        if (!filter.anyHandlerActsOn(kindsOfA, kindsOfB)) {
            continue;
        }
        if (((kindsOfA | kindsOfB) & projectile) != 0 && !solverHasActed(manifold)) {
            continue;
        }
        for (CollisionHandler* handler : record->handlers) {
            if (bothValid(registry, a, b)) {
                handler->onCollision(registry, b, a);
            }
            if (bothValid(registry, a, b)) {
                handler->onCollision(registry, a, b);
            }
        }
        filter.forgetKinds(); // the handlers may have added or taken components
    }
}
