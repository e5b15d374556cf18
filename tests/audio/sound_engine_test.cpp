// The sound engine as the game uses it, heard through OpenAL Soft's wave back-end.
#include "audio/sound_engine.hpp"

#include "audio/openal_lock.hpp"
#include "audio/sound_test_support.hpp"

#include <gtest/gtest.h>

#include <AL/al.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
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
            const SoundId sound = engine.play2D(tone, false);
            ASSERT_TRUE(sound);
            engine.setVolume(sound, volume);
            waitUntilFinished(engine, sound);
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
            const SoundId sound = engine.play3D(tone, {0.0f, 0.0f, -distance}, false);
            ASSERT_TRUE(sound);
            engine.setMinDistance(sound, minDistance);
            waitUntilFinished(engine, sound);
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
                const SoundId flat = engine.play2D(tone, false);
                ASSERT_TRUE(flat);
                engine.setVolume(flat, 0.0f);
                waitUntilFinished(engine, flat);
            }
            const SoundId sound = engine.play3D(tone, c.position, false);
            ASSERT_TRUE(sound);
            waitUntilFinished(engine, sound);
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
        const SoundId sound = engine.play3D(tone, {-3.0f, 0.0f, 0.0f}, false);
        ASSERT_TRUE(sound);
        engine.setPosition(sound, {3.0f, 0.0f, 0.0f});
        waitUntilFinished(engine, sound);
    });
    EXPECT_GT(steadyPeak(mix.right), 1.5f * steadyPeak(mix.left));
}

