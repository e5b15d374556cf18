// Delivers the contact manifolds Bullet holds to the gameplay handlers. Installed as the
// world's pre-tick callback with a CollisionRecord as user info, so it runs at the start of
// every fixed sub-step and sees the contacts the previous sub-step left behind.
#pragma once

#include <LinearMath/btScalar.h>

class btDynamicsWorld;

void dispatchCollisions(btDynamicsWorld* world, btScalar timeStep);
