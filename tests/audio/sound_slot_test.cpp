// The slot's last sound outlives its playing: a grenade still in flight moves it after it has
// ended and the engine has given its place to another sound.
#include "audio/sound_slot.hpp"

#include "audio/sound_engine.hpp"
#include "audio/sound_test_support.hpp"

#include <gtest/gtest.h>

using namespace sound_test;

namespace {

const glm::vec3 up{0.0f, 1.0f, 0.0f};
// What the crossbow hands over for a player looking along -z: x and z of the view negated.
const glm::vec3 lookAlongMinusZ{0.0f, 0.0f, 1.0f};

class SoundSlotTest : public ::testing::Test {
  protected:
    void SetUp() override { recordMixToWaveFile(); }
};

TEST_F(SoundSlotTest, EndedSoundMovedByItsGrenadeMovesNoOtherSound) {
    const auto thrown = writeTone("thrown.wav", 0.05f, 1);
    const auto later = writeTone("later.wav", 0.3f, 1);
    const Mix mix = recordEngine([&](SoundEngine& engine) {
        engine.setListenerPosition(glm::vec3(0.0f), lookAlongMinusZ, glm::vec3(0.0f), up);
        SoundSlot slot{&engine};
        slot.lastSound = engine.play3D(thrown, {0.0f, 0.0f, -1.0f}, false);
        ASSERT_TRUE(slot.lastSound);
        engine.setVolume(slot.lastSound, 0.0f); // only the later sound is heard
        waitUntilFinished(engine, slot.lastSound);
        // Played where the listener's left is; the engine takes back the ended sound's place
        // here and gives it to this one.
        const SoundId other = engine.play3D(later, {-3.0f, 0.0f, 0.0f}, false);
        ASSERT_TRUE(other);
        ASSERT_EQ(other.index, slot.lastSound.index);
        engine.setPosition(slot.lastSound, {3.0f, 0.0f, 0.0f}); // the grenade flies on the right
        EXPECT_TRUE(engine.isFinished(slot.lastSound));
        waitUntilFinished(engine, other);
    });
    EXPECT_GT(steadyPeak(mix.left), 0.1f);
    EXPECT_GT(steadyPeak(mix.left), 1.5f * steadyPeak(mix.right)) << "the later sound stayed left";
}

} // namespace
