// The game's sound engine: plays sound files by path as 2-D or positioned 3-D sounds through
// OpenAL Soft, in the manner of irrKlang's ISoundEngine. The engine owns every sound it plays and
// hands out ids to name them (see sound_id.hpp). Without an audio device the game runs silently:
// every play yields no sound and every other call does nothing.
#pragma once

#include "audio/sound_channel.hpp"
#include "audio/sound_id.hpp"

#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class OpenAlDevice;
class OpenAlLock;
class PlayingSound;
class SoundBufferCache;

// Only one engine may exist at a time: it makes its OpenAL context the current one.
// Positions and directions follow irrKlang's left-handed convention (see openal_coordinates.hpp).
class SoundEngine {
  public:
    // Sounds that may play at once; a play beyond that yields no sound.
    static constexpr std::size_t maxPlayingSounds = 64;

    // Opens the default output device. openDevice = false starts the engine as if there were
    // no device, which is what a machine without a sound card gets.
    explicit SoundEngine(bool openDevice = true);
    // Stops every sound and closes the device; the ids callers still keep name nothing.
    ~SoundEngine();
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // Start a sound at once and return its id; a default id when the sound cannot be played.
    // The sound plays to its end (for ever when looped, until stopped) whether or not anyone
    // keeps the id. A sound on the music channel plays straight from its file (see
    // sound_stream.hpp): a song is long and played once at a time, so it is never decoded whole.
    SoundId play2D(const std::string& path, bool looped,
                   SoundChannel channel = SoundChannel::effects);
    SoundId play3D(const std::string& path, glm::vec3 position, bool looped);

    // The calls on one sound below do nothing for an id that names no sound (any more).

    // The sound's own volume, under the gain of its channel (effects or music).
    void setVolume(SoundId sound, float volume);
    // The distance up to which the sound plays at full volume; it fades beyond it.
    void setMinDistance(SoundId sound, float distance);
    // Moves a 3-D sound; 2-D sounds stay where the listener is.
    void setPosition(SoundId sound, glm::vec3 position);
    // True once the sound has played to its end, and for an id that names no sound.
    bool isFinished(SoundId sound) const;
    // Ends the sound at once; its ids name nothing from then on.
    void stop(SoundId sound);

    void setListenerPosition(glm::vec3 position, glm::vec3 lookDirection, glm::vec3 velocity,
                             glm::vec3 up);

    // The player's master volume, 0 to 1, over every sound already playing or still to come.
    void setMasterVolume(float gain);
    // The gain of one channel, 0 to 1, over its sounds already playing or still to come.
    void setChannelVolume(SoundChannel channel, float gain);

    bool hasDevice() const { return device_ != nullptr; }

    // The lock whoever calls OpenAL on another thread of this engine takes around its calls and
    // their check, as the music's feeders do (see openal_lock.hpp).
    OpenAlLock& openAlLock();

  private:
    SoundId play(const std::string& path, const glm::vec3* position, bool looped,
                 SoundChannel channel);
    // The place of the sound the id names; null when it names none.
    PlayingSound* find(SoundId sound);
    const PlayingSound* find(SoundId sound) const;
    // Takes back the sources of sounds that have ended, so a long game never runs out.
    void reclaimFinishedSounds();
    float channelGain(SoundChannel channel) const;

    // Declared in the order they are needed, so that they go in reverse: the sounds and buffers
    // while the context is still current, and the lock after the streams' feeders that take it.
    std::unique_ptr<OpenAlDevice> device_; // null without a device
    std::unique_ptr<OpenAlLock> openAl_;
    std::unique_ptr<SoundBufferCache> buffers_;
    std::vector<PlayingSound> sounds_; // maxPlayingSounds places; an id's index is one of them
    std::array<float, 2> channelGains_{1.0f, 1.0f};
};
