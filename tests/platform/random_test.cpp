// The game's random engine: the standard's Mersenne Twister, and the game's own ranges drawn from
// it, exactly, so that a seed plays the same game with any standard library.
#include "platform/random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

// The C++ standard fixes this value for a default-seeded mt19937.
TEST(RandomTest, TheEngineIsTheStandardsMersenneTwister) {
    Random random(5489u);
    for (int i = 1; i < 10000; ++i) {
        random.next();
    }
    EXPECT_EQ(random.next(), 4123659995u);
}

// mt19937 seeded with 1 gives 1791095845, 4282876139, 3093770124, ...
TEST(RandomTest, RangesComeFromTheOutputsByTheGamesOwnArithmetic) {
    struct Case {
        const char* name;
        float (*draw)(Random&);
        float expected;
    };
    const Case cases[] = {
        {"a fraction: the top 24 bits", [](Random& r) { return r.fraction(); }, 0.41702199f},
        {"one of six", [](Random& r) { return static_cast<float>(r.below(6)); }, 1.0f},
        {"a large range draws again below the whole multiples",
         [](Random& r) { return static_cast<float>(r.below(2147483649u)); }, 2135392490.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Random random(1u);
        EXPECT_EQ(c.draw(random), c.expected);
    }
    Random random(1u);
    random.below(2147483649u);
    EXPECT_EQ(random.next(), 3093770124u) << "the rejected output and the kept one are used up";
}

TEST(RandomTest, EveryValueOfARangeComesUpAndNoneBeyond) {
    Random random(7u);
    std::array<int, 6> seen{};
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 6000; ++i) {
        const std::uint32_t value = random.below(6);
        ASSERT_LT(value, 6u);
        ++seen[value];
        const float fraction = random.fraction();
        lowest = std::min(lowest, fraction);
        highest = std::max(highest, fraction);
    }
    for (const int times : seen) {
        EXPECT_GT(times, 850); // about 1000 each
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LT(highest, 1.0f);
    EXPECT_EQ(Random(3u).below(1), 0u);
}

} // namespace
