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
    CollisionPairFilter(const ecs::registry& entities,
                        const std::vector<CollisionHandler*>& handlers);

    // The kinds (bits, one per kind this filter knows) an entity is of. Remembered per entity
    // until forgetKinds: a body turns up in many pairs of one walk (the ground in all of them).
    using Kinds = std::uint32_t;
    Kinds kindsOf(ecs::entity entity);

    // Components may have come or gone (a handler ran): test every entity afresh.
    void forgetKinds() { ++generation_; }

    // Whether some handler acts on a pair whose entities are of these kinds.
    bool anyHandlerActsOn(Kinds first, Kinds second) const;

    // The bit of a kind, adding it to the kinds this filter tests.
    Kinds bitOf(ComponentKind kind);

  private:
    struct Probe {
        ComponentKind kind;
        const ecs::basic_sparse_set* storage;
    };
    struct PairBits {
        Kinds a; // 0 stands for any entity
        Kinds b;
    };
    struct Remembered {
        ecs::entity entity = ecs::null;
        std::uint32_t generation = 0;
        Kinds kinds = 0;
    };

    Kinds testKinds(ecs::entity entity);

    const ecs::registry& registry_;
    std::vector<Probe> probes_;
    std::vector<PairBits> pairs_;
    bool everyPair_ = false;
    std::vector<Remembered> remembered_; // by entity index
    std::uint32_t generation_ = 1;
};
