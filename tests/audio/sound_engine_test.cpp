// The sound engine as the game uses it, heard through OpenAL Soft's wave back-end.
#include "audio/sound_engine.hpp"

#include "audio/sound_test_support.hpp"

#include <gtest/gtest.h>

#include <AL/al.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace sound_test;

namespace {

const glm::vec3 noVelocity{0.0f};
const glm::vec3 up{0.0f, 1.0f, 0.0f};
// What the crossbow hands over for a player looking along -z: x and z of the view negated.
const glm::vec3 lookAlongMinusZ{0.0f, 0.0f, 1.0f};

class SoundEngineTest : public ::testing::Test {
  protected:
    void SetUp() override { recordMixToWaveFile(); }
};

TEST_F(SoundEngineTest, TwoDSoundIsHeardAtItsVolumeWhereverTheListenerIs) {
    const auto tone = writeTone("tone2d.wav", 0.3f, 1);
    const auto peakAt = [&](float volume) {
        const Mix mix = recordEngine([&](SoundEngine& engine) {
            engine.setListenerPosition({40.0f, 0.0f, 30.0f}, lookAlongMinusZ, noVelocity, up);
            Sound* sound = engine.play2D(tone, false);
            ASSERT_NE(sound, nullptr);
            sound->setVolume(volume);
            waitUntilFinished(*sound);
            sound->drop();
        });
        EXPECT_NEAR(steadyPeak(mix.left), steadyPeak(mix.right), 0.01f) << "a 2-D sound is centred";
        return steadyPeak(mix.left);
    };
    const float fullPeak = peakAt(1.0f);
    ASSERT_GT(fullPeak, 0.1f);
    for (float volume : {0.5f, 0.1f}) {
        EXPECT_NEAR(peakAt(volume) / fullPeak, volume, 0.02f) << "volume " << volume;
    }
}

TEST_F(SoundEngineTest, ThreeDSoundFadesWithInverseDistanceBeyondMinDistance) {
    const auto tone = writeTone("tone3d.wav", 0.3f, 1);
    constexpr float minDistance = 5.0f;
    const auto peakAt = [&](float distance) {
        const Mix mix = recordEngine([&](SoundEngine& engine) {
            engine.setListenerPosition(glm::vec3(0.0f), lookAlongMinusZ, noVelocity, up);
            Sound* sound = engine.play3D(tone, {0.0f, 0.0f, -distance}, false);
            ASSERT_NE(sound, nullptr);
            sound->setMinDistance(minDistance);
            waitUntilFinished(*sound);
            sound->drop();
        });
        return steadyPeak(mix.left);
    };
    const float peakAtMinDistance = peakAt(minDistance);
    ASSERT_GT(peakAtMinDistance, 0.05f);
    struct Case {
        float distance;
        float gain;
    };
    for (const Case& c : {Case{2.5f, 1.0f}, Case{10.0f, 0.5f}, Case{20.0f, 0.25f}}) {
        EXPECT_NEAR(peakAt(c.distance) / peakAtMinDistance, c.gain, 0.02f)
            << "distance " << c.distance;
    }
}

TEST_F(SoundEngineTest, ThreeDSoundOfAStereoFileIsHeardOnItsSideOfTheListener) {
    // Stereo files play unpanned unless the engine down-mixes them for 3-D playback.
    const auto tone = writeTone("stereo.wav", 0.3f, 2);
    const glm::vec3 listener{10.0f, 0.0f, 0.0f};
    struct Case {
        const char* side;
        glm::vec3 position;
        bool louderOnTheRight;
        bool playedIn2DBefore; // the file's 2-D buffer exists before its first 3-D play
    };
    // Looking along -z, +x is to the right.
    for (const Case& c : {Case{"right", listener + glm::vec3(3.0f, 0.0f, 0.0f), true, false},
                          Case{"left", listener - glm::vec3(3.0f, 0.0f, 0.0f), false, false},
                          Case{"right", listener + glm::vec3(3.0f, 0.0f, 0.0f), true, true}}) {
        const Mix mix = recordEngine([&](SoundEngine& engine) {
            engine.setListenerPosition(listener, lookAlongMinusZ, noVelocity, up);
            if (c.playedIn2DBefore) {
                Sound* flat = engine.play2D(tone, false);
                ASSERT_NE(flat, nullptr);
                flat->setVolume(0.0f);
                waitUntilFinished(*flat);
                flat->drop();
            }
            Sound* sound = engine.play3D(tone, c.position, false);
            ASSERT_NE(sound, nullptr);
            waitUntilFinished(*sound);
            sound->drop();
        });
        const float near = c.louderOnTheRight ? steadyPeak(mix.right) : steadyPeak(mix.left);
        const float far = c.louderOnTheRight ? steadyPeak(mix.left) : steadyPeak(mix.right);
        EXPECT_GT(near, 1.5f * far) << c.side << (c.playedIn2DBefore ? ", after 2-D" : "");
    }
}

TEST_F(SoundEngineTest, MovedThreeDSoundFollowsItsNewPosition) {
    const auto tone = writeTone("moved.wav", 0.3f, 1);
    const Mix mix = recordEngine([&](SoundEngine& engine) {
        engine.setListenerPosition(glm::vec3(0.0f), lookAlongMinusZ, noVelocity, up);
        Sound* sound = engine.play3D(tone, {-3.0f, 0.0f, 0.0f}, false);
        ASSERT_NE(sound, nullptr);
        sound->setPosition({3.0f, 0.0f, 0.0f});
        waitUntilFinished(*sound);
        sound->drop();
    });
    EXPECT_GT(steadyPeak(mix.right), 1.5f * steadyPeak(mix.left));
}

TEST_F(SoundEngineTest, MasterVolumeScalesEverySoundAndZeroSilencesThem) {
    const auto tone = writeTone("master.wav", 0.3f, 1);
    const auto peakAt = [&](float master, bool positional) {
        const Mix mix = recordEngine([&](SoundEngine& engine) {
            engine.setListenerPosition(glm::vec3(0.0f), lookAlongMinusZ, noVelocity, up);
            engine.setMasterVolume(master);
            Sound* sound = positional ? engine.play3D(tone, {0.0f, 0.0f, -1.0f}, false)
                                      : engine.play2D(tone, false);
            ASSERT_NE(sound, nullptr);
            sound->setVolume(0.5f);
            waitUntilFinished(*sound);
            sound->drop();
        });
        return std::max(steadyPeak(mix.left), steadyPeak(mix.right));
    };
    for (bool positional : {false, true}) {
        SCOPED_TRACE(positional ? "3-D" : "2-D");
        const float full = peakAt(1.0f, positional);
        ASSERT_GT(full, 0.05f);
        EXPECT_NEAR(peakAt(0.5f, positional) / full, 0.5f, 0.02f);
        EXPECT_EQ(peakAt(0.0f, positional), 0.0f);
    }
}

TEST_F(SoundEngineTest, Mp3FileIsPlayed) {
    const auto tone = writeTone("tone.mp3", 0.3f, 2);
    const Mix mix = recordEngine([&](SoundEngine& engine) {
        Sound* sound = engine.play2D(tone, false);
        ASSERT_NE(sound, nullptr);
        waitUntilFinished(*sound);
        sound->drop();
    });
    EXPECT_GT(steadyPeak(mix.left), 0.1f);
    EXPECT_NEAR(static_cast<float>(audibleFrames(mix.left)), 0.3f * sampleRate, 0.05f * sampleRate);
}

// The longest run of silent frames between the first and the last audible one: a gap where
// the feeding of a streamed sound fell behind or a buffer went missing.
std::size_t longestSilenceWithin(const std::vector<float>& channel) {
    constexpr float silent = 1e-3f;
    const auto audible = [](float sample) { return std::abs(sample) > silent; };
    const auto first = std::find_if(channel.begin(), channel.end(), audible);
    const auto last = std::find_if(channel.rbegin(), channel.rend(), audible).base();
    std::size_t longest = 0;
    std::size_t run = 0;
    for (auto sample = first; sample < last; ++sample) {
        run = audible(*sample) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// Music plays from its file a buffer at a time; a song longer than the buffers queued ahead is
// heard whole, once, without a gap, and a looped one starts over seamlessly until let go.
TEST_F(SoundEngineTest, MusicIsStreamedWholeWithoutGapsAndLoopsUntilDropped) {
    const auto song = writeTone("song.mp3", 3.0f, 2);
    const Mix once = recordEngine([&](SoundEngine& engine) {
        Sound* sound = engine.play2D(song, false, SoundChannel::music);
        ASSERT_NE(sound, nullptr);
        waitUntilFinished(*sound);
        EXPECT_TRUE(sound->isFinished());
        sound->drop();
    });
    EXPECT_NEAR(steadyPeak(once.left), 0.5f, 0.05f);
    EXPECT_NEAR(static_cast<float>(audibleFrames(once.left)), 3.0f * sampleRate,
                0.05f * sampleRate);
    EXPECT_LT(longestSilenceWithin(once.left), 32u);

    // A file shorter than one buffer, played as a loop: many starts over in each buffer.
    const auto loop = writeTone("loop-music.wav", 0.3f, 2);
    const Mix looped = recordEngine([&](SoundEngine& engine) {
        Sound* sound = engine.play2D(loop, true, SoundChannel::music);
        ASSERT_NE(sound, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        EXPECT_FALSE(sound->isFinished()) << "a looped song never ends by itself";
        sound->drop();
    });
    EXPECT_GT(audibleFrames(looped.left), static_cast<std::size_t>(1.2f * sampleRate));
    EXPECT_LT(longestSilenceWithin(looped.left), 32u);
}

TEST_F(SoundEngineTest, UnplayableFileYieldsNoSoundAndOneLine) {
    const auto notASound = (scratchDirectory() / "text.mp3").string();
    std::ofstream(notASound) << "not a sound\n";
    const auto missing = (scratchDirectory() / "missing.mp3").string();
    const auto tone = writeTone("fine.wav", 0.05f, 1);
    recordEngine([&](SoundEngine& engine) {
        for (const auto& path : {missing, notASound, std::string()}) {
            // 2-D, 3-D and streamed as music.
            for (int way = 0; way < 3; ++way) {
                testing::internal::CaptureStdout();
                Sound* sound = way == 0   ? engine.play2D(path, false)
                               : way == 1 ? engine.play3D(path, glm::vec3(1.0f), false)
                                          : engine.play2D(path, true, SoundChannel::music);
                EXPECT_EQ(sound, nullptr) << path << " played the " << way << ". way";
                EXPECT_EQ(testing::internal::GetCapturedStdout(),
                          "Could not play sound: " + path + "\n");
            }
        }
        Sound* sound = engine.play2D(tone, false);
        EXPECT_NE(sound, nullptr) << "a failed file leaves the engine working";
        if (sound != nullptr) {
            sound->drop();
        }
    });
}

TEST_F(SoundEngineTest, DroppedSoundPlaysToItsEnd) {
    const auto tone = writeTone("dropped.wav", 0.25f, 1);
    const Mix mix = recordEngine([&](SoundEngine& engine) {
        Sound* sound = engine.play2D(tone, false);
        ASSERT_NE(sound, nullptr);
        EXPECT_FALSE(sound->drop()) << "the engine holds its own reference";
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    });
    EXPECT_GT(audibleFrames(mix.left), static_cast<std::size_t>(0.24f * sampleRate));
}

TEST_F(SoundEngineTest, FinishedSoundsGiveBackTheirSources) {
    const auto tone = writeTone("short.wav", 0.02f, 1);
    recordEngine([&](SoundEngine& engine) {
        constexpr int batches = 10;
        constexpr int batchSize = 50; // more than fit twice under the limit
        for (int batch = 0; batch < batches; ++batch) {
            std::vector<Sound*> sounds;
            for (int i = 0; i < batchSize; ++i) {
                Sound* sound = engine.play2D(tone, false);
                ASSERT_NE(sound, nullptr) << "play " << batch * batchSize + i;
                sounds.push_back(sound);
            }
            for (Sound* sound : sounds) {
                waitUntilFinished(*sound);
                sound->drop();
            }
        }
    });
}

TEST_F(SoundEngineTest, LoopedSoundsPlayOnAndPlaysBeyondTheLimitAreRefused) {
    const auto tone = writeTone("loop.wav", 0.05f, 1);
    recordEngine([&](SoundEngine& engine) {
        std::vector<Sound*> sounds;
        for (std::size_t i = 0; i < SoundEngine::maxPlayingSounds; ++i) {
            Sound* sound = engine.play2D(tone, true);
            ASSERT_NE(sound, nullptr);
            sound->setVolume(0.01f);
            sounds.push_back(sound);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        testing::internal::CaptureStdout();
        EXPECT_EQ(engine.play2D(tone, false), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not play sound: " + tone + "\n");
        for (Sound* sound : sounds) {
            EXPECT_FALSE(sound->isFinished()) << "a looped sound never ends by itself";
            sound->drop();
        }
    });
}

// An OpenAL call that only makes an error (there is no integer property 0), and makes it at
// once: it takes none of the context's locks.
void makeAnError() {
    alGetInteger(0);
}

// The error makeAnError() makes, as this OpenAL reports it; the engine's context is current.
ALenum theErrorMade() {
    alGetError();
    makeAnError();
    return alGetError();
}

// Plays the sound in batches of 50 (under the engine's limit), each heard to its end before the
// next, until it has played `played` times or failed `failed` times, or 20 000 plays were
// asked for; returns how many failed.
int playInBatches(SoundEngine& engine, const std::string& path, int played, int failed) {
    int failures = 0;
    int plays = 0;
    for (int asked = 0; plays < played && failures < failed && asked < 20000;) {
        std::vector<Sound*> batch;
        for (int i = 0; i < 50; ++i, ++asked) {
            if (Sound* sound = engine.play2D(path, false)) {
                batch.push_back(sound);
            } else {
                ++failures;
            }
        }
        for (Sound* sound : batch) {
            waitUntilFinished(*sound);
            sound->drop();
        }
        plays += static_cast<int>(batch.size());
    }
    return failures;
}

// A thread that makes OpenAL errors under the engine's lock, as a song's feeder may, reads every
// one of them itself, and none of them makes the game's plays fail.
TEST_F(SoundEngineTest, ErrorsOfAnotherThreadUnderTheLockStayWithThatThread) {
    const auto tone = writeTone("blip.wav", 0.001f, 1);
    recordEngine([&](SoundEngine& engine) {
        const ALenum itsError = theErrorMade();
        std::atomic<bool> done{false};
        std::atomic<int> ownErrors{0};
        std::atomic<int> otherResults{0};
        std::thread other([&] {
            while (!done) {
                if (engine.openAlLock().check(makeAnError) == itsError) {
                    ++ownErrors;
                } else {
                    ++otherResults;
                }
            }
        });
        while (ownErrors == 0 && otherResults == 0) {
            std::this_thread::yield(); // the other thread is at work before the first play
        }
        testing::internal::CaptureStdout();
        const int failed = playInBatches(engine, tone, 1000, 1);
        done = true;
        other.join();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(otherResults.load(), 0) << "the other thread read an error not its own, or none";
    });
}

// A thread that calls OpenAL without the lock can still leave an error in a play's check, and
// the play fails; the source made for it is given back. After more such failures than OpenAL
// Soft has sources (256), as many sounds as the engine plays at once still find theirs.
TEST_F(SoundEngineTest, APlayFailedByAStrayErrorGivesItsSourceBack) {
    const auto tone = writeTone("stray.wav", 0.001f, 1);
    recordEngine([&](SoundEngine& engine) {
        // Decoded and uploaded before the stray errors begin, so every play gets as far as its
        // source.
        Sound* first = engine.play2D(tone, false);
        ASSERT_NE(first, nullptr);
        waitUntilFinished(*first); // so it holds no place among the sounds playing at the end
        first->drop();
        std::atomic<bool> done{false};
        std::thread stray([&] {
            while (!done) {
                makeAnError();
            }
        });
        testing::internal::CaptureStdout();
        const int failed = playInBatches(engine, tone, 20000, 300);
        done = true;
        stray.join();
        testing::internal::GetCapturedStdout();
        if (failed < 300) {
            GTEST_SKIP() << "the stray errors met only " << failed << " plays on this machine";
        }
        // Looped, so that none ends and gives its source back while the others are asked for.
        std::vector<Sound*> sounds;
        for (std::size_t i = 0; i < SoundEngine::maxPlayingSounds; ++i) {
            if (Sound* sound = engine.play2D(tone, true)) {
                sounds.push_back(sound);
            }
        }
        EXPECT_EQ(sounds.size(), SoundEngine::maxPlayingSounds)
            << "the failed plays kept their sources";
        for (Sound* sound : sounds) {
            sound->drop();
        }
    });
}

TEST_F(SoundEngineTest, SoundsHeldPastTheEngineBecomeInert) {
    const auto tone = writeTone("held.wav", 0.3f, 1);
    auto engine = std::make_unique<SoundEngine>();
    Sound* looped = engine->play3D(tone, glm::vec3(1.0f), true);
    ASSERT_NE(looped, nullptr);
    engine.reset();
    EXPECT_TRUE(looped->isFinished());
    looped->setVolume(0.5f);
    looped->setMinDistance(5.0f);
    looped->setPosition(glm::vec3(2.0f));
    EXPECT_TRUE(looped->drop()) << "the caller's reference was the last";
}

TEST(SoundEngineWithoutDevice, SaysSoOnceAndStaysSilent) {
    const auto tone = writeTone("silent.wav", 0.05f, 1);
    testing::internal::CaptureStdout();
    SoundEngine engine(false);
    EXPECT_FALSE(engine.hasDevice());
    EXPECT_EQ(engine.play2D(tone, true), nullptr);
    EXPECT_EQ(engine.play3D(tone, glm::vec3(1.0f), false), nullptr);
    engine.setListenerPosition(glm::vec3(1.0f), lookAlongMinusZ, noVelocity, up);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No sound device: the game runs silently\n");
}

} // namespace
