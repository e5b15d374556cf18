// The glow bands of an 800 x 600 window: which edges glow, how far in and how strongly.
#include "render/edge_glow.hpp"

#include <gtest/gtest.h>

namespace {

// Sets glow strengths on a Feedback and checks the edge, extent and strength of the bands that
// glowBands returns for them. An edge without glow gets no band, and bands come in the order of
// the glow entries, where index 1 is right and index 2 is top.
TEST(EdgeGlowTest, EachGlowingEdgeGetsABandAsThickOnEverySide) {
    Feedback feedback;
    EXPECT_TRUE(glowBands(feedback, 800.0f, 600.0f).empty()) << "nothing glows unhurt";

    feedback.glow = {0.0f, 1.0f, 0.5f, 0.0f}; // right, and the top half as strongly
    const std::vector<GlowBand> bands = glowBands(feedback, 800.0f, 600.0f);
    ASSERT_EQ(bands.size(), 2u);
    // The reach is a share of the height on both axes, which makes the right band as wide as the
    // top band is tall.
    const float reach = glowReach * 600.0f;
    EXPECT_EQ(bands[0].edge, ScreenEdge::right);
    EXPECT_FLOAT_EQ(bands[0].x0, 800.0f - reach);
    EXPECT_FLOAT_EQ(bands[0].x1, 800.0f);
    EXPECT_FLOAT_EQ(bands[0].y0, 0.0f);
    EXPECT_FLOAT_EQ(bands[0].y1, 600.0f);
    EXPECT_FLOAT_EQ(bands[0].strength, glowOpacity);
    EXPECT_EQ(bands[1].edge, ScreenEdge::top);
    EXPECT_FLOAT_EQ(bands[1].y0, 600.0f - reach);
    EXPECT_FLOAT_EQ(bands[1].y1, 600.0f);
    EXPECT_FLOAT_EQ(bands[1].strength, 0.5f * glowOpacity);
}

// The brighter of pulse and hurt counts, not their sum: the first edge takes 0.9 rather than 1.3,
// and the other three take 0.4.
TEST(EdgeGlowTest, TheLowHealthPulseLightsEveryEdgeUnlessAHurtIsBrighter) {
    Feedback feedback;
    feedback.pulse = 0.4f;
    feedback.glow = {0.9f, 0.0f, 0.0f, 0.0f};
    const std::vector<GlowBand> bands = glowBands(feedback, 800.0f, 600.0f);
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_FLOAT_EQ(bands[0].strength, 0.9f * glowOpacity);
    for (std::size_t edge = 1; edge < 4; ++edge) {
        EXPECT_FLOAT_EQ(bands[edge].strength, 0.4f * glowOpacity) << edge;
    }
    EXPECT_FLOAT_EQ(bands[3].x1, 800.0f);
    EXPECT_FLOAT_EQ(bands[3].y1, glowReach * 600.0f);
}

} // namespace
