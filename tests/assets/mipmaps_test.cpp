// The mipmap chain made on the CPU: each level's size, the rounded 2x2 means, and what happens
// at odd edges and at an edge of one texel.
#include "assets/mipmaps.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<unsigned char> bytesOf(const MipLevel& level, int channels) {
    return {level.pixels.begin(), level.pixels.begin() + level.width * level.height * channels};
}

} // namespace

TEST(Mipmaps, EachLevelIsTheRoundedMeanOfTheTexelsItCovers) {
    struct Level {
        int width;
        int height;
        std::vector<unsigned char> texels;
    };
    struct Case {
        const char* name;
        int width;
        int height;
        int channels;
        std::vector<unsigned char> pixels;
        std::vector<Level> levels;
    };
    const Case cases[] = {
        // 1+2+2+2 = 7 rounds to 2, 0+0+1+1 = 2 (a half) rounds up to 1.
        {"grey 4x2", 4, 2, 1, {1, 2, 0, 0, 2, 2, 1, 1}, {{2, 1, {2, 1}}, {1, 1, {2}}}},
        // 4 x 255 stays 255.
        {"grey and alpha 2x2", 2, 2, 2, {0, 255, 10, 255, 20, 255, 30, 255}, {{1, 1, {15, 255}}}},
        // The odd last column and row are left out: level 1 is the mean of the top-left 2x2.
        {"odd 3x3", 3, 3, 1, {4, 8, 99, 12, 16, 99, 99, 99, 99}, {{1, 1, {10}}}},
        // An edge of one texel: the column counts twice, so the mean is of the two rows.
        {"one column", 1, 4, 1, {0, 10, 20, 40}, {{1, 2, {5, 30}}, {1, 1, {18}}}},
        {"one row of RGB", 2, 1, 3, {0, 100, 200, 50, 101, 255}, {{1, 1, {25, 101, 228}}}},
        {"one texel", 1, 1, 4, {1, 2, 3, 4}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<MipLevel> levels =
            makeMipmaps(c.width, c.height, c.channels, c.pixels.data());
        ASSERT_EQ(levels.size(), c.levels.size()) << c.name;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.levels[i].width) << c.name << " level " << i + 1;
            EXPECT_EQ(levels[i].height, c.levels[i].height) << c.name << " level " << i + 1;
            EXPECT_EQ(bytesOf(levels[i], c.channels), c.levels[i].texels)
                << c.name << " level " << i + 1;
        }
    }
}

TEST(Mipmaps, ChainEndsAtOneTexelAsGlCountsLevels) {
    const std::vector<unsigned char> pixels(512 * 128 * 4, 7);
    const std::vector<MipLevel> levels = makeMipmaps(512, 128, 4, pixels.data());
    ASSERT_EQ(levels.size(), 9u); // 256x64, 128x32, ... 2x1, 1x1
    EXPECT_EQ(levels[6].width, 4);
    EXPECT_EQ(levels[6].height, 1);
    EXPECT_EQ(levels.back().width, 1);
    EXPECT_EQ(levels.back().height, 1);
    EXPECT_EQ(bytesOf(levels.back(), 4), std::vector<unsigned char>(4, 7));
}
