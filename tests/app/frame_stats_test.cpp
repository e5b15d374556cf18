// The timedemo's figures: per-wave frame rates, percentiles, the split of the frame, the line.
#include "app/frame_stats.hpp"

#include <gtest/gtest.h>

#include <regex>

TEST(FrameStats, FrameRatesPerWaveAndOverall) {
    FrameStats stats;
    for (int i = 0; i < 10; ++i) {
        stats.add(0, {0.0, 0.0, 0.0, 0.01}); // start screen: 100 fps
    }
    for (int i = 0; i < 5; ++i) {
        stats.add(1, {0.0, 0.0, 0.0, 0.02}); // wave 1: 50 fps
    }
    EXPECT_EQ(stats.frames(), 15);
    EXPECT_NEAR(stats.seconds(), 0.2, 1e-12);
    EXPECT_NEAR(stats.framesPerSecond(), 75.0, 1e-9);
    EXPECT_NEAR(stats.waveFramesPerSecond(0), 100.0, 1e-9);
    EXPECT_NEAR(stats.waveFramesPerSecond(1), 50.0, 1e-9);
    EXPECT_EQ(stats.waveFramesPerSecond(5), 0.0); // never reached
}

TEST(FrameStats, PercentilesByNearestRank) {
    FrameStats stats;
    EXPECT_EQ(stats.percentileMs(0.5), 0.0);
    for (int ms = 100; ms >= 1; --ms) { // added out of order on purpose
        stats.add(1, {0.0, 0.0, 0.0, ms / 1000.0});
    }
    EXPECT_NEAR(stats.percentileMs(0.5), 50.0, 1e-9);
    EXPECT_NEAR(stats.percentileMs(0.99), 99.0, 1e-9);
    EXPECT_NEAR(stats.percentileMs(1.0), 100.0, 1e-9);
    EXPECT_NEAR(stats.percentileMs(0.0), 1.0, 1e-9);
}

TEST(FrameStats, LineHasEveryFieldInOrderWithMeanSplits) {
    FrameStats stats;
    stats.add(0, {0.001, 0.002, 0.004, 0.008}, 100);
    stats.add(5, {0.003, 0.004, 0.006, 0.016}, 70);
    const std::string line = stats.line({6, 252, 74, 230.25, 4294967295u});
    const std::regex expected(
        "timedemo frames=2 seconds=0\\.02 fps=83\\.3 p50_ms=8\\.00 p99_ms=16\\.00 hitches=0 "
        "start_fps=125\\.0 start_p95_ms=8\\.00 start_p99_ms=8\\.00 wave1_fps=0\\.0 "
        "wave1_p95_ms=0\\.00 wave1_p99_ms=0\\.00 wave5_fps=62\\.5 wave5_p95_ms=16\\.00 "
        "wave5_p99_ms=16\\.00 sim_ms=2\\.000 render_ms=3\\.000 "
        "swap_ms=5\\.000 scale_min=70 scale_max=100 peak_mib=230\\.2 wave=6 kills=252 bodies=74 "
        "seed=4294967295");
    EXPECT_TRUE(std::regex_match(line, expected)) << line;
}

TEST(FrameStats, PercentilesPerWaveSeeOnlyThatWave) {
    FrameStats stats;
    for (int ms = 1; ms <= 100; ++ms) {
        stats.add(1, {0.0, 0.0, 0.0, ms / 1000.0});
        stats.add(5, {0.0, 0.0, 0.0, (100 + ms) / 1000.0});
    }
    EXPECT_NEAR(stats.wavePercentileMs(1, 0.99), 99.0, 1e-9);
    EXPECT_NEAR(stats.wavePercentileMs(5, 0.99), 199.0, 1e-9);
    EXPECT_EQ(stats.wavePercentileMs(0, 0.99), 0.0); // never shown
}

// A hitch stands out from the 60 frames before it: a slow phase is not one, a lone long frame
// is, and the first 60 frames have nothing to stand out from.
TEST(FrameStats, HitchesAreFramesOverTwiceTheRecentMedian) {
    FrameStats stats;
    stats.add(0, {0.0, 0.0, 0.0, 1.0}); // start-up: no frames before it
    for (int i = 1; i < 60; ++i) {
        stats.add(0, {0.0, 0.0, 0.0, 0.010});
    }
    EXPECT_EQ(stats.hitches(), 0);
    stats.add(1, {0.0, 0.0, 0.0, 0.020}); // exactly twice the median: not a hitch
    EXPECT_EQ(stats.hitches(), 0);
    stats.add(1, {0.0, 0.0, 0.0, 0.021});
    EXPECT_EQ(stats.hitches(), 1);
    for (int i = 0; i < 120; ++i) { // a slower phase, reached gradually over two frames
        stats.add(5, {0.0, 0.0, 0.0, i == 0 ? 0.015 : 0.018});
    }
    EXPECT_EQ(stats.hitches(), 1);
    stats.add(5, {0.0, 0.0, 0.0, 0.040}); // against a median of 18 ms
    EXPECT_EQ(stats.hitches(), 2);
}

TEST(FrameStats, PeakMemoryIsReadFromTheSystem) {
    const double mib = peakResidentMib();
    EXPECT_GT(mib, 0.5);
    EXPECT_LT(mib, 4096.0);
}
