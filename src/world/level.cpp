// Level constants and the set-up functions that place them.
#include "world/level.hpp"

#include "assets/assets.hpp"
#include "world/emplace.hpp"
#include "world/rotation.hpp"

#include <array>

namespace {

const glm::quat identity{1.0f, 0.0f, 0.0f, 0.0f};

struct TreePlacement {
    glm::vec3 position;
    float scale;
};

constexpr std::array<TreePlacement, 11> trees{{
    {{50, -1, -20}, 3},
    {{67, -1, -68}, 2},
    {{70, -1, -120}, 3},
    {{-5, -1, -84}, 3},
    {{-36, -1, -52}, 3},
    {{10, -1, 150}, 3},
    {{-5, -1, -240}, 3},
    {{-60, -1, -187}, 3},
    {{97, -1, -206}, 3},
    {{131, -1, -198}, 2},
    {{-40, -1, -131}, 2},
}};

struct BoxPlacement {
    glm::vec3 position;
    glm::vec3 rotationDegrees;
};

// A flat top and four ramps tilted by 12 degrees leading up to it from the four sides.
constexpr glm::vec3 platformSize{15, 4, 15};
constexpr std::array<BoxPlacement, 5> platform{{
    {{50, -1, -170}, {0, 0, 0}},
    {{64.42f, -2.516f, -170}, {0, 0, -12}},
    {{35.58f, -2.516f, -170}, {0, 0, 12}},
    {{50, -2.516f, -155.58f}, {12, 0, 0}},
    {{50, -2.516f, -184.42f}, {-12, 0, 0}},
}};

// Two slabs covering x -250..750 and z -250..250, top at y = -1.
constexpr glm::vec3 groundSize{500, 2, 500};
constexpr std::array<glm::vec3, 2> groundSlabs{{{0, -2, 0}, {500, -2, 0}}};

constexpr std::array<glm::vec3, 4> enemySpawnPoints{{
    {-40, 1, -21},
    {74, 1, 21},
    {102, 1, -178},
    {49, 1, -210},
}};

constexpr std::array<glm::vec3, 4> itemSpawnPoints{{
    {24, 1, -115},
    {53, 1, -106},
    {68, 1, -27},
    {5, 1, -20},
}};

constexpr glm::vec3 playerStart{0, 0, 3};

RigidBody staticBody(bool ccd) {
    RigidBody body;
    body.ccd = ccd;
    body.mass = 0.0f;
    body.group = 1;
    body.mask = -1;
    return body;
}

template <typename Marker>
ecs::entity createSpawnPoint(ecs::registry& registry, const glm::vec3& position) {
    const ecs::entity entity = registry.create();
    registry.emplace<Marker>(entity);
    emplaceTransform(registry, entity, position, identity, glm::vec3(1.0f));
    return entity;
}

} // namespace

ecs::entity createPlayer(const Assets* assets, ecs::registry& registry) {
    const ecs::entity player = registry.create();
    registry.emplace<Player>(player);
    registry.emplace<Camera>(player);
    emplaceTransform(registry, player, playerStart, identity, glm::vec3(1.0f));
    RigidBody body;
    body.ccd = true;
    body.mass = 80.0f;
    body.group = 2;
    body.mask = -1;
    registry.emplace<RigidBody>(player, body);
    // Height 2 with the centre at y = 0 puts the feet exactly on the ground top at y = -1.
    emplaceBoxCollider(registry, player, playerSize);

    const ecs::entity crossbow = registry.create();
    const Crossbow& held = registry.emplace<Crossbow>(crossbow);
    // Turned 8 degrees up about x and a quarter turn about y so the model's -z points forward.
    Transform& transform =
        emplaceTransform(registry, crossbow, held.restPosition,
                         quatFromEuler({0.13962634f, -1.5707964f, 0.0f}), glm::vec3(0.3f));
    transform.parent = player;
    Drawable& drawable = emplaceDrawable(registry, crossbow, assets->crossbow, assets->shader);
    drawable.environmentMapping = true;
    drawable.animate = false; // the crossbow update drives its reload animation
    return player;
}

ecs::entity createBox(const Assets* assets, ecs::registry& registry, const glm::vec3& position,
                      const glm::vec3& rotationDegrees, const glm::vec3& size) {
    const glm::quat rotation = quatFromEuler(
        {toRadians(rotationDegrees.x), toRadians(rotationDegrees.y), toRadians(rotationDegrees.z)});
    const ecs::entity entity = registry.create();
    emplaceDrawable(registry, entity, assets->floor, assets->shader);
    emplaceTransform(registry, entity, position, rotation, size);
    registry.emplace<RigidBody>(entity, staticBody(true));
    emplaceBoxCollider(registry, entity, size);
    return entity;
}

void createWorld(const Assets* assets, ecs::registry& registry) {
    const ecs::entity level = registry.create();
    emplaceDrawable(registry, level, assets->world, assets->shader);
    emplaceTransform(registry, level, {0, -1, 0}, identity, glm::vec3(1.0f));
    registry.emplace<RigidBody>(level, staticBody(false));
    registry.emplace<MeshCollider>(level, assets->worldGeometry);

    // Trees have no body: the player and the enemies walk through them.
    for (const TreePlacement& tree : trees) {
        const ecs::entity entity = registry.create();
        emplaceDrawable(registry, entity, assets->tree, assets->shader);
        emplaceTransform(registry, entity, tree.position, identity, glm::vec3(tree.scale));
    }

    createPlatform(assets, registry);
}

void createPlatform(const Assets* assets, ecs::registry& registry) {
    for (const BoxPlacement& box : platform) {
        createBox(assets, registry, box.position, box.rotationDegrees, platformSize);
    }
}

ecs::entity createGameState(ecs::registry& registry) {
    const ecs::entity entity = registry.create();
    registry.emplace<GameState>(entity);
    registry.emplace<Feedback>(entity);
    registry.emplace<Transform>(entity);
    return entity;
}

void buildLevel(const Assets* assets, ecs::registry& registry) {
    createPlayer(assets, registry);
    createWorld(assets, registry);
    for (const glm::vec3& slab : groundSlabs) {
        createBox(assets, registry, slab, {0, 0, 0}, groundSize);
    }
    for (const glm::vec3& point : enemySpawnPoints) {
        createSpawnPoint<EnemySpawn>(registry, point);
    }
    for (const glm::vec3& point : itemSpawnPoints) {
        createSpawnPoint<ItemSpawn>(registry, point);
    }
}

void resetGame(const Assets* assets, ecs::registry& registry) {
    // Walks the Transform storage from its last element to its first, so destroying the
    // visited entity is safe.
    for (const ecs::entity entity : registry.view<Transform>()) {
        if (registry.any_of<Player, Enemy, Bullet, GameState, Item, Crossbow>(entity)) {
            registry.destroy(entity);
        }
    }
    // Every item went with the sweep, so every spawn point is free again.
    registry.view<ItemSpawn>().each([](ItemSpawn& spawn) { spawn.occupied = false; });
    createGameState(registry);
    createPlayer(assets, registry);
}
