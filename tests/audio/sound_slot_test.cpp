// The sound slot's own reference keeps the last started sound usable.
#include "audio/sound_slot.hpp"

#include "audio/sound_engine.hpp"
#include "audio/sound_test_support.hpp"

#include <gtest/gtest.h>

using namespace sound_test;

namespace {

class SoundSlotTest : public ::testing::Test {
  protected:
    void SetUp() override { recordMixToWaveFile(); }

    // Stores a sound that has ended and been reclaimed by the engine, so the slot holds the
    // only reference to it, as after a grenade's throw sound has faded.
    static void storeEndedSound(SoundEngine& engine, SoundSlot& slot, const std::string& tone) {
        Sound* thrown = engine.play3D(tone, glm::vec3(1.0f), false);
        ASSERT_NE(thrown, nullptr);
        storeLastSound(slot, thrown);
        thrown->drop();
        waitUntilFinished(*thrown);
        Sound* later = engine.play2D(tone, false); // the engine reclaims ended sounds here
        ASSERT_NE(later, nullptr);
        later->drop();
    }
};

TEST_F(SoundSlotTest, EndedSoundStaysUsableUntilReplaced) {
    const auto tone = writeTone("slot.wav", 0.05f, 1);
    recordEngine([&](SoundEngine& engine) {
        SoundSlot slot{&engine};
        storeEndedSound(engine, slot, tone);
        Sound* ended = slot.lastSound;
        ASSERT_NE(ended, nullptr);
        ended->setPosition(glm::vec3(2.0f)); // a grenade still in flight moves it
        EXPECT_TRUE(ended->isFinished());

        ended->grab(); // a probe: it must be the last reference once the slot moves on
        Sound* shot = engine.play2D(tone, false);
        ASSERT_NE(shot, nullptr);
        storeLastSound(slot, shot);
        shot->drop();
        EXPECT_EQ(slot.lastSound, shot);
        EXPECT_TRUE(ended->drop()) << "the slot gave back its reference";
        releaseLastSound(slot);
        EXPECT_EQ(slot.lastSound, nullptr);
    });
}

TEST_F(SoundSlotTest, StoringTheHeldSoundAgainKeepsIt) {
    const auto tone = writeTone("again.wav", 0.05f, 1);
    recordEngine([&](SoundEngine& engine) {
        SoundSlot slot{&engine};
        storeEndedSound(engine, slot, tone);
        Sound* held = slot.lastSound;
        storeLastSound(slot, held);
        EXPECT_EQ(slot.lastSound, held);
        held->grab();
        releaseLastSound(slot);
        EXPECT_TRUE(held->drop()) << "the slot held exactly one reference";
    });
}

TEST(SoundSlot, NoSoundLeavesTheSlotEmpty) {
    testing::internal::CaptureStdout(); // the engine reports its missing device
    SoundEngine engine(false);
    testing::internal::GetCapturedStdout();
    SoundSlot slot{&engine};
    storeLastSound(slot, engine.play2D("Resources/crossbowShoot.mp3", false));
    EXPECT_EQ(slot.lastSound, nullptr);
    releaseLastSound(slot);
    EXPECT_EQ(slot.lastSound, nullptr);
}

} // namespace