TEST_F(SoundEngineTest, MasterVolumeScalesEverySoundAndZeroSilencesThem) {
    const auto tone = writeTone("master.wav", 0.3f, 1);
    const auto peakAt = [&](float master, bool positional) {
        const Mix mix = recordEngine([&](SoundEngine& engine) {
            engine.setListenerPosition(glm::vec3(0.0f), lookAlongMinusZ, noVelocity, up);
            engine.setMasterVolume(master);
            const SoundId sound = positional ? engine.play3D(tone, {0.0f, 0.0f, -1.0f}, false)
                                             : engine.play2D(tone, false);
            ASSERT_TRUE(sound);
            engine.setVolume(sound, 0.5f);
            waitUntilFinished(engine, sound);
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
        const SoundId sound = engine.play2D(tone, false);
        ASSERT_TRUE(sound);
        waitUntilFinished(engine, sound);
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
// heard whole, once, without a gap, and a looped one starts over seamlessly until it is stopped.
TEST_F(SoundEngineTest, MusicIsStreamedWholeWithoutGapsAndLoopsUntilStopped) {
    const auto song = writeTone("song.mp3", 3.0f, 2);
    const Mix once = recordEngine([&](SoundEngine& engine) {
        const SoundId sound = engine.play2D(song, false, SoundChannel::music);
        ASSERT_TRUE(sound);
        waitUntilFinished(engine, sound);
        EXPECT_TRUE(engine.isFinished(sound));
    });
    EXPECT_NEAR(steadyPeak(once.left), 0.5f, 0.05f);
    EXPECT_NEAR(static_cast<float>(audibleFrames(once.left)), 3.0f * sampleRate,
                0.05f * sampleRate);
    EXPECT_LT(longestSilenceWithin(once.left), 32u);

    // A file shorter than one buffer, played as a loop: many starts over in each buffer.
    const auto loop = writeTone("loop-music.wav", 0.3f, 2);
    const Mix looped = recordEngine([&](SoundEngine& engine) {
        const SoundId sound = engine.play2D(loop, true, SoundChannel::music);
        ASSERT_TRUE(sound);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        EXPECT_FALSE(engine.isFinished(sound)) << "a looped song never ends by itself";
        engine.stop(sound);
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
                const SoundId sound = way == 0   ? engine.play2D(path, false)
                                      : way == 1 ? engine.play3D(path, glm::vec3(1.0f), false)
                                                 : engine.play2D(path, true, SoundChannel::music);
                EXPECT_FALSE(sound) << path << " played the " << way << ". way";
                EXPECT_EQ(testing::internal::GetCapturedStdout(),
                          "Could not play sound: " + path + "\n");
            }
        }
        EXPECT_TRUE(engine.play2D(tone, false)) << "a failed file leaves the engine working";
    });
}

TEST_F(SoundEngineTest, ForgottenSoundPlaysToItsEnd) {
    const auto tone = writeTone("forgotten.wav", 0.25f, 1);
    const Mix mix = recordEngine([&](SoundEngine& engine) {
        ASSERT_TRUE(engine.play2D(tone, false)); // the id is not kept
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
            std::vector<SoundId> sounds;
            for (int i = 0; i < batchSize; ++i) {
                const SoundId sound = engine.play2D(tone, false);
                ASSERT_TRUE(sound) << "play " << batch * batchSize + i;
                sounds.push_back(sound);
            }
            for (const SoundId sound : sounds) {
                waitUntilFinished(engine, sound);
            }
        }
    });
}

TEST_F(SoundEngineTest, LoopedSoundsPlayOnAndPlaysBeyondTheLimitAreRefused) {
    const auto tone = writeTone("loop.wav", 0.05f, 1);
    recordEngine([&](SoundEngine& engine) {
        std::vector<SoundId> sounds;
        for (std::size_t i = 0; i < SoundEngine::maxPlayingSounds; ++i) {
            const SoundId sound = engine.play2D(tone, true);
            ASSERT_TRUE(sound);
            engine.setVolume(sound, 0.01f);
            sounds.push_back(sound);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        testing::internal::CaptureStdout();
        EXPECT_FALSE(engine.play2D(tone, false));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not play sound: " + tone + "\n");
        for (const SoundId sound : sounds) {
            EXPECT_FALSE(engine.isFinished(sound)) << "a looped sound never ends by itself";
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
        std::vector<SoundId> batch;
        for (int i = 0; i < 50; ++i, ++asked) {
            if (const SoundId sound = engine.play2D(path, false)) {
                batch.push_back(sound);
            } else {
                ++failures;
            }
        }
        for (const SoundId sound : batch) {
            waitUntilFinished(engine, sound);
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
        const SoundId first = engine.play2D(tone, false);
        ASSERT_TRUE(first);
        waitUntilFinished(engine,
                          first); // so it holds no place among the sounds playing at the end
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
        std::size_t playing = 0;
        for (std::size_t i = 0; i < SoundEngine::maxPlayingSounds; ++i) {
            playing += engine.play2D(tone, true) ? 1u : 0u;
        }
        EXPECT_EQ(playing, SoundEngine::maxPlayingSounds) << "the failed plays kept their sources";
    });
}

// Once the engine has let a sound go, its id names nothing: whatever is asked of it leaves
// alone the sound that plays in the same place next.
TEST_F(SoundEngineTest, IdOfASoundLetGoReachesNoOtherSound) {
    const auto first = writeTone("first.wav", 0.05f, 1);
    const auto next = writeTone("next.wav", 0.3f, 1);
    struct Case {
        const char* how;
        bool looped; // a looped sound goes when stopped, the other when it has ended
    };
    for (const Case& c : {Case{"stopped", true}, Case{"ended", false}}) {
        SCOPED_TRACE(c.how);
        const Mix mix = recordEngine([&](SoundEngine& engine) {
            engine.setListenerPosition(glm::vec3(0.0f), lookAlongMinusZ, noVelocity, up);
            const SoundId gone = engine.play3D(first, {0.0f, 0.0f, -1.0f}, c.looped);
            ASSERT_TRUE(gone);
            engine.setVolume(gone, 0.0f); // only the next sound is heard
            if (c.looped) {
                engine.stop(gone);
            } else {
                waitUntilFinished(engine, gone);
            }
            const SoundId now = engine.play3D(next, {3.0f, 0.0f, 0.0f}, false); // on the right
            ASSERT_TRUE(now);
            ASSERT_EQ(now.index, gone.index) << "the next sound takes the place given back";
            engine.setVolume(gone, 0.0f);
            engine.setMinDistance(gone, 0.01f);
            engine.setPosition(gone, {-3.0f, 0.0f, 0.0f});
            engine.stop(gone);
            EXPECT_TRUE(engine.isFinished(gone));
            EXPECT_FALSE(engine.isFinished(now));
            waitUntilFinished(engine, now);
        });
        EXPECT_GT(steadyPeak(mix.right), 0.1f);
        EXPECT_GT(steadyPeak(mix.right), 1.5f * steadyPeak(mix.left));
        EXPECT_NEAR(static_cast<float>(audibleFrames(mix.right)), 0.3f * sampleRate,
                    0.05f * sampleRate);
    }
}

// The engine goes while its sounds play (2-D, 3-D and streamed) and their ids are still kept:
// every source, buffer and feeder goes with it.
TEST_F(SoundEngineTest, EngineGoesWithItsSoundsPlaying) {
    const auto tone = writeTone("held.wav", 0.3f, 1);
    std::vector<SoundId> kept;
    const Mix mix = recordEngine([&](SoundEngine& engine) {
        kept = {engine.play2D(tone, true), engine.play3D(tone, glm::vec3(1.0f), true),
                engine.play2D(tone, true, SoundChannel::music)};
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    });
    for (const SoundId sound : kept) {
        EXPECT_TRUE(sound);
    }
    EXPECT_GT(steadyPeak(mix.left), 0.1f);
}

TEST(SoundEngineWithoutDevice, SaysSoOnceAndStaysSilent) {
    const auto tone = writeTone("silent.wav", 0.05f, 1);
    testing::internal::CaptureStdout();
    SoundEngine engine(false);
    EXPECT_FALSE(engine.hasDevice());
    EXPECT_FALSE(engine.play2D(tone, true));
    const SoundId none = engine.play3D(tone, glm::vec3(1.0f), false);
    EXPECT_FALSE(none);
    engine.setVolume(none, 0.5f);
    engine.setPosition(none, glm::vec3(2.0f));
    engine.stop(none);
    EXPECT_TRUE(engine.isFinished(none));
    engine.setListenerPosition(glm::vec3(1.0f), lookAlongMinusZ, noVelocity, up);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No sound device: the game runs silently\n");
}

} // namespace
