// OpenAL buffers of the sound files played so far, keyed by path, so each file is decoded once.
#pragma once

#include "audio/openal_lock.hpp"

#include <AL/al.h>

#include <string>
#include <unordered_map>

struct DecodedSound;

// Puts the samples in the buffer as mono or stereo 16-bit PCM, as the sound has them; check
// alGetError() after it, under the engine's lock (see openal_lock.hpp).
void bufferSamples(ALuint buffer, const DecodedSound& sound);

class SoundBufferCache {
  public:
    // Checks its uploads under the engine's lock, which must outlive the cache.
    explicit SoundBufferCache(OpenAlLock& openAl) : openAl_(&openAl) {}
    ~SoundBufferCache();
    SoundBufferCache(const SoundBufferCache&) = delete;
    SoundBufferCache& operator=(const SoundBufferCache&) = delete;

    // The file's buffer, as recorded (for 2-D playback) or down-mixed to mono (for 3-D
    // playback, which OpenAL only positions for mono buffers). 0 when the file cannot be
    // decoded; a failed file is not tried again. Needs the engine's context to be current.
    ALuint buffer(const std::string& path, bool mono);

    // Deletes every buffer; call it while the context is still current.
    void clear();

  private:
    struct Entry {
        ALuint recorded = 0;
        ALuint mono = 0;        // the same buffer as recorded when the file is mono
        bool monoTried = false; // a stereo file is down-mixed when first played in 3-D
    };

    Entry load(const std::string& path);
    // The decoded sound in a new buffer; 0 when OpenAL refuses it.
    ALuint upload(const DecodedSound& sound);

    OpenAlLock* openAl_;
    std::unordered_map<std::string, Entry> entries_;
};
