// Which contact pairs are worth handing to the collision handlers: those some handler acts on,
// by the component pairs the handlers declare. Made once per walk over the manifolds, so each
// storage it tests is looked up once per walk, not once per pair and handler.
#pragma once

#include "physics/collision_handler.hpp"

#include <cstdint>
#include <vector>

class CollisionPairFilter {
  public:
    // The registry and the handlers must outlive the filter.
    CollisionPairFilter(const entt::registry& registry,
                        const std::vector<CollisionHandler*>& handlers);

    // The kinds (bits, one per kind this filter knows) an entity is of.
    using Kinds = std::uint32_t;
    Kinds kindsOf(entt::entity entity);

    // Whether some handler acts on a pair whose entities are of these kinds.
    bool anyHandlerActsOn(Kinds first, Kinds second) const;

    // The bit of a kind, adding it to the kinds this filter tests.
    Kinds bitOf(ComponentKind kind);

  private:
    struct Probe {
        ComponentKind kind;
        const entt::basic_sparse_set* storage;
    };
    struct PairBits {
        Kinds a; // 0 stands for any entity
        Kinds b;
    };

    const entt::registry& registry;
    std::vector<Probe> probes;
    std::vector<PairBits> pairs;
    bool everyPair = false;
};
