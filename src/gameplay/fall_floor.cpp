// The floor below the level. Destroying an enemy is what counts a kill (onEnemyDestroyed), the
// same as a death by syringe or burst.
#include "gameplay/fall_floor.hpp"

#include "components/all.hpp"

#include <vector>

namespace {

bool fallen(const Transform& transform) {
    return transform.position.y < fallFloor;
}

template <typename Kind> std::vector<ecs::entity> fallenOf(ecs::registry& registry) {
    std::vector<ecs::entity> found;
    registry.view<Kind, Transform>().each(
        [&found](ecs::entity entity, const Kind&, const Transform& transform) {
            if (fallen(transform)) {
                found.push_back(entity);
            }
        });
    return found;
}

} // namespace

void removeFallenThings(ecs::registry& registry) {
    for (const ecs::entity enemy : fallenOf<Enemy>(registry)) {
        registry.destroy(enemy);
    }
    for (const ecs::entity book : fallenOf<Grenade>(registry)) {
        registry.destroy(book);
    }
    for (const ecs::entity item : fallenOf<Item>(registry)) {
        const ecs::entity spawn = registry.get<Item>(item).spawn;
        if (registry.valid(spawn) && registry.all_of<ItemSpawn>(spawn)) {
            registry.get<ItemSpawn>(spawn).occupied = false;
        }
        registry.destroy(item);
    }
}
