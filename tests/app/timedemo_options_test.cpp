// The values of the timedemo's options: what is read, what is refused.
#include "app/timedemo_options.hpp"

#include <gtest/gtest.h>

TEST(TimedemoOptions, ReadsAFrameAndAFileSplitAtTheFirstColon) {
    const auto numbered = parseFrameShot("300:a.png");
    ASSERT_TRUE(numbered);
    EXPECT_EQ(numbered->frame, 300);
    EXPECT_EQ(numbered->file, "a.png");
    // Only the first colon splits, so the second one stays in the file name.
    const auto last = parseFrameShot("last:dir/b:c.png");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->frame, FrameShot::lastFrame);
    EXPECT_EQ(last->file, "dir/b:c.png");
    EXPECT_EQ(parseFrameCount("1800"), 1800);
}

TEST(TimedemoOptions, RefusesMalformedValues) {
    // Frames count from 1, and "30x" fails because the whole part before the colon must be a
    // number.
    for (const char* shot : {"300", "0:a", "-5:a", "x:a", "30x:a", "300:", ":a.png", "LAST:a"}) {
        EXPECT_FALSE(parseFrameShot(shot)) << shot;
    }
    // "1e3" and "12 " begin with valid digits, and 99999999999 overflows a 32-bit int.
    for (const char* count : {"", "0", "-1", "1e3", "12 ", "99999999999"}) {
        EXPECT_FALSE(parseFrameCount(count)) << count;
    }
}
