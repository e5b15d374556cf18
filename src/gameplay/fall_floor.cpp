// The floor below the level. Destroying an enemy is what counts a kill (onEnemyDestroyed), the
// same as a death by syringe or burst.
#include "gameplay/fall_floor.hpp"

#include "components/all.hpp"

#include <vector>

namespace {

bool fallen(const Transform& transform) {
    return transform.position.y < fallFloor;
}

template <typename Kind> std::vector<entt::entity> fallenOf(entt::registry& registry) {
    std::vector<entt::entity> found;
    registry.view<Kind, Transform>().each(
        [&found](entt::entity entity, const Kind&, const Transform& transform) {
            if (fallen(transform)) {
                found.push_back(entity);
            }
        });
    return found;
}

} // namespace

void removeFallenThings(entt::registry& registry) {
    for (const entt::entity enemy : fallenOf<Enemy>(registry)) {
        registry.destroy(enemy);
    }
    for (const entt::entity book : fallenOf<Grenade>(registry)) {
        registry.destroy(book);
    }
    for (const entt::entity item : fallenOf<Item>(registry)) {
        const entt::entity spawn = registry.get<Item>(item).spawn;
        if (registry.valid(spawn) && registry.all_of<ItemSpawn>(spawn)) {
            registry.get<ItemSpawn>(spawn).occupied = false;
        }
        registry.destroy(item);
    }
}
