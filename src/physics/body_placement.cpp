// The motion state and the interpolation transform move with the body, so neither the next
// write-back nor the next step's interpolation pulls it back towards where it was.
#include "physics/body_placement.hpp"

#include "components/physics_components.hpp"
#include "components/transform.hpp"

#include <btBulletDynamicsCommon.h>

void placeBody(RigidBody& rigidBody, Transform& transform, const glm::vec3& position) {
    transform.position = position;
    btRigidBody* body = rigidBody.body;
    if (body == nullptr) {
        return;
    }
    btTransform placed = body->getWorldTransform();
    placed.setOrigin(btVector3(position.x, position.y, position.z));
    body->setWorldTransform(placed);
    body->setInterpolationWorldTransform(placed);
    if (btMotionState* motionState = body->getMotionState(); motionState != nullptr) {
        motionState->setWorldTransform(placed);
    }
    const btVector3 still(0.0f, 0.0f, 0.0f);
    body->setLinearVelocity(still);
    body->setAngularVelocity(still);
    body->setInterpolationLinearVelocity(still);
    body->setInterpolationAngularVelocity(still);
    body->clearForces();
    body->activate(true);
}
