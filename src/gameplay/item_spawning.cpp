// Random item placement: the free points are taken in the order the view yields them, so a
// seeded engine always picks the same point.
#include "gameplay/item_spawning.hpp"

#include "components/all.hpp"
#include "platform/random.hpp"
#include "world/factories.hpp"

#include <vector>

void spawnItem(const Assets* assets, ecs::registry& registry, Random& random) {
    std::vector<ecs::entity> freePoints;
    registry.view<Transform, ItemSpawn>().each(
        [&](ecs::entity point, const Transform&, const ItemSpawn& spawn) {
            if (!spawn.occupied) {
                freePoints.push_back(point);
            }
        });
    if (freePoints.empty()) {
        return;
    }

    const ecs::entity point =
        freePoints[random.below(static_cast<std::uint32_t>(freePoints.size()))];
    const auto type = static_cast<ItemType>(random.below(itemTypeCount));
    const glm::vec3 position = registry.get<Transform>(point).position;
    createItem(assets, registry, position, type, point);
}
