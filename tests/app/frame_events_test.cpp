// The events byte of a recorded frame: every combination the game writes reads back the same,
// and a byte no game writes is refused rather than played.
#include "app/frame_events.hpp"

#include <gtest/gtest.h>

TEST(FrameEvents, EveryCombinationReadsBack) {
    for (const Difficulty difficulty : allDifficulties) {
        for (int flags = 0; flags < 8; ++flags) {
            const FrameEvents events{.restarted = (flags & 1) != 0,
                                     .playing = (flags & 2) != 0,
                                     .paused = (flags & 4) != 0,
                                     .difficulty = difficulty};
            EXPECT_EQ(unpackFrameEvents(packFrameEvents(events)), events) << flags;
        }
    }
}

TEST(FrameEvents, BytesNoGameWritesAreRefused) {
    EXPECT_FALSE(unpackFrameEvents(3u << 3)); // a fourth difficulty
    for (const unsigned bit : {5u, 6u, 7u}) {
        EXPECT_FALSE(unpackFrameEvents(static_cast<std::uint8_t>(1u << bit))) << bit;
    }
}
