// When the game restarts itself for a heap of huge pages, and when it leaves the environment be.
#include "platform/huge_page_heap.hpp"

#include <gtest/gtest.h>

TEST(HugePageHeap, RestartsOnlyWhenTheEnvironmentSaysNothingOfTheHeap) {
    EXPECT_EQ(hugePageTunables(nullptr), "glibc.malloc.hugetlb=1");
    // Set already: by the restart itself (no second one), or by the player, even to nothing.
    for (const char* current : {"glibc.malloc.hugetlb=1", "glibc.malloc.arena_max=2", ""}) {
        EXPECT_EQ(hugePageTunables(current), std::nullopt) << '"' << current << '"';
    }
}
