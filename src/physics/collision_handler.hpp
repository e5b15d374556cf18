// The one hook through which gameplay hears about touching bodies. The collision dispatch calls
// every registered handler for each pair, in both orders, so a handler only needs to recognise
// the order it cares about and ignore everything else.
#pragma once

#include "ecs/entt.hpp"

class CollisionHandler {
  public:
    virtual void onCollision(entt::registry& registry, entt::entity first, entt::entity second) = 0;

  protected:
    // Handlers are concrete objects owned by the game loop and never deleted through this base.
    ~CollisionHandler() = default;
};
