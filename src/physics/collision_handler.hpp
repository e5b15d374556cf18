// The one hook through which gameplay hears about touching bodies. The collision dispatch calls
// every registered handler for each pair, in both orders, so a handler only needs to recognise
// the order it cares about and ignore everything else. A handler may also say which pairs it
// acts on at all; pairs that no handler acts on are then not handed out.
#pragma once

#include "ecs/ecs.hpp"

#include <utility>
#include <vector>

// A kind of entity, named by one of its components: finds that component's storage, null while
// there is none.
using ComponentKind = const ecs::basic_sparse_set* (*)(const ecs::registry&);

template <typename Component>
const ecs::basic_sparse_set* componentKind(const ecs::registry& registry) {
    return registry.storage<Component>();
}

// Stands for every entity, whatever its components.
inline constexpr ComponentKind anyEntity = nullptr;

// Two entities of which one is of kind a and the other of kind b, in either order.
struct ComponentPair {
    ComponentKind a = anyEntity;
    ComponentKind b = anyEntity;
};

class CollisionHandler {
  public:
    virtual void onCollision(ecs::registry& registry, ecs::entity first, ecs::entity second) = 0;

    // Every pair of entities the handler may change anything for; empty: any pair at all.
    const std::vector<ComponentPair>& actsOn() const { return pairs_; }

  protected:
    CollisionHandler() = default;
    explicit CollisionHandler(std::vector<ComponentPair> actsOn) : pairs_(std::move(actsOn)) {}
    // Handlers are concrete objects owned by the game loop and never deleted through this base.
    ~CollisionHandler() = default;

  private:
    std::vector<ComponentPair> pairs_;
};
