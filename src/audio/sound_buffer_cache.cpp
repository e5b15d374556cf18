// Decoding sound files into OpenAL buffers once per path.
#include "audio/sound_buffer_cache.hpp"

#include "audio/decoded_sound.hpp"

// Turns sound files into OpenAL buffers and keeps them by path until the cache is cleared. A
// request looks up the path's entry, loads it if absent, and makes the mono version only when a
// caller needs it. Uploads generate and fill a buffer under the engine's lock, and a failure at
// either step yields 0, which the entry then keeps.
void bufferSamples(ALuint buffer, const DecodedSound& sound) {
    const ALenum format = sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer, format, sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(sound.samples[0])),
                 sound.sampleRate);
}

SoundBufferCache::~SoundBufferCache() {
    clear();
}

ALuint SoundBufferCache::buffer(const std::string& path, bool mono) {
    auto found = entries_.find(path);
    if (found == entries_.end()) {
        // A failed load is stored like any other, so a later request for that path finds the entry
        // and gets 0 without decoding.
        found = entries_.emplace(path, load(path)).first;
    }
    Entry& entry = found->second;
    // The flag is set before the attempt, so a down-mix that fails leaves mono at 0 and is not
    // repeated.
    if (mono && !entry.monoTried) {
        // Made when first asked for: a stereo file played only in 2-D (the music) never needs it.
        entry.monoTried = true;
        if (const auto decoded = decodeSoundFile(path)) {
            entry.mono = upload(downmixToMono(*decoded));
        }
    }
    return mono ? entry.mono : entry.recorded;
}

void SoundBufferCache::clear() {
    for (auto& [path, entry] : entries_) {
        // A mono file has one buffer under both names; it is skipped here and deleted once, as
        // recorded.
        if (entry.mono != entry.recorded && entry.mono != 0) {
            alDeleteBuffers(1, &entry.mono);
        }
        if (entry.recorded != 0) {
            alDeleteBuffers(1, &entry.recorded);
        }
    }
    entries_.clear();
}

ALuint SoundBufferCache::upload(const DecodedSound& sound) {
    ALuint buffer = 0;
    if (openAl_->check([&] { alGenBuffers(1, &buffer); }) != AL_NO_ERROR) {
        return 0;
    }
    if (openAl_->check([&] { bufferSamples(buffer, sound); }) != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

SoundBufferCache::Entry SoundBufferCache::load(const std::string& path) {
    const auto decoded = decodeSoundFile(path);
    if (!decoded) {
        return {0, 0, true}; // neither buffer: the file is not tried again
    }
    Entry entry;
    entry.recorded = upload(*decoded);
    if (entry.recorded == 0 || decoded->channels == 1) {
        entry.mono = entry.recorded;
        entry.monoTried = true;
    }
    return entry;
}
