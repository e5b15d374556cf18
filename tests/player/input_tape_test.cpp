// The tape between a frame's input reads and its record: recording passes the live answers on
// and notes them; playing gives them back in order whatever is live; a record that runs short
// reads as nothing pressed and says so.
#include "player/input_tape.hpp"

#include <gtest/gtest.h>

TEST(InputTape, PlaysBackWhatItRecorded) {
    ReplayFrame frame;
    InputTape recording(InputTape::Mode::recording);
    recording.useFrame(&frame);
    EXPECT_TRUE(recording.answer(true));
    EXPECT_FALSE(recording.answer(false));
    EXPECT_FLOAT_EQ(recording.amount(0.25f), 0.25f);
    EXPECT_EQ(recording.look({3.0f, -1.5f}), glm::vec2(3.0f, -1.5f));

    InputTape playing(InputTape::Mode::playing);
    playing.useFrame(&frame);
    EXPECT_TRUE(playing.answer(false));
    EXPECT_FALSE(playing.answer(true));
    EXPECT_FLOAT_EQ(playing.amount(1.0f), 0.25f);
    EXPECT_EQ(playing.look({0.0f, 0.0f}), glm::vec2(3.0f, -1.5f));
    EXPECT_FALSE(playing.ranOut());

    EXPECT_FALSE(playing.answer(true)); // the record holds no more
    EXPECT_FLOAT_EQ(playing.amount(1.0f), 0.0f);
    EXPECT_TRUE(playing.ranOut());
}

TEST(InputTape, WithoutAFrameTheLiveAnswersPass) {
    for (const InputTape::Mode mode : {InputTape::Mode::recording, InputTape::Mode::playing}) {
        InputTape tape(mode);
        EXPECT_TRUE(tape.answer(true));
        EXPECT_FLOAT_EQ(tape.amount(0.5f), 0.5f);
        EXPECT_EQ(tape.look({1.0f, 2.0f}), glm::vec2(1.0f, 2.0f));
        EXPECT_FALSE(tape.ranOut());
    }
}
