// The pair filter: one probe per distinct component kind, each pair's kinds as bit masks.
#include "physics/collision_pair_filter.hpp"

#include <algorithm>
#include <cassert>

CollisionPairFilter::CollisionPairFilter(const ecs::registry& entities,
                                         const std::vector<CollisionHandler*>& handlers)
    : registry_(entities) {
    for (const CollisionHandler* handler : handlers) {
        if (handler->actsOn().empty()) {
            everyPair_ = true;
        }
        for (const ComponentPair& pair : handler->actsOn()) {
            pairs_.push_back({bitOf(pair.a), bitOf(pair.b)});
        }
    }
}

CollisionPairFilter::Kinds CollisionPairFilter::bitOf(ComponentKind kind) {
    if (kind == anyEntity) {
        return 0;
    }
    for (std::size_t i = 0; i < probes_.size(); ++i) {
        if (probes_[i].kind == kind) {
            return Kinds{1} << i;
        }
    }
    assert(probes_.size() < sizeof(Kinds) * 8 && "more component kinds than bits");
    probes_.push_back({kind, kind(registry_)});
    forgetKinds(); // what was remembered lacks the new bit
    return Kinds{1} << (probes_.size() - 1);
}

CollisionPairFilter::Kinds CollisionPairFilter::kindsOf(ecs::entity entity) {
    if (entity == ecs::null) {
        return testKinds(entity); // a body without an entity: nothing to remember it by
    }
    const auto index = ecs::to_entity(entity);
    if (index >= remembered_.size()) {
        remembered_.resize(index + 1);
    }
    Remembered& entry = remembered_[index];
    if (entry.entity != entity || entry.generation != generation_) {
        entry = {entity, generation_, testKinds(entity)};
    }
    return entry.kinds;
}

CollisionPairFilter::Kinds CollisionPairFilter::testKinds(ecs::entity entity) {
    Kinds kinds = 0;
    for (std::size_t i = 0; i < probes_.size(); ++i) {
        Probe& probe = probes_[i];
        // A handler may store the first component of a kind during the walk: until a storage
        // exists, look again.
        if (probe.storage == nullptr) {
            probe.storage = probe.kind(registry_);
        }
        if (probe.storage != nullptr && probe.storage->contains(entity)) {
            kinds |= Kinds{1} << i;
        }
    }
    return kinds;
}

bool CollisionPairFilter::anyHandlerActsOn(Kinds first, Kinds second) const {
    if (everyPair_) {
        return true;
    }
    const auto is = [](Kinds kinds, Kinds kind) { return kind == 0 || (kinds & kind) != 0; };
    return std::ranges::any_of(pairs_, [&](const PairBits& pair) {
        return (is(first, pair.a) && is(second, pair.b)) ||
               (is(second, pair.a) && is(first, pair.b));
    });
}
