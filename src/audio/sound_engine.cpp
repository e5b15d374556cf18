// Playing sounds through OpenAL Soft, with sources taken back once their sounds have ended. A
// play's checked calls run under the engine's lock, so a song's feeder cannot fail it.
#include "audio/sound_engine.hpp"

#include "audio/openal_coordinates.hpp"

#include <AL/al.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <utility>

namespace {

void reportNoDevice() {
    std::cout << "No sound device: the game runs silently" << std::endl;
}

void reportUnplayable(const std::string& path) {
    std::cout << "Could not play sound: " << path << std::endl;
}

} // namespace

SoundEngine::SoundEngine(bool openDevice) {
    if (openDevice) {
        device_ = alcOpenDevice(nullptr);
    }
    if (device_ != nullptr) {
        context_ = alcCreateContext(device_, nullptr);
        if (context_ == nullptr || alcMakeContextCurrent(context_) == ALC_FALSE) {
            if (context_ != nullptr) {
                alcDestroyContext(context_);
                context_ = nullptr;
            }
            alcCloseDevice(device_);
            device_ = nullptr;
        }
    }
    if (context_ == nullptr) {
        reportNoDevice();
        return;
    }
    // Full volume up to a sound's minimum distance, then falling with the inverse distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

SoundEngine::~SoundEngine() {
    if (context_ == nullptr) {
        return;
    }
    for (Sound* sound : playing_) {
        release(sound);
    }
    playing_.clear();
    buffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

Sound* SoundEngine::play2D(const std::string& path, bool looped, SoundChannel channel) {
    return play(path, nullptr, looped, channel);
}

Sound* SoundEngine::play3D(const std::string& path, glm::vec3 position, bool looped) {
    return play(path, &position, looped, SoundChannel::effects);
}

void SoundEngine::setListenerPosition(glm::vec3 position, glm::vec3 lookDirection,
                                      glm::vec3 velocity, glm::vec3 up) {
    if (context_ == nullptr) {
        return;
    }
    const glm::vec3 p = toOpenAl(position);
    const glm::vec3 v = toOpenAl(velocity);
    const glm::vec3 at = toOpenAl(lookDirection);
    const glm::vec3 u = toOpenAl(up);
    const ALfloat orientation[] = {at.x, at.y, at.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListener3f(AL_VELOCITY, v.x, v.y, v.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void SoundEngine::setMasterVolume(float gain) {
    if (context_ == nullptr) {
        return;
    }
    // The listener's gain scales the whole mix, so each sound keeps its own volume beneath it.
    alListenerf(AL_GAIN, gain);
}

void SoundEngine::setChannelVolume(SoundChannel channel, float gain) {
    float& channelGain = channelGains_.at(static_cast<std::size_t>(channel));
    channelGain = gain;
    for (const Sound* sound : playing_) {
        if (sound->channelGain_ == &channelGain) {
            sound->applyGain();
        }
    }
}

Sound* SoundEngine::play(const std::string& path, const glm::vec3* position, bool looped,
                         SoundChannel channel) {
    if (context_ == nullptr) {
        return nullptr;
    }
    reclaimFinishedSounds();
    const bool positional = position != nullptr;
    const bool streamed = channel == SoundChannel::music && !positional;
    if (playing_.size() >= maxPlayingSounds) {
        reportUnplayable(path);
        return nullptr;
    }
    std::unique_ptr<SoundStream> stream =
        streamed ? SoundStream::open(path, looped, openAl_) : nullptr;
    const ALuint buffer = streamed ? 0 : buffers_.buffer(path, positional);
    if (streamed ? stream == nullptr : buffer == 0) {
        reportUnplayable(path);
        return nullptr;
    }
    ALuint source = 0;
    const ALenum error = openAl_.check([&] {
        alGenSources(1, &source);
        if (source == 0) {
            return; // none made; the check says why
        }
        if (!streamed) {
            alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
            alSourcei(source, AL_LOOPING, looped ? AL_TRUE : AL_FALSE);
        }
        if (positional) {
            const glm::vec3 p = toOpenAl(*position);
            alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
            alSource3f(source, AL_POSITION, p.x, p.y, p.z);
        } else {
            // Fixed at the listener, whatever it does.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        }
    });
    if (source == 0 || error != AL_NO_ERROR) {
        // A source made for a sound that will not play is given back: a game is long.
        if (source != 0) {
            alDeleteSources(1, &source);
        }
        reportUnplayable(path);
        return nullptr;
    }
    auto* sound =
        new Sound(source, positional, &channelGains_.at(static_cast<std::size_t>(channel)));
    if (streamed) {
        sound->stream_ = std::move(stream);
        sound->stream_->start(source);
    } else {
        alSourcePlay(source);
    }

    sound->grab(); // the engine's own reference, given back once the sound has ended
    playing_.push_back(sound);
    return sound;
}

void SoundEngine::reclaimFinishedSounds() {
    std::erase_if(playing_, [](Sound* sound) {
        if (!sound->isFinished()) {
            return false;
        }
        release(sound);
        return true;
    });
}

void SoundEngine::release(Sound* sound) {
    sound->stream_.reset(); // its feeder ends and its buffers leave the source first
    alSourceStop(sound->source_);
    alDeleteSources(1, &sound->source_);
    sound->source_ = 0;
    sound->drop();
}
