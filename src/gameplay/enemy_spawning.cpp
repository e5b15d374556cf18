// Enemy spawning: the points are taken in the order the view yields them, so a seeded engine
// always gives the same enemies.
#include "gameplay/enemy_spawning.hpp"

#include "components/all.hpp"
#include "platform/random.hpp"
#include "world/factories.hpp"

#include <vector>

void spawnEnemies(ecs::registry& registry, const Assets* assets, int count, Random& random,
                  float speedScale) {
    std::vector<glm::vec3> points;
    registry.view<Transform, EnemySpawn>().each(
        [&points](const Transform& transform) { points.push_back(transform.position); });
    if (points.empty() || count <= 0) {
        return;
    }

    for (int i = 0; i < count; ++i) {
        const glm::vec3 point = points[random.below(static_cast<std::uint32_t>(points.size()))];
        const float z = point.z + random.fraction() * spawnJitter;
        const float x = point.x + random.fraction() * spawnJitter;
        const EnemyLook look = random.below(2) == 1 ? EnemyLook::woman : EnemyLook::man;
        const ecs::entity enemy = createEnemy(assets, registry, {x, point.y, z}, look);
        registry.get<Enemy>(enemy).maxSpeed *= speedScale;
    }
}
