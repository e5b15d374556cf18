// One of the sound engine's places for a sound. While a sound plays there, the place owns its
// OpenAL source (and the stream that feeds it, for a sound played from its file); its generation
// tells that sound's ids from the ids of the sounds that played there before (see sound_id.hpp).
#pragma once

#include "audio/sound_channel.hpp"
#include "audio/sound_id.hpp"
#include "audio/sound_stream.hpp"

#include <AL/al.h>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class PlayingSound {
  public:
    PlayingSound() = default;
    // Gives back the source of a sound still playing; the engine's context must be current.
    ~PlayingSound() { release(); }
    PlayingSound(const PlayingSound&) = delete;
    PlayingSound& operator=(const PlayingSound&) = delete;

    bool empty() const { return source_ == 0; }
    // True when the id names the sound that plays here now.
    bool holds(SoundId id) const { return source_ != 0 && id.generation == generation_; }
    std::uint32_t generation() const { return generation_; }
    SoundChannel channel() const { return channel_; }

    // Plays the source, which has its buffer (or gets the stream's) and position, at full volume
    // under the channel's gain. The place must be empty.
    void start(ALuint source, bool positional, SoundChannel channel, float channelGain,
               std::unique_ptr<SoundStream> stream);

    // The sound's own volume, under the gain of its channel.
    void setVolume(float volume, float channelGain);
    // Puts a changed gain of the sound's channel into effect.
    void applyGain(float channelGain);
    void setMinDistance(float distance);
    // Moves a 3-D sound; 2-D sounds stay where the listener is.
    void setPosition(glm::vec3 position);
    bool finished() const;

    // Stops the sound, deletes its source and moves on to the next generation, so the sound's
    // ids name nothing from now on. Does nothing on an empty place. Not to be called under the
    // engine's lock (see SoundStream::stop).
    void release();

  private:
    ALuint source_ = 0; // 0 while the place is empty
    std::uint32_t generation_ = 1;
    bool positional_ = false;
    SoundChannel channel_ = SoundChannel::effects;
    float volume_ = 1.0f;
    std::unique_ptr<SoundStream> stream_;
};
