// Enemy spawning: the points are taken in the order the view yields them, so a seeded rand()
// always gives the same enemies.
#include "gameplay/enemy_spawning.hpp"

#include "components/all.hpp"
#include "gameplay/random_fraction.hpp"
#include "world/factories.hpp"

#include <cstdlib>
#include <vector>

void spawnEnemies(entt::registry& registry, const Assets* assets, int count) {
    std::vector<glm::vec3> points;
    registry.view<Transform, EnemySpawn>().each(
        [&points](const Transform& transform) { points.push_back(transform.position); });
    if (points.empty() || count <= 0) {
        return;
    }

    for (int i = 0; i < count; ++i) {
        const glm::vec3 point = points[static_cast<std::size_t>(std::rand()) % points.size()];
        const float z = point.z + randomFraction(std::rand()) * spawnJitter;
        const float x = point.x + randomFraction(std::rand()) * spawnJitter;
        createEnemy(assets, registry, {x, point.y, z});
    }
}
