// A playing sound, handed out by the SoundEngine: a reference-counted handle in the manner of
// irrKlang's ISound.
#pragma once

#include "audio/sound_stream.hpp"

#include <glm/vec3.hpp>

#include <memory>

class SoundEngine;

// The engine holds one reference while the sound plays and the caller of play2D/play3D gets
// another. Dropping the caller's reference lets the sound play on; the object is freed once
// every reference has been dropped and the engine has let go of the finished sound. A sound
// whose playback has ended (or whose engine is gone) stays a valid, inert handle for as long
// as someone holds a reference.
class Sound {
  public:
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // The sound's own volume, under the gain of its channel (effects or music).
    void setVolume(float volume);
    // The distance up to which the sound plays at full volume; it fades beyond it.
    void setMinDistance(float distance);
    // Moves a 3-D sound; 2-D sounds stay where the listener is.
    void setPosition(glm::vec3 position);
    bool isFinished() const;

    void grab();
    // Gives back one reference; returns true when that freed the sound.
    bool drop();

  private:
    friend class SoundEngine;

    Sound(unsigned source, bool positional, const float* channelGain);
    ~Sound() = default;
    void applyGain() const;

    unsigned source_; // the OpenAL source, 0 once the engine has reclaimed it
    bool positional_;
    const float* channelGain_; // the engine's gain of the sound's channel; read while source_ != 0
    float volume_ = 1.0f;
    int references_ = 1;
    std::unique_ptr<SoundStream> stream_; // feeds the source of a sound played from its file
};
