// Decoding sound files with libsndfile and down-mixing them to mono.
#include "audio/decoded_sound.hpp"

#include <sndfile.h>

namespace {

constexpr sf_count_t framesPerRead = 4096;

} // namespace

std::optional<DecodedSound> decodeSoundFile(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return std::nullopt;
    }
    DecodedSound sound;
    sound.channels = info.channels;
    sound.sampleRate = info.samplerate;
    // Read until the decoder runs dry: an MP3 header may promise more frames than it holds,
    // so info.frames is only a hint. Room for what it promises is made at once, so a long file
    // is not copied over and over as it grows.
    constexpr sf_count_t largestHint = sf_count_t{1} << 26;
    if (info.channels > 0 && info.frames > 0 && info.frames < largestHint) {
        sound.samples.reserve(static_cast<std::size_t>(info.frames * info.channels));
    }
    std::vector<std::int16_t> chunk(static_cast<std::size_t>(framesPerRead * info.channels));
    for (;;) {
        const sf_count_t frames = sf_readf_short(file, chunk.data(), framesPerRead);
        if (frames <= 0) {
            break;
        }
        sound.samples.insert(sound.samples.end(), chunk.begin(),
                             chunk.begin() + static_cast<std::ptrdiff_t>(frames * info.channels));
    }
    sf_close(file);
    if (sound.channels <= 0 || sound.sampleRate <= 0 || sound.samples.empty()) {
        return std::nullopt;
    }
    if (sound.channels > 2) {
        return downmixToMono(sound);
    }
    return sound;
}

DecodedSound downmixToMono(const DecodedSound& sound) {
    if (sound.channels == 1) {
        return sound;
    }
    DecodedSound mono;
    mono.channels = 1;
    mono.sampleRate = sound.sampleRate;
    const std::size_t frames = sound.samples.size() / static_cast<std::size_t>(sound.channels);
    mono.samples.reserve(frames);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        int sum = 0;
        for (int channel = 0; channel < sound.channels; ++channel) {
            sum += sound.samples[frame * static_cast<std::size_t>(sound.channels) +
                                 static_cast<std::size_t>(channel)];
        }
        mono.samples.push_back(static_cast<std::int16_t>(sum / sound.channels));
    }
    return mono;
}
