// Random item placement: the free points are taken in the order the view yields them, so a
// seeded rand() always picks the same point.
#include "gameplay/item_spawning.hpp"

#include "components/all.hpp"
#include "world/factories.hpp"

#include <cstdlib>
#include <vector>

void spawnItem(const Assets* assets, entt::registry& registry) {
    std::vector<entt::entity> freePoints;
    registry.view<Transform, ItemSpawn>().each(
        [&](entt::entity point, const Transform&, const ItemSpawn& spawn) {
            if (!spawn.occupied) {
                freePoints.push_back(point);
            }
        });
    if (freePoints.empty()) {
        return;
    }

    const int pointDraw = std::rand();
    const int typeDraw = std::rand();
    const entt::entity point = freePoints[static_cast<std::size_t>(pointDraw) % freePoints.size()];
    const glm::vec3 position = registry.get<Transform>(point).position;
    createItem(assets, registry, position, typeDraw % itemTypeCount, point);
}
