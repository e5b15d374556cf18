// The frame-rate counter samples once per whole second of the clock.
#include "render/fps_counter.hpp"

#include <gtest/gtest.h>

// Feeds chosen clock times to countFrame and checks the sample it leaves in the counter, first at
// a steady ten frames a second and then after a late first frame.
TEST(FpsCounterTest, SteadyRateShowsTheFramesOfEachWholeSecond) {
    FpsCounter counter;
    for (int frame = 1; frame <= 20; ++frame) {
        // The extra millisecond puts frames 10 and 20 just past the whole second, so float
        // rounding cannot delay a sample.
        countFrame(counter, static_cast<float>(frame) * 0.1f + 0.001f);
    }
    EXPECT_FLOAT_EQ(counter.fps, 10.0f);
    EXPECT_FLOAT_EQ(counter.lastFpsTime, 2.0f);
    EXPECT_EQ(counter.frameCount, 0);
}

TEST(FpsCounterTest, SlowStartShowsOneFpsUntilTheSampleTimeCatchesUp) {
    FpsCounter counter;
    const float times[] = {3.5f, 3.51f, 3.52f, 3.53f};
    // The sample time advances one second per frame until it reaches 3; the fourth frame then
    // takes no sample and stays counted.
    const float expectedLast[] = {1.0f, 2.0f, 3.0f, 3.0f};
    const float expectedFps[] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        countFrame(counter, times[i]);
        EXPECT_FLOAT_EQ(counter.lastFpsTime, expectedLast[i]) << i;
        EXPECT_FLOAT_EQ(counter.fps, expectedFps[i]) << i;
    }
    EXPECT_EQ(counter.frameCount, 1);
}
