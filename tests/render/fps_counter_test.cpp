// The frame-rate counter samples once per whole second of the clock.
#include "render/fps_counter.hpp"

#include <gtest/gtest.h>

class FpsCounter : public ::testing::Test {
  protected:
    void SetUp() override {
        frameCount = 0;
        lastFpsTime = 0.0f;
        fps = 0.0f;
    }
};

TEST_F(FpsCounter, SteadyRateShowsTheFramesOfEachWholeSecond) {
    for (int frame = 1; frame <= 20; ++frame) {
        countFrame(static_cast<float>(frame) * 0.1f + 0.001f);
    }
    EXPECT_FLOAT_EQ(fps, 10.0f);
    EXPECT_FLOAT_EQ(lastFpsTime, 2.0f);
    EXPECT_EQ(frameCount, 0);
}

TEST_F(FpsCounter, SlowStartShowsOneFpsUntilTheSampleTimeCatchesUp) {
    const float times[] = {3.5f, 3.51f, 3.52f, 3.53f};
    const float expectedLast[] = {1.0f, 2.0f, 3.0f, 3.0f};
    const float expectedFps[] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        countFrame(times[i]);
        EXPECT_FLOAT_EQ(lastFpsTime, expectedLast[i]) << i;
        EXPECT_FLOAT_EQ(fps, expectedFps[i]) << i;
    }
    EXPECT_EQ(frameCount, 1);
}
