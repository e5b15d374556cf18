// Properties and reference counting of one sound.
#include "audio/sound.hpp"

#include "audio/openal_coordinates.hpp"

#include <AL/al.h>

Sound::Sound(unsigned source, bool positional, const float* channelGain)
    : source_(source), positional_(positional), channelGain_(channelGain) {
    applyGain();
}

void Sound::setVolume(float volume) {
    volume_ = volume;
    applyGain();
}

void Sound::applyGain() const {
    if (source_ != 0) {
        alSourcef(source_, AL_GAIN, volume_ * *channelGain_);
    }
}

void Sound::setMinDistance(float distance) {
    if (source_ != 0) {
        alSourcef(source_, AL_REFERENCE_DISTANCE, distance);
    }
}

void Sound::setPosition(glm::vec3 position) {
    // A 2-D sound is fixed at the listener; moving it would pan it.
    if (source_ != 0 && positional_) {
        const glm::vec3 p = toOpenAl(position);
        alSource3f(source_, AL_POSITION, p.x, p.y, p.z);
    }
}

bool Sound::isFinished() const {
    if (source_ == 0) {
        return true;
    }
    if (stream_ != nullptr) {
        // A fed source may stop for a moment when the machine stalls; the stream knows the end.
        return stream_->finished();
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

void Sound::grab() {
    ++references_;
}

bool Sound::drop() {
    if (--references_ > 0) {
        return false;
    }
    delete this;
    return true;
}
