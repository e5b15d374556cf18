// Item placement: free points in view order, the two draws, no draw without a free point.
#include "gameplay/item_spawning.hpp"

#include "gameplay_scene.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using gameplay_scene::Scene;

class ItemSpawningTest : public ::testing::Test, protected Scene {
  protected:
    std::vector<ecs::entity> points;

    ItemSpawningTest() {
        for (const glm::vec3 position : {glm::vec3(24, 1, -115), glm::vec3(-20, 1, 40),
                                         glm::vec3(60, 1, -60), glm::vec3(5, 1, -200)}) {
            points.push_back(spawnPoint<ItemSpawn>(position));
        }
    }

    // Lists the candidates in the order the registry's view yields them, which need not be the
    // order of creation, so a drawn index must be looked up here and not in points.
    std::vector<ecs::entity> freeInViewOrder() {
        std::vector<ecs::entity> free;
        registry.view<Transform, ItemSpawn>().each(
            [&](ecs::entity point, const Transform&, const ItemSpawn& spawn) {
                if (!spawn.occupied) {
                    free.push_back(point);
                }
            });
        return free;
    }
};

TEST_F(ItemSpawningTest, PicksAFreePointByTheFirstDrawAndTheTypeByTheSecond) {
    for (const unsigned seed : {1u, 2u, 3u, 99u}) {
        // This strips the Item component but leaves the entities, so the points are freed by hand
        // below to give each seed the same start.
        registry.clear<Item>();
        for (const ecs::entity point : points) {
            registry.get<ItemSpawn>(point).occupied = false;
        }
        const std::vector<ecs::entity> free = freeInViewOrder();
        // A twin generator with the same seed predicts the draws: first an index below 4, the
        // number of free points, then a type from 0 to 5. Swapping the two draws would break the
        // match.
        Random twin(seed);
        const std::uint32_t pointDraw = twin.below(static_cast<std::uint32_t>(free.size()));
        const std::uint32_t typeDraw = twin.below(6);
        random = Random(seed);
        spawnItem(&assets, registry, random);

        const ecs::entity item = registry.view<Item>().front();
        ASSERT_NE(item, ecs::null);
        const ecs::entity chosen = free[pointDraw];
        EXPECT_EQ(registry.get<Item>(item).spawn, chosen);
        EXPECT_EQ(registry.get<Item>(item).type, static_cast<ItemType>(typeDraw));
        // The next values agree only if spawnItem consumed exactly as much randomness as the twin
        // did.
        EXPECT_EQ(random.next(), twin.next()) << "two draws";
        EXPECT_EQ(registry.get<Transform>(item).position, registry.get<Transform>(chosen).position);
        EXPECT_TRUE(registry.get<ItemSpawn>(chosen).occupied);
    }
}

TEST_F(ItemSpawningTest, WithThreePointsTakenTheFourthIsAlwaysPicked) {
    for (const unsigned seed : {4u, 5u, 6u}) {
        registry.clear<Item>();
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Leaves only the third point free, so the result must be the same whatever the seed.
            registry.get<ItemSpawn>(points[i]).occupied = i != 2;
        }
        random = Random(seed);
        spawnItem(&assets, registry, random);
        EXPECT_EQ(registry.get<Item>(registry.view<Item>().front()).spawn, points[2]);
    }
}

TEST_F(ItemSpawningTest, NeverTwoItemsOnOnePointAndNoDrawWhenAllAreTaken) {
    random = Random(11u);
    for (int i = 0; i < 4; ++i) {
        spawnItem(&assets, registry, random);
    }
    // A set drops duplicates, so four entries from four items mean that no point was used twice.
    std::set<ecs::entity> used;
    for (const ecs::entity item : registry.view<Item>()) {
        used.insert(registry.get<Item>(item).spawn);
    }
    EXPECT_EQ(used.size(), 4u);

    random = Random(12u);
    const std::uint32_t firstDraw = Random(12u).next();
    spawnItem(&assets, registry, random);
    EXPECT_EQ(count<Item>(), 4u);
    // The generator still yields its first value, so the call with every point taken drew nothing.
    EXPECT_EQ(random.next(), firstDraw);
}

} // namespace
