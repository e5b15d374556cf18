// A sound's source from its start to its release, and the generations of its place.
#include "audio/playing_sound.hpp"

#include "audio/openal_coordinates.hpp"

#include <limits>
#include <utility>

void PlayingSound::start(ALuint source, bool positional, SoundChannel channel, float channelGain,
                         std::unique_ptr<SoundStream> stream) {
    source_ = source;
    positional_ = positional;
    channel_ = channel;
    volume_ = 1.0f;
    stream_ = std::move(stream);
    applyGain(channelGain);
    if (stream_ != nullptr) {
        stream_->start(source_);
    } else {
        alSourcePlay(source_);
    }
}

void PlayingSound::setVolume(float volume, float channelGain) {
    volume_ = volume;
    applyGain(channelGain);
}

void PlayingSound::applyGain(float channelGain) {
    alSourcef(source_, AL_GAIN, volume_ * channelGain);
}

void PlayingSound::setMinDistance(float distance) {
    alSourcef(source_, AL_REFERENCE_DISTANCE, distance);
}

void PlayingSound::setPosition(glm::vec3 position) {
    // A 2-D sound is fixed at the listener; moving it would pan it.
    if (positional_) {
        const glm::vec3 p = toOpenAl(position);
        alSource3f(source_, AL_POSITION, p.x, p.y, p.z);
    }
}

bool PlayingSound::finished() const {
    if (stream_ != nullptr) {
        // A fed source may stop for a moment when the machine stalls; the stream knows the end.
        return stream_->finished();
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

void PlayingSound::release() {
    if (source_ == 0) {
        return;
    }
    stream_.reset(); // its feeder ends and its buffers leave the source first
    alSourceStop(source_);
    alDeleteSources(1, &source_);
    source_ = 0;
    // Generation 0 is no place's, so that a default id never names a sound.
    generation_ = generation_ == std::numeric_limits<std::uint32_t>::max() ? 1 : generation_ + 1;
}
