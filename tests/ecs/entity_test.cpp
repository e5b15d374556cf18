// Entity id layout (20-bit index, 12-bit version) and the null entity.
#include "ecs/ecs.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using traits = ecs::entity_traits<ecs::entity>;

static_assert(sizeof(ecs::entity) == 4);

// The id is version << 20 | index: index 5 with version 1 gives 0x00100000 + 5 = 0x00100005. The
// cases go up to index 0xFFFFE and version 0xFFE, one below all ones in each field.
TEST(Entity, PacksIndexIntoLow20BitsAndVersionIntoHigh12) {
    struct Case {
        std::uint32_t index;
        std::uint32_t version;
        std::uint32_t integral;
    };
    for (const Case& c :
         {Case{0, 0, 0x00000000}, Case{1, 0, 0x00000001}, Case{0xFFFFE, 0, 0x000FFFFE},
          Case{5, 1, 0x00100005}, Case{0x12345, 0xABC, 0xABC12345}, Case{7, 0xFFE, 0xFFE00007}}) {
        SCOPED_TRACE(c.integral);
        const ecs::entity id = traits::construct(c.index, c.version);
        EXPECT_EQ(ecs::to_integral(id), c.integral);
        EXPECT_EQ(ecs::to_entity(id), c.index);
        EXPECT_EQ(ecs::to_version(id), c.version);
    }
}

// Version 0xFFF is never handed out, so 0xFFE is followed by 0 and an index has 4095 versions to
// go through.
TEST(Entity, NextVersionWrapsInside12BitsSkippingTheAllOnesVersion) {
    EXPECT_EQ(traits::next_version(0), 1);
    EXPECT_EQ(traits::next_version(0xFFD), 0xFFE);
    EXPECT_EQ(traits::next_version(0xFFE), 0);
}

TEST(Entity, NullIsAllOnesAndMatchesAnyIdWithTheAllOnesIndex) {
    const ecs::entity none = ecs::null;
    EXPECT_EQ(ecs::to_integral(none), 0xFFFFFFFFu);
    EXPECT_TRUE(none == ecs::null);
    EXPECT_TRUE(ecs::null == none);
    // The comparison with null looks at the index alone, so version 3 makes no difference here.
    EXPECT_TRUE(traits::construct(0xFFFFF, 3) == ecs::null);

    const ecs::entity first = traits::construct(0, 0);
    EXPECT_TRUE(first != ecs::null);
    EXPECT_TRUE(ecs::null != first);
    EXPECT_FALSE(first == ecs::null);
    // The reverse case: an all-ones version does not make an ordinary index null.
    EXPECT_TRUE(traits::construct(0xFFFFE, 0xFFF) != ecs::null);
}

} // namespace
