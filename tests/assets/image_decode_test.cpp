// Decoding the sky's faces: the edge every face is made to have.
#include "assets/image_decode.hpp"
#include "support/fixture_files.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each case passes encoded file bytes, not sizes, so entries that hold no image can be mixed in
// with real PNGs.
TEST(SkyFaceEdge, IsTheSizeMostSquareFacesShare) {
    const TempDir dir;
    const auto png = [&](int width, int height) {
        static int n = 0;
        return readFileBytes(dir.writePng(std::to_string(n++) + ".png", width, height, 3));
    };
    using Files = std::vector<std::vector<unsigned char>>;
    EXPECT_EQ(skyFaceEdge(Files{png(4, 4), png(8, 8), png(8, 8), png(2, 2)}), 8);
    EXPECT_EQ(skyFaceEdge(Files{png(4, 4), png(8, 8)}), 4) << "a tie goes to the earlier face";
    EXPECT_EQ(skyFaceEdge(Files{{}, png(6, 3), png(5, 5)}), 5) << "only square faces vote";
    // 6 is the width of the 6x3 face, the first entry that decodes: the wider 7x2 face after it
    // does not win.
    EXPECT_EQ(skyFaceEdge(Files{{1, 2, 3}, png(6, 3), png(7, 2)}), 6) << "no square face";
    EXPECT_EQ(skyFaceEdge(Files{{}, {1, 2, 3}}), 0);
}
