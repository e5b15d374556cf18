// A body's user pointer carries the id of the entity it belongs to, so contacts found by Bullet
// lead back to the registry.
#pragma once

#include "ecs/ecs.hpp"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>

inline void* entityUserPointer(ecs::entity entity) {
    // Bullet keeps one pointer of user data per body; it carries the entity's id, not an address.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(entity)));
}

inline ecs::entity entityOfBody(const btCollisionObject& body) {
    const auto bits = reinterpret_cast<std::uintptr_t>(body.getUserPointer());
    return static_cast<ecs::entity>(static_cast<std::uint32_t>(bits));
}
