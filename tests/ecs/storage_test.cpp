// Component storage: packed order, swap-and-pop removal, iteration from last to first, payload
// alignment and reference stability, and marker types without payload.
#include "ecs/storage.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using traits = ecs::entity_traits<ecs::entity>;

struct Value {
    int number;
};

// A stricter alignment than ordinary allocation usually promises, so the storage has to respect
// alignof itself.
struct alignas(32) Wide {
    float lanes[8];
};

struct Marker {};

// The second part of the id stays 0, so ids made here differ by index alone.
ecs::entity id(std::uint32_t index) {
    return traits::construct(index, 0);
}

template <typename Storage> std::vector<ecs::entity> visitOrder(const Storage& storage) {
    return {storage.begin(), storage.end()};
}

TEST(Storage, IteratesFromLastToFirstAndFillsHolesWithTheLastElement) {
    ecs::storage<Value> storage;
    for (std::uint32_t index = 0; index < 5; ++index) {
        storage.emplace(id(index), static_cast<int>(index));
    }
    EXPECT_EQ(visitOrder(storage), (std::vector{id(4), id(3), id(2), id(1), id(0)}));

    // The packed order 0, 1, 2, 3, 4 becomes 0, 4, 2, 3, which reads 3, 2, 4, 0 from the back.
    EXPECT_TRUE(storage.remove(id(1)));
    EXPECT_FALSE(storage.remove(id(1)));

    // id(4) moved into the hole at position 1, taking its component along.
    EXPECT_EQ(visitOrder(storage), (std::vector{id(3), id(2), id(4), id(0)}));
    EXPECT_EQ(storage.size(), 4u);
    // Looking up by id has to follow the move: id(4) now sits at position 1 and must still give 4.
    for (std::uint32_t index : {0u, 2u, 3u, 4u}) {
        EXPECT_EQ(storage.get(id(index)).number, static_cast<int>(index));
    }
}

TEST(Storage, StaleIdWithTheSameIndexIsNotContained) {
    ecs::storage<Value> storage;
    // Index 3 is stored with second part 1. The lower 0 and the higher 2 are both refused, so the
    // whole id has to match and not just its index.
    storage.emplace(traits::construct(3, 1), 1);
    EXPECT_TRUE(storage.contains(traits::construct(3, 1)));
    EXPECT_FALSE(storage.contains(traits::construct(3, 0)));
    EXPECT_FALSE(storage.contains(traits::construct(3, 2)));
    EXPECT_FALSE(storage.contains(ecs::null));
    EXPECT_FALSE(storage.remove(traits::construct(3, 0)));
    EXPECT_EQ(storage.size(), 1u);
}

TEST(Storage, KeepsOverAlignedComponentsAlignedAndReferencesStableAcrossGrowth) {
    ecs::storage<Wide> storage;
    // This reference is held while 4,999 more components go in, and is used again at the end.
    Wide& first = storage.emplace(id(0), Wide{{1, 2, 3, 4, 5, 6, 7, 8}});
    for (std::uint32_t index = 1; index < 5000; ++index) {
        storage.emplace(id(index));
    }
    // Samples 52 components, from index 0 to 4947. The odd step keeps the samples from repeating
    // one offset within blocks of a power-of-two size.
    for (std::uint32_t index = 0; index < 5000; index += 97) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&storage.get(id(index))) % alignof(Wide), 0u);
    }
    // Had growth moved the components, the addresses would differ and the read below would go
    // through a dangling reference.
    EXPECT_EQ(&first, &storage.get(id(0)));
    EXPECT_EQ(first.lanes[7], 8.0f);
}

TEST(Storage, MarkerTypesAreTrackedWithoutPayload) {
    ecs::storage<Marker> storage;
    storage.emplace(id(2));
    // An empty type can be added with or without a value; both forms have to record the entity.
    storage.emplace(id(9), Marker{});
    EXPECT_TRUE(storage.contains(id(9)));
    EXPECT_EQ(visitOrder(storage), (std::vector{id(9), id(2)}));
    storage.erase(id(9));
    EXPECT_FALSE(storage.contains(id(9)));
    EXPECT_EQ(storage.size(), 1u);
}

} // namespace
