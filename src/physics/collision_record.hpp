// What the collision dispatch needs at every sub-step: the game's registry and the handlers in
// calling order. The game loop owns it; the physics world only borrows it as its user info.
#pragma once

#include "ecs/ecs.hpp"
#include "physics/collision_handler.hpp"

#include <vector>

struct CollisionRecord {
    ecs::registry* registry = nullptr;
    std::vector<CollisionHandler*> handlers; // not owned
};
