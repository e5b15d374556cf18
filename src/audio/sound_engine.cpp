// Playing sounds through OpenAL Soft in the engine's own places, with sources taken back once
// their sounds have ended. A play's checked calls run under the engine's lock, so a song's feeder
// cannot fail it.
#include "audio/sound_engine.hpp"

#include "audio/openal_coordinates.hpp"
#include "audio/openal_device.hpp"
#include "audio/openal_lock.hpp"
#include "audio/playing_sound.hpp"
#include "audio/sound_buffer_cache.hpp"
#include "platform/diagnostics.hpp"

#include <AL/al.h>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {

// Plays sounds from a fixed set of places, each named to callers by index and generation. A play
// first frees the places of ended sounds, then picks an empty one, gets a stream for 2-D music or
// a cached buffer for other sounds, sets up a source and hands it to the place. Later calls
// resolve the id back to its place and quietly do nothing when it no longer matches. Channel gains
// are kept here and passed to the places, while the listener carries the master volume. Without a
// device no place is ever filled, so calls on a sound find nothing.
void reportNoDevice() {
    diagnose("No sound device: the game runs silently");
}

void reportUnplayable(const std::string& path) {
    diagnose("Could not play sound: " + path);
}

// The place of the sound the id names, or null; a const engine finds a const place.
template <typename Places> auto* placeNamed(Places& places, SoundId sound) {
    using Place = std::remove_reference_t<decltype(places.front())>;
    // The bound keeps an id with an index outside the places from being used to read one; the
    // generation check below then rejects an id whose sound has left its place.
    if (sound.index >= places.size()) {
        return static_cast<Place*>(nullptr);
    }
    Place& place = places[sound.index];
    return place.holds(sound) ? &place : nullptr;
}

} // namespace

SoundEngine::SoundEngine(bool openDevice)
    : device_(openDevice ? OpenAlDevice::open() : nullptr), openAl_(std::make_unique<OpenAlLock>()),
      buffers_(std::make_unique<SoundBufferCache>(*openAl_)), sounds_(maxPlayingSounds) {
    if (device_ == nullptr) {
        reportNoDevice();
        return;
    }
    // Full volume up to a sound's minimum distance, then falling with the inverse distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

// Defaulted here rather than in the header, where the owned types are only declared and could not
// be destroyed.
SoundEngine::~SoundEngine() = default;

OpenAlLock& SoundEngine::openAlLock() {
    return *openAl_;
}

// The null position is what marks the sound as 2-D in the shared play.
SoundId SoundEngine::play2D(const std::string& path, bool looped, SoundChannel channel) {
    return play(path, nullptr, looped, channel);
}

SoundId SoundEngine::play3D(const std::string& path, glm::vec3 position, bool looped) {
    return play(path, &position, looped, SoundChannel::effects);
}

void SoundEngine::setVolume(SoundId sound, float volume) {
    // The channel's gain goes along with the volume, since the place is told both and the engine
    // keeps the gains.
    if (PlayingSound* playing = find(sound)) {
        playing->setVolume(volume, channelGain(playing->channel()));
    }
}

void SoundEngine::setMinDistance(SoundId sound, float distance) {
    if (PlayingSound* playing = find(sound)) {
        playing->setMinDistance(distance);
    }
}

void SoundEngine::setPosition(SoundId sound, glm::vec3 position) {
    if (PlayingSound* playing = find(sound)) {
        playing->setPosition(position);
    }
}

bool SoundEngine::isFinished(SoundId sound) const {
    const PlayingSound* playing = find(sound);
    return playing == nullptr || playing->finished();
}

void SoundEngine::stop(SoundId sound) {
    if (PlayingSound* playing = find(sound)) {
        playing->release();
    }
}

void SoundEngine::setListenerPosition(glm::vec3 position, glm::vec3 lookDirection,
                                      glm::vec3 velocity, glm::vec3 up) {
    if (device_ == nullptr) {
        return;
    }
    const glm::vec3 p = toOpenAl(position);
    const glm::vec3 v = toOpenAl(velocity);
    const glm::vec3 at = toOpenAl(lookDirection);
    const glm::vec3 u = toOpenAl(up);
    // OpenAL takes the orientation as six floats, the look direction first and the up vector after
    // it.
    const ALfloat orientation[] = {at.x, at.y, at.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListener3f(AL_VELOCITY, v.x, v.y, v.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void SoundEngine::setMasterVolume(float gain) {
    if (device_ == nullptr) {
        return;
    }
    // The listener's gain scales the whole mix, so each sound keeps its own volume beneath it.
    alListenerf(AL_GAIN, gain);
}

void SoundEngine::setChannelVolume(SoundChannel channel, float gain) {
    // Stored even when nothing plays, because a sound started later takes its gain from here; the
    // loop then updates those already playing on the channel.
    channelGains_.at(static_cast<std::size_t>(channel)) = gain;
    for (PlayingSound& playing : sounds_) {
        if (!playing.empty() && playing.channel() == channel) {
            playing.applyGain(gain);
        }
    }
}

float SoundEngine::channelGain(SoundChannel channel) const {
    return channelGains_.at(static_cast<std::size_t>(channel));
}

PlayingSound* SoundEngine::find(SoundId sound) {
    return placeNamed(sounds_, sound);
}

const PlayingSound* SoundEngine::find(SoundId sound) const {
    return placeNamed(sounds_, sound);
}

// Each way out before the place is started returns a default id and leaves the place empty, so a
// failed play uses up none of them.
SoundId SoundEngine::play(const std::string& path, const glm::vec3* position, bool looped,
                          SoundChannel channel) {
    if (device_ == nullptr) {
        return {};
    }
    // Done before the search, so a place whose sound has just ended can serve this play.
    reclaimFinishedSounds();
    const bool positional = position != nullptr;
    // Music given a position is not streamed: it takes the buffer path, which can supply the mono
    // samples that positioning needs.
    const bool streamed = channel == SoundChannel::music && !positional;
    const auto place = std::find_if(sounds_.begin(), sounds_.end(),
                                    [](const PlayingSound& playing) { return playing.empty(); });
    if (place == sounds_.end()) {
        reportUnplayable(path);
        return {};
    }
    std::unique_ptr<SoundStream> stream =
        streamed ? SoundStream::open(path, looped, *openAl_) : nullptr;
    const ALuint buffer = streamed ? 0 : buffers_->buffer(path, positional);
    // Only the kind of data this play uses is tested; the other is empty by design, so a streamed
    // sound's 0 buffer is no failure.
    if (streamed ? stream == nullptr : buffer == 0) {
        reportUnplayable(path);
        return {};
    }
    ALuint source = 0;
    // Source creation and setup share one check, so an error in any of these calls fails the play
    // as a whole.
    const ALenum error = openAl_->check([&] {
        alGenSources(1, &source);
        if (source == 0) {
            return; // none made; the check says why
        }
        // A streamed source gets no buffer or looping flag here, as the stream queues its own
        // buffers and loops by rewinding the file.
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
        return {};
    }
    place->start(source, positional, channel, channelGain(channel), std::move(stream));
    // The index is the place's offset, so the sixth place gives 5. The generation is read after
    // the start, so the id matches the place as it now stands.
    return {static_cast<std::uint32_t>(place - sounds_.begin()), place->generation()};
}

void SoundEngine::reclaimFinishedSounds() {
    // Ended sounds keep their source until this runs, which happens at the next play rather than
    // at the moment they end.
    for (PlayingSound& playing : sounds_) {
        if (!playing.empty() && playing.finished()) {
            playing.release();
        }
    }
}
