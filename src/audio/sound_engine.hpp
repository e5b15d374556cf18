// The game's sound engine: plays sound files by path as 2-D or positioned 3-D sounds through
// OpenAL Soft, in the manner of irrKlang's ISoundEngine. Without an audio device the game runs
// silently: every play yields no sound and every other call does nothing.
#pragma once

#include "audio/openal_lock.hpp"
#include "audio/sound.hpp"
#include "audio/sound_buffer_cache.hpp"

#include <AL/alc.h>
#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// Every sound plays on one channel, whose gain the player sets apart from the master volume.
enum class SoundChannel { effects, music };

// Only one engine may exist at a time: it makes its OpenAL context the current one.
// Positions and directions follow irrKlang's left-handed convention (see openal_coordinates.hpp).
class SoundEngine {
  public:
    // Sounds that may play at once; a play beyond that yields no sound.
    static constexpr std::size_t maxPlayingSounds = 64;

    // Opens the default output device. openDevice = false starts the engine as if there were
    // no device, which is what a machine without a sound card gets.
    explicit SoundEngine(bool openDevice = true);
    // Stops every sound and closes the device. Sounds that callers still hold become inert.
    ~SoundEngine();
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // Start a sound at once. The caller owns one reference of the returned sound and gives it
    // back with drop(); null when the sound cannot be played. A sound on the music channel plays
    // straight from its file (see sound_stream.hpp): a song is long and played once at a time,
    // so it is never decoded whole.
    Sound* play2D(const std::string& path, bool looped,
                  SoundChannel channel = SoundChannel::effects);
    Sound* play3D(const std::string& path, glm::vec3 position, bool looped);

    void setListenerPosition(glm::vec3 position, glm::vec3 lookDirection, glm::vec3 velocity,
                             glm::vec3 up);

    // The player's master volume, 0 to 1, over every sound already playing or still to come.
    void setMasterVolume(float gain);
    // The gain of one channel, 0 to 1, over its sounds already playing or still to come.
    void setChannelVolume(SoundChannel channel, float gain);

    bool hasDevice() const { return context_ != nullptr; }

    // The lock whoever calls OpenAL on another thread of this engine takes around its calls and
    // their check, as the music's feeders do (see openal_lock.hpp).
    OpenAlLock& openAlLock() { return openAl_; }

  private:
    Sound* play(const std::string& path, const glm::vec3* position, bool looped,
                SoundChannel channel);
    // Takes back the sources of sounds that have ended, so a long game never runs out.
    void reclaimFinishedSounds();
    static void release(Sound* sound);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    OpenAlLock openAl_; // before everything that holds it
    SoundBufferCache buffers_{openAl_};
    std::vector<Sound*> playing_; // each holds the engine's reference, oldest first
    // Where each sound reads its channel's gain; the array never moves, the engine never does.
    std::array<float, 2> channelGains_{1.0f, 1.0f};
};
